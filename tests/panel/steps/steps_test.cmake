# ORMUX (ormux_steps) recorded through tq560-recording record, driving itself,
# then replayed by tq560-recording replay, which plays the recorded steps by
# themselves:
#   - the recording holds the steps of every kind the session took;
#   - the replay takes the same steps and the panel shows the same texts
#     before each (the step logs are equal);
#   - every recorded step was played and every call answered from the
#     recording;
#   - with --by-hand no step is played (the program waits for its user, and
#     the test closes it by the time limit instead).
#
#   -DTOOL=<tq560-recording>  -DPROGRAM=<ormux_steps>  -DBOARD=<the board's library>
#   -DLIBRARY_NAME=<libtq560.so | TQ560.dll>  -DSCENARIO=<the board's scenario>
#   -DEMULATOR=<runner, items joined by |, or empty>  -DWORK_DIR=<scratch directory>
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" runner "${EMULATOR}")
get_filename_component(program_name "${PROGRAM}" NAME)
set(ENV{LC_ALL} C.UTF-8)
set(ENV{QT_QPA_PLATFORM} offscreen)
unset(ENV{TQ560REC_FILE})
unset(ENV{TQ560REC_REAL})
unset(ENV{TQ560SIM_TRACE})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/programs" "${WORK_DIR}/tmp")
set(ENV{TMPDIR} "${WORK_DIR}/tmp")
file(COPY_FILE "${PROGRAM}" "${WORK_DIR}/programs/${program_name}")
file(COPY_FILE "${BOARD}" "${WORK_DIR}/programs/${LIBRARY_NAME}")
set(recording "${WORK_DIR}/session.recording.txt")

function(run name)
  execute_process(COMMAND ${runner} "${TOOL}" ${ARGN}
                  TIMEOUT 600
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  string(REPLACE "\r\n" "\n" err "${err}")
  set(${name}_err "${err}" PARENT_SCOPE)
  set(${name}_code "${code}" PARENT_SCOPE)
endfunction()

# The user's bench: the board's own library (with the scenario) behind the
# recording library.
set(ENV{TQ560SIM_SCENARIO} "${SCENARIO}")
run(record record -o "${recording}" "${WORK_DIR}/programs/${program_name}" "${WORK_DIR}/recorded.log"
    --drive 1)
if(NOT record_code EQUAL 0)
  message(FATAL_ERROR "record ended with ${record_code}:\n${record_err}")
endif()
file(STRINGS "${recording}" lines)
list(GET lines 0 header)
if(NOT header MATCHES "^tq560-recording 3 .* start-time \"[0-9-]+T[0-9:.]+[+-][0-9][0-9]:[0-9][0-9]\" start-clock [0-9]+")
  message(FATAL_ERROR "the session's header is not version 3 with its start:\n${header}")
endif()
# Every kind of step the session took is in the recording.
foreach(kind "select 132 1080 0" "click 132 1 " "click 102 1005 0 0" "click 102 1072 1 0"
             "scroll 102 1011 1 " "scroll 102 1011 5 " "timer 102 1 " "timer 102 4 "
             "menu 102 16 " "click 100 1 " "menu 102 61536 ")
  string(FIND "${lines}" " step ${kind}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording holds no step \"${kind}\":\n${lines}")
  endif()
endforeach()
if(SCENARIO MATCHES "dead")
  string(FIND "${lines}" " step box 0 1 " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the dead board gave no message box:\n${lines}")
  endif()
endif()
string(REGEX MATCHALL " step " steps "${lines}")
list(LENGTH steps step_count)

# The developer's desk: the recording replayed by itself, ten times as fast.
unset(ENV{TQ560SIM_SCENARIO})
run(replay replay --speed 10 "${recording}" "${WORK_DIR}/programs/${program_name}"
    "${WORK_DIR}/replayed.log")
if(NOT replay_code EQUAL 0)
  message(FATAL_ERROR "replay ended with ${replay_code}:\n${replay_err}")
endif()
if(NOT replay_err MATCHES ": ${step_count} of ${step_count} steps played\n")
  message(FATAL_ERROR "the replay did not play the ${step_count} steps:\n${replay_err}")
endif()
if(NOT replay_err MATCHES ": [1-9][0-9]* calls answered from the recording, 0 not ")
  message(FATAL_ERROR "the replay did not answer every call from the recording:\n${replay_err}")
endif()
file(STRINGS "${WORK_DIR}/recorded.log" recorded)
file(STRINGS "${WORK_DIR}/replayed.log" replayed)
if(NOT recorded STREQUAL replayed)
  # The first line that differs, and the step it belongs to.
  list(LENGTH recorded n)
  set(step "")
  foreach(i RANGE ${n})
    set(a "(nothing)")
    set(b "(nothing)")
    if(i LESS n)
      list(GET recorded ${i} a)
    endif()
    list(LENGTH replayed m)
    if(i LESS m)
      list(GET replayed ${i} b)
    endif()
    if(a MATCHES "^step ")
      set(step "${a}")
    endif()
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "the replay showed other texts at ${step}:\n  recorded: ${a}\n  replayed: ${b}")
    endif()
  endforeach()
endif()

# A replay that leaves the recording says at which step and why: here the
# close's Cancel showed another text than the recording's.
file(READ "${recording}" text)
string(REPLACE "step click 102 2 0 0 \"" "step click 102 2 0 0 \"Quit" changed "${text}")
if(changed STREQUAL text)
  message(FATAL_ERROR "the recording holds no close to change")
endif()
file(WRITE "${WORK_DIR}/changed.recording.txt" "${changed}")
run(changed replay --speed 10 "${WORK_DIR}/changed.recording.txt"
    "${WORK_DIR}/programs/${program_name}" "${WORK_DIR}/changed.log")
math(EXPR played "${step_count} - 1")
if(NOT changed_err MATCHES ": left the recording at step ${step_count} of ${step_count}: the recording has click 102 2 0 0 \"Quit[^\"\n]*\", the program did click 102 2 0 0 \"[^\"\n]+\"; stopped driving after ${played} steps played\n")
  message(FATAL_ERROR "the replay that left the recording did not say where and why:\n${changed_err}")
endif()
