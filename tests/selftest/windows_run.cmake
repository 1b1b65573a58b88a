# Runs the built tq560-selftest.exe under Wine, as a user runs it, in a folder
# of its own with a board library beside it (bound by ordinal, in either
# calling convention), and checks its exit code and what its table says.
#
#   -DPROGRAM=<tq560-selftest.exe>  -DLIBRARY=<the board library>
#   -DEMULATOR=<runner, items joined by |>  -DSCENARIO=<TQ560SIM_SCENARIO>
#   -DEXIT_CODE=<expected>  -DEXPECTED=<regular expressions the output holds, joined by |>
#   -DWORK_DIR=<scratch folder>  -DSKIP_CODE=<the emulator's when it cannot run here>
#   -DTIMEOUT=<seconds; 300 unless given>
cmake_minimum_required(VERSION 3.25)

if(NOT TIMEOUT)
  set(TIMEOUT 300)
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY_FILE "${PROGRAM}" "${WORK_DIR}/tq560-selftest.exe")
file(COPY_FILE "${LIBRARY}" "${WORK_DIR}/TQ560.dll")
string(REPLACE "|" ";" runner "${EMULATOR}")
set(ENV{TQ560SIM_SCENARIO} "${SCENARIO}")
unset(ENV{TQ560SIM_TRACE})
execute_process(
  COMMAND ${runner} "${WORK_DIR}/tq560-selftest.exe" --report report.html --junit junit.xml
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT ${TIMEOUT}
  RESULT_VARIABLE result
  OUTPUT_FILE "${WORK_DIR}/out"
  ERROR_FILE "${WORK_DIR}/err")
file(READ "${WORK_DIR}/out" out)
file(READ "${WORK_DIR}/err" err)
if(SKIP_CODE AND result STREQUAL SKIP_CODE)
  message("${err}")
  return()
endif()
set(failures "")
if(NOT result STREQUAL EXIT_CODE)
  string(APPEND failures "exit: '${result}', expected ${EXIT_CODE}\n")
endif()
string(REPLACE "|" ";" expected "${EXPECTED}")
foreach(pattern IN LISTS expected)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    string(APPEND failures "the output lacks /${pattern}/\n")
  endif()
endforeach()
if(EXIT_CODE LESS 2)
  foreach(file report.html junit.xml report.recording.txt)
    if(NOT EXISTS "${WORK_DIR}/${file}")
      string(APPEND failures "no ${file}\n")
    endif()
  endforeach()
endif()
if(failures)
  message(FATAL_ERROR "${failures}standard output:\n${out}\nstandard error:\n${err}")
endif()
