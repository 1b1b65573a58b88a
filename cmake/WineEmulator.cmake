# Windows programs of a cross build run under Wine: CTest, and any custom
# command that runs a built target, go through <build>/wine-run.sh.
set(TQ_EMULATOR_SKIP_CODE 77)
# Wine's own loaders, not Debian's /usr/bin/wine script, which picks the
# 32-bit loader even for a 64-bit program.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TQ_WINEARCH win32)
  find_program(TQ_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
else()
  set(TQ_WINEARCH win64)
  find_program(TQ_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
endif()
find_program(TQ_WINESERVER NAMES wineserver REQUIRED)
set(TQ_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
