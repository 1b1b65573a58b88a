# Runs the built ts_tq560 once, as a user runs it, in a directory of its own
# with the board library beside it, and checks its transcript, its standard
# error and its exit code. The same script drives the Linux program and the
# Windows one under Wine, so both compare against the same fixtures.
#
#   -DPROGRAM=<built ts_tq560>         -DLIBRARY=<board library, or empty for none>
#   -DLIBRARY_NAME=<libtq560.so | TQ560.dll>
#   -DEMULATOR=<runner, items joined by |, or empty>
#   -DINPUT=<nul | empty | keys>       -DSCENARIO=<TQ560SIM_SCENARIO>
#   -DEXPECTED=<fixture with the transcript, LF line ends> or
#   -DEXPECTED_ERROR=<text the one error line holds, items joined by |>
#   -DEXIT_CODE=<expected exit code>   -DWORK_DIR=<scratch directory>
#   -DCRLF=<ON: the program writes CR LF line ends>
#   -DSKIP_CODE=<the emulator's exit code when it cannot run the program here>
#   -DTIMEOUT=<seconds the run may take; 120 unless given>
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/ts_tq560_driving.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(program_name "${PROGRAM}" NAME)
file(COPY_FILE "${PROGRAM}" "${WORK_DIR}/${program_name}")
if(LIBRARY)
  file(COPY_FILE "${LIBRARY}" "${WORK_DIR}/${LIBRARY_NAME}")
endif()
file(WRITE "${WORK_DIR}/keys" "${keys}")
file(WRITE "${WORK_DIR}/empty" "")

string(REPLACE "|" ";" runner "${EMULATOR}")
set(ENV{TQ560SIM_SCENARIO} "${SCENARIO}")
unset(ENV{TQ560SIM_TRACE})

if(INPUT STREQUAL "nul")
  if(runner)
    # NUL as a Windows user gets it: a character device that is no console.
    set(run COMMAND ${runner} cmd /c "${program_name} < NUL")
  else()
    set(run COMMAND "${WORK_DIR}/${program_name}" INPUT_FILE /dev/null)
  endif()
elseif(INPUT STREQUAL "empty")
  set(run COMMAND ${runner} "${WORK_DIR}/${program_name}" INPUT_FILE "${WORK_DIR}/empty")
elseif(INPUT STREQUAL "keys")
  # A pipe, not a file: the program's standard input is the reading end.
  set(run COMMAND "${CMAKE_COMMAND}" -E cat "${WORK_DIR}/keys"
          COMMAND ${runner} "${WORK_DIR}/${program_name}")
else()
  message(FATAL_ERROR "INPUT must be nul, empty or keys, not '${INPUT}'")
endif()

# Into files: a captured variable would lose every CR.
execute_process(${run}
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT ${timeout}
  RESULT_VARIABLE result
  OUTPUT_FILE "${WORK_DIR}/out"
  ERROR_FILE "${WORK_DIR}/err")


read_bytes("${WORK_DIR}/out" out)
read_bytes("${WORK_DIR}/err" err)
file(READ "${WORK_DIR}/err" err_text)

if(SKIP_CODE AND result STREQUAL SKIP_CODE)
  # The emulator's own words, "... program not run", mark the test skipped.
  message("${err_text}")
  return()
endif()

set(failures "")
if(NOT result STREQUAL EXIT_CODE)
  string(APPEND failures "exit: '${result}', expected ${EXIT_CODE}\n")
endif()

if(CRLF)
  set(line_end " 0d 0a")
else()
  set(line_end " 0a")
endif()

if(EXPECTED)
  read_bytes("${EXPECTED}" expected)
  string(REPLACE " 0a" "${line_end}" expected "${expected}")
  if(NOT out STREQUAL expected)
    string(APPEND failures "transcript differs from ${EXPECTED}: see ${WORK_DIR}/out\n")
  endif()
  if(NOT err STREQUAL "")
    string(APPEND failures "standard error: ${err_text}\n")
  endif()
endif()

if(DEFINED EXPECTED_ERROR)
  if(NOT out STREQUAL "")
    string(APPEND failures "standard output: see ${WORK_DIR}/out\n")
  endif()
  # One line: "<program>: <why>" and its line end, nothing else.
  string(FIND "${err}" " 0a" first_lf)
  string(FIND "${err}" "${line_end}" first_line_end)
  string(LENGTH "${err}" err_length)
  string(LENGTH "${line_end}" line_end_length)
  math(EXPR last_line_end "${err_length} - ${line_end_length}")
  math(EXPR last_byte "${err_length} - 3")
  if(NOT first_lf EQUAL last_byte OR NOT first_line_end EQUAL last_line_end)
    string(APPEND failures "not one line ending in its line end: '${err_text}'\n")
  endif()
  string(REGEX REPLACE "\\.exe$" "" shown_name "${program_name}")
  if(NOT err_text MATCHES "^${shown_name}: ")
    string(APPEND failures "not headed '${shown_name}: ': '${err_text}'\n")
  endif()
  string(REPLACE "|" ";" named "${EXPECTED_ERROR}")
  foreach(text IN LISTS named)
    string(FIND "${err_text}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "'${text}' not named in '${err_text}'\n")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
