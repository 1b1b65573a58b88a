# tq_add_gtest(<target> [PREFIX <prefix>] [LABELS <label>...] [DESKTOP])
#
# Registers a GoogleTest program with CTest. On Linux each test case becomes
# a CTest test of its own. Under Wine every process start costs a good part of
# a second, so there the program runs once, as one CTest test, and its own
# report names any failing case. DESKTOP: the program shows windows; under
# Wine it runs on the test desktop (tq_add_desktop_test). On Linux such
# programs use Qt's offscreen platform.

function(tq_add_gtest target)
  cmake_parse_arguments(arg "DESKTOP" "PREFIX" "LABELS" ${ARGN})
  if(CMAKE_CROSSCOMPILING AND arg_DESKTOP)
    tq_add_desktop_test(NAME ${arg_PREFIX}${target} COMMAND $<TARGET_FILE:${target}>
                        LABELS ${arg_LABELS} TIMEOUT 900)
  elseif(CMAKE_CROSSCOMPILING)
    add_test(NAME ${arg_PREFIX}${target} COMMAND ${target})
    set_tests_properties(${arg_PREFIX}${target} PROPERTIES
      LABELS "${arg_LABELS}"
      SKIP_RETURN_CODE ${TQ_EMULATOR_SKIP_CODE})
  else()
    if(arg_DESKTOP)
      gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}"
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    else()
      gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}")
    endif()
    if(arg_LABELS)
      # Discovery passes a property's list on as separate words, so the
      # labels are set on the discovered tests by a file of our own, read
      # after the list of tests.
      set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
      file(WRITE ${labels_file}
        "if(${target}_TESTS)\n"
        "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS \"${arg_LABELS}\")\n"
        "endif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
    endif()
  endif()
endfunction()
