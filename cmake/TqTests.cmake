# tq_add_gtest(<target> [PREFIX <prefix>] [LABELS <label>...])
#
# Registers a GoogleTest program with CTest. On Linux each test case becomes
# a CTest test of its own. Under Wine every process start costs a good part of
# a second, so there the program runs once, as one CTest test, and its own
# report names any failing case.
if(NOT DEFINED TQ_EMULATOR_SKIP_CODE)
  set(TQ_EMULATOR_SKIP_CODE 77)
endif()

function(tq_add_gtest target)
  cmake_parse_arguments(arg "" "PREFIX" "LABELS" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${arg_PREFIX}${target} COMMAND ${target})
    set_tests_properties(${arg_PREFIX}${target} PROPERTIES
      LABELS "${arg_LABELS}"
      SKIP_RETURN_CODE ${TQ_EMULATOR_SKIP_CODE})
  elseif(arg_LABELS)
    gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" PROPERTIES LABELS "${arg_LABELS}")
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}")
  endif()
endfunction()
