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
cmake_minimum_required(VERSION 3.25)

# Long enough for Wine to start and the one-second frequency measurement;
# a program that waits for a key that never comes fails here.
set(timeout 120)

string(ASCII 10 lf)
string(ASCII 13 cr)
string(ASCII 27 esc)
# One more scan pass for each of a, CR and LF (raw bytes, each a key), Esc to
# end the scan stage, k for the wait after it, ten keys for the ten output
# levels and q for the last wait.
set(keys "a${cr}${lf}${esc}k1234567890q")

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

execute_process(${run}
  WORKING_DIRECTORY "${WORK_DIR}"
  TIMEOUT ${timeout}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

set(failures "")
if(NOT result STREQUAL EXIT_CODE)
  string(APPEND failures "exit: '${result}', expected ${EXIT_CODE}\n")
endif()

if(CRLF)
  set(line_end "${cr}${lf}")
else()
  set(line_end "${lf}")
endif()

if(EXPECTED)
  file(READ "${EXPECTED}" expected)
  string(REPLACE "${lf}" "${line_end}" expected "${expected}")
  if(NOT out STREQUAL expected)
    file(WRITE "${WORK_DIR}/out" "${out}")
    string(APPEND failures "transcript differs from ${EXPECTED}: see ${WORK_DIR}/out\n")
  endif()
  if(NOT err STREQUAL "")
    string(APPEND failures "standard error: ${err}\n")
  endif()
endif()

if(DEFINED EXPECTED_ERROR)
  if(NOT out STREQUAL "")
    string(APPEND failures "standard output: ${out}\n")
  endif()
  # One line: "<program>: <why>" and its line end, nothing else.
  string(REGEX REPLACE "\\.exe$" "" shown_name "${program_name}")
  string(FIND "${err}" "${lf}" first_lf)
  string(LENGTH "${err}" err_length)
  string(LENGTH "${line_end}" line_end_length)
  math(EXPR one_line_length "${first_lf} + 1")
  string(FIND "${err}" "${line_end}" first_line_end)
  math(EXPR expected_end "${err_length} - ${line_end_length}")
  if(NOT first_lf GREATER -1 OR NOT one_line_length EQUAL err_length
     OR NOT first_line_end EQUAL expected_end)
    string(APPEND failures "not one line ending in its line end: '${err}'\n")
  endif()
  if(NOT err MATCHES "^${shown_name}: ")
    string(APPEND failures "not headed '${shown_name}: ': '${err}'\n")
  endif()
  string(REPLACE "|" ";" named "${EXPECTED_ERROR}")
  foreach(text IN LISTS named)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "'${text}' not named in '${err}'\n")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
