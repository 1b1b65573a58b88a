# A program that drives itself (ormux_steps, tq560_steps) recorded through
# tq560-recording record, then replayed by tq560-recording replay, which plays
# the recorded steps by themselves:
#   - the recording holds a step of each kind the session took;
#   - the replay takes the same steps and the program shows the same texts
#     before each (the step logs are equal);
#   - every recorded step was played and every call answered from the
#     recording;
#   - a replay whose program does something else at a step says at which
#     step and why.
#
#   -DTOOL=<tq560-recording>  -DPROGRAM=<the program>  -DBOARD=<the board's library>
#   -DLIBRARY_NAME=<libtq560.so | TQ560.dll>  -DSCENARIO=<the board's scenario>
#   -DEMULATOR=<runner, items joined by |, or empty>  -DWORK_DIR=<scratch directory>
#   -DSTEP_KINDS=<the steps' starts the recording must hold, joined by |>
#   -DLEAVE_AT=<the start of a step that occurs once, without its text, and
#               after which the program ends by itself (the close): the replay
#               of a recording with another text there must leave it>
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
string(REPLACE "|" ";" kinds "${STEP_KINDS}")
foreach(kind ${kinds})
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
# program showed another text at LEAVE_AT than the recording's. The program
# is the user's from there, so the step is one that ends it.
file(READ "${recording}" text)
string(FIND "${text}" "step ${LEAVE_AT} \"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the recording holds no step ${LEAVE_AT} to change")
endif()
string(SUBSTRING "${text}" 0 ${at} before)
string(REGEX MATCHALL " step " earlier "${before}")
list(LENGTH earlier played)
math(EXPR leave_step "${played} + 1")
string(REPLACE "step ${LEAVE_AT} \"" "step ${LEAVE_AT} \"Not " changed "${text}")
file(WRITE "${WORK_DIR}/changed.recording.txt" "${changed}")
run(changed replay --speed 10 "${WORK_DIR}/changed.recording.txt"
    "${WORK_DIR}/programs/${program_name}" "${WORK_DIR}/changed.log")
if(NOT changed_err MATCHES ": left the recording at step ${leave_step} of ${step_count}: the recording has ${LEAVE_AT} \"Not [^\"\n]*\", the program did ${LEAVE_AT}( \"[^\"\n]+\")?; stopped driving after ${played} steps played\n")
  message(FATAL_ERROR "the replay that left the recording did not say where and why:\n${changed_err}")
endif()
