# A trimmed recording replays to the same transcript as the part of the
# session it covers. ts_tq560 runs on the simulated board with its calls
# traced (TQ560SIM_TRACE) and a frequency source the normal board does not
# have; the trace is trimmed to the frequency stage and the first analog
# output's stage, and ts_tq560 runs again on a replay of the cut alone. The
# calls outside the window go to the model board; those in it must give the
# same text, and every call of the cut must answer one: the carried open,
# board information and digital output word included.
#
#   -DPROGRAM=<built ts_tq560>   -DBOARD=<simulated board>   -DTOOL=<tq560-recording>
#   -DLIBRARY_NAME=<libtq560.so | TQ560.dll>   -DEMULATOR=<runner, items joined by |>
#   -DWORK_DIR=<scratch directory>   -DSKIP_CODE=<the emulator's code when it cannot run>
#   -DTIMEOUT=<seconds each run may take; 120 unless given>
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/ts_tq560_driving.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/keys" "${keys}")
get_filename_component(program_name "${PROGRAM}" NAME)
get_filename_component(tool_name "${TOOL}" NAME)
string(REPLACE "|" ";" runner "${EMULATOR}")

# The transcript's bytes from the text `from` up to the text `to`, or "".
function(part bytes from to var)
  foreach(marker from to)
    string(HEX "${${marker}}" hex)
    string(REGEX REPLACE "(..)" " \\1" ${marker}_bytes "${hex}")
  endforeach()
  string(FIND "${bytes}" "${from_bytes}" begin)
  string(FIND "${bytes}" "${to_bytes}" end)
  set(${var} "" PARENT_SCOPE)
  if(begin GREATER -1 AND end GREATER begin)
    math(EXPR length "${end} - ${begin}")
    string(SUBSTRING "${bytes}" ${begin} ${length} found)
    set(${var} "${found}" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")
set(ENV{TQ560SIM_SCENARIO} "freq=2500")
set(ENV{TQ560SIM_TRACE} "trace.txt")
run("${WORK_DIR}/record" "${BOARD}")
if(skipped)
  return()
endif()
unset(ENV{TQ560SIM_TRACE})
if(NOT result STREQUAL "0" OR NOT err STREQUAL "")
  message(FATAL_ERROR "recorded run: exit ${result}, standard error '${err}'")
endif()

# The window: from the frequency stage's counter mode to the first analog
# output's last level.
file(STRINGS "${WORK_DIR}/record/trace.txt" counter_mode REGEX "TQ560_CNT_RUN\\(0,1\\)")
file(STRINGS "${WORK_DIR}/record/trace.txt" first_output REGEX "TQ560_DA_Data\\(0,0,")
list(GET first_output -1 last_level)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" from "${counter_mode}")
string(REGEX MATCH "^[0-9]+\\.[0-9]+" to "${last_level}")
if(NOT from OR NOT to)
  message(FATAL_ERROR "no frequency stage or analog output in ${WORK_DIR}/record/trace.txt")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}/replay")
file(COPY_FILE "${WORK_DIR}/record/trace.txt" "${WORK_DIR}/replay/trace.txt")
file(COPY_FILE "${TOOL}" "${WORK_DIR}/replay/${tool_name}")
execute_process(COMMAND ${runner} "${WORK_DIR}/replay/${tool_name}" trim trace.txt --from ${from}
                        --to ${to} -o cut.txt
                WORKING_DIRECTORY "${WORK_DIR}/replay"
                RESULT_VARIABLE code ERROR_VARIABLE trim_err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "trim: exit ${code}: ${trim_err}")
endif()
file(STRINGS "${WORK_DIR}/replay/cut.txt" cut)
list(GET cut 1 open)
list(GET cut 2 board_info)
list(GET cut 3 output_word)
if(NOT open MATCHES "TQ560_OpenDevice\\(0\\) = 0$" OR NOT board_info MATCHES "TQ560_BoardInfo\\(0,"
   OR NOT output_word MATCHES "TQ560_DO\\(0,0\\) = 0$")
  string(APPEND failures "the cut does not carry the open, board and output word: ${cut}\n")
endif()
execute_process(COMMAND ${runner} "${WORK_DIR}/replay/${tool_name}" summary cut.txt
                WORKING_DIRECTORY "${WORK_DIR}/replay"
                RESULT_VARIABLE code OUTPUT_VARIABLE summary)
string(REGEX MATCH "calls: ([0-9]+)," matched "${summary}")
set(cut_calls "${CMAKE_MATCH_1}")

set(ENV{TQ560SIM_SCENARIO} "replay=cut.txt")
file(RENAME "${WORK_DIR}/replay/cut.txt" "${WORK_DIR}/cut.txt")
file(REMOVE_RECURSE "${WORK_DIR}/replay")
file(MAKE_DIRECTORY "${WORK_DIR}/replay")
file(RENAME "${WORK_DIR}/cut.txt" "${WORK_DIR}/replay/cut.txt")
set(recorded_out "${WORK_DIR}/record/out")
file(READ "${recorded_out}" hex HEX)
string(REGEX REPLACE "(..)" " \\1" recorded "${hex}")
run("${WORK_DIR}/replay" "${BOARD}")
if(NOT result STREQUAL "0")
  string(APPEND failures "replay run: exit ${result}\n")
endif()

part("${recorded}" "start Freq" "DA ch1" recorded_part)
part("${out}" "start Freq" "DA ch1" replayed_part)
string(HEX "Frequency=2500(Hz)" frequency)
string(REGEX REPLACE "(..)" " \\1" frequency "${frequency}")
string(FIND "${recorded_part}" "${frequency}" at)
if(at EQUAL -1)
  string(APPEND failures "the recorded window holds no 2500 Hz: see ${recorded_out}\n")
endif()
if(NOT replayed_part STREQUAL recorded_part)
  string(APPEND failures "the replayed window differs: ${recorded_out} and ${WORK_DIR}/replay/out\n")
endif()
# Every call of the cut answered one; the others (before and after the
# window) went to the model board.
if(NOT err MATCHES "replay of cut.txt: ${cut_calls} calls answered from the recording, [1-9][0-9]* not")
  string(APPEND failures "not the cut's ${cut_calls} calls answered: '${err}'\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
