# Windows programs of a cross build run under Wine: CTest, and any custom
# command that runs a built target, go through <build>/wine-run.sh.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TQ_WINEARCH win32)
else()
  set(TQ_WINEARCH win64)
endif()
# The server itself, not Debian's wrapper script, which fixes its idle time at 0.
find_program(TQ_WINESERVER NAMES wineserver64 wineserver32 wineserver PATHS /usr/lib/wine REQUIRED)
set(TQ_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# The test desktop: one X server (Xvfb) with a bell watcher and a Wine prefix
# of its own, started once as a CTest fixture for every test that shows
# windows. Under CMakeFiles/, with CMake's own state, where the check of the
# build's binaries does not look: the prefix holds Wine's own DLLs.
set(TQ_WINE_DESKTOP ${CMAKE_BINARY_DIR}/CMakeFiles/wine-desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# tq_add_desktop_test(NAME <name> COMMAND <program> [args...]
#                     [LABELS <label>...] [TIMEOUT <seconds>] [WORKING_DIRECTORY <dir>])
#
# A Windows program run on the test desktop (label "desktop" besides its
# own). Such tests take turns: one desktop, and a test may read the colours
# on the screen.
function(tq_add_desktop_test)
  cmake_parse_arguments(arg "" "NAME;TIMEOUT;WORKING_DIRECTORY" "COMMAND;LABELS" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${arg_NAME}
           COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --desktop ${TQ_WINE_DESKTOP} ${arg_COMMAND}
           WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  set_tests_properties(${arg_NAME} PROPERTIES
    LABELS "desktop;${arg_LABELS}" TIMEOUT ${arg_TIMEOUT}
    SKIP_RETURN_CODE ${TQ_EMULATOR_SKIP_CODE}
    FIXTURES_REQUIRED wine_desktop
    RESOURCE_LOCK wine_desktop)
endfunction()

# The fixtures' own tests, defined once (tests/CMakeLists.txt), before the
# tests that require them:
#   wine_prefix   this build's prefix, made before the tests that need it
#                 (long the first time, longer where 32-bit Wine is emulated);
#   wine_desktop  the test desktop started and its prefix made; stopped after.
function(tq_add_wine_fixtures)
  set(desktop ${PROJECT_SOURCE_DIR}/tests/support/wine_desktop.sh)
  add_test(NAME wine.prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --prepare)
  add_test(NAME wine.desktop.start COMMAND bash ${desktop} start ${TQ_WINE_DESKTOP})
  add_test(NAME wine.desktop.prefix
           COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --desktop ${TQ_WINE_DESKTOP} --prepare)
  add_test(NAME wine.desktop.stop COMMAND bash ${desktop} stop ${TQ_WINE_DESKTOP})
  set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix)
  set_tests_properties(wine.desktop.start wine.desktop.prefix PROPERTIES
    FIXTURES_SETUP wine_desktop)
  # After the build's prefix, if that is made in the same run: the desktop's
  # starts as a copy of it.
  set_tests_properties(wine.desktop.prefix PROPERTIES DEPENDS "wine.desktop.start;wine.prefix")
  # A skipped set-up (no 32-bit Wine here) lets its tests run, and skip too.
  set_tests_properties(wine.prefix wine.desktop.prefix PROPERTIES
    TIMEOUT 900 SKIP_RETURN_CODE ${TQ_EMULATOR_SKIP_CODE})
  set_tests_properties(wine.desktop.stop PROPERTIES FIXTURES_CLEANUP wine_desktop)
  set_tests_properties(wine.prefix wine.desktop.start wine.desktop.prefix wine.desktop.stop
    PROPERTIES LABELS windows)
endfunction()
