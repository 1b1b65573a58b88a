# tq560-recording record and replay, run as a user runs them: ts_tq560 in a
# folder of its own beside a board library (the simulated board playing the
# board maker's), keys piped in.
#
#   -DTOOL=<tq560-recording>  -DPROGRAM=<ts_tq560>  -DECHO=<echo_arguments>
#   -DBOARD=<the board's own library>  -DLIBRARY_NAME=<libtq560.so | TQ560.dll>
#   -DEMULATOR=<runner, items joined by |, or empty>  -DWORK_DIR=<scratch directory>
#   -DAS_USER=<a command, items joined by |, that runs the rest as a user
#              without rights to the program's folder; empty where none>
#   -DSKIP_CODE=<the emulator's exit code when it cannot run a program here>
#   -DTIMEOUT=<seconds each run may take>
#   -DMODE=<round_trip | default_file | unprivileged | no_board | missing_folder | arguments>
#
#   round_trip    record into a file whose path holds a comma and non-ASCII
#                 letters, replay it: the same transcript, byte for byte,
#                 every call answered; the program's folder (its path with a
#                 blank and non-ASCII letters) unchanged, no scratch folder left;
#   default_file  without -o the recording goes to the user's documents
#                 folder, TQ560 recordings/ts_tq560-<date>-<time>.txt;
#   unprivileged  the tool as a user who cannot write the program's folder,
#                 the documents folder from the user's XDG settings;
#   no_board      no board library beside the program: one line, exit 2;
#   missing_folder  -o into a folder that does not exist: one line, exit 2,
#                 and the program is not started;
#   arguments     the program gets its arguments as given (blanks, quotes,
#                 backslashes, non-ASCII letters) and its exit code is the tool's.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/ts_tq560_driving.cmake)
string(REPLACE "|" ";" runner "${EMULATOR}")
string(REPLACE "|" ";" as_user "${AS_USER}")
get_filename_component(program_name "${PROGRAM}" NAME)
get_filename_component(tool_name "${TOOL}" NAME)
# Wine reads its command line in the locale's character set.
set(ENV{LC_ALL} C.UTF-8)
unset(ENV{TQ560SIM_SCENARIO})
unset(ENV{TQ560REC_FILE})
unset(ENV{TQ560REC_REAL})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/tmp")
file(WRITE "${WORK_DIR}/keys" "${keys}")
set(ENV{TMPDIR} "${WORK_DIR}/tmp")
# The suite as installed: the tool with its libraries beside it.
set(suite "${WORK_DIR}/suite")
file(MAKE_DIRECTORY "${suite}/recorder" "${suite}/simulated")
get_filename_component(tool_dir "${TOOL}" DIRECTORY)
file(COPY_FILE "${TOOL}" "${suite}/${tool_name}")
file(COPY_FILE "${tool_dir}/recorder/${LIBRARY_NAME}" "${suite}/recorder/${LIBRARY_NAME}")
file(COPY_FILE "${tool_dir}/simulated/${LIBRARY_NAME}" "${suite}/simulated/${LIBRARY_NAME}")
# The programs' folder, a path with a blank and non-ASCII letters.
set(programs "${WORK_DIR}/bänk programs")
file(MAKE_DIRECTORY "${programs}")
file(COPY_FILE "${PROGRAM}" "${programs}/${program_name}")
if(NOT MODE STREQUAL "no_board")
  file(COPY_FILE "${BOARD}" "${programs}/${LIBRARY_NAME}")
endif()

# Every file of a folder with its bytes' hash and time.
function(snapshot dir var)
  file(GLOB_RECURSE files LIST_DIRECTORIES true "${dir}/*")
  list(SORT files)
  set(text "")
  foreach(f ${files})
    if(IS_DIRECTORY "${f}")
      string(APPEND text "${f}/\n")
    else()
      file(SHA256 "${f}" hash)
      file(TIMESTAMP "${f}" time "%Y%m%d%H%M%S")
      string(APPEND text "${f} ${hash} ${time}\n")
    endif()
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# tool(<name> <words>...): tq560-recording with the words, keys piped in;
# sets <name>_out, <name>_err (texts, CR LF read as LF) and <name>_code.
function(tool name)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E cat "${WORK_DIR}/keys"
    COMMAND ${as_user} ${runner} "${suite}/${tool_name}" ${ARGN}
    TIMEOUT ${timeout}
    RESULT_VARIABLE code
    OUTPUT_FILE "${WORK_DIR}/${name}.out"
    ERROR_FILE "${WORK_DIR}/${name}.err")
  if(SKIP_CODE AND code STREQUAL SKIP_CODE)
    file(READ "${WORK_DIR}/${name}.err" text)
    message("program not run: ${text}")
    set(skipped ON PARENT_SCOPE)
  endif()
  file(READ "${WORK_DIR}/${name}.out" out)
  file(READ "${WORK_DIR}/${name}.err" err)
  string(REPLACE "${cr}${lf}" "${lf}" out "${out}")
  string(REPLACE "${cr}${lf}" "${lf}" err "${err}")
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
  set(${name}_code "${code}" PARENT_SCOPE)
endfunction()

# The tool's last line and what the program wrote before it.
function(split_told out var_program var_told)
  string(REGEX MATCH "[^\n]*\n$" told "${out}")
  string(LENGTH "${out}" all)
  string(LENGTH "${told}" last)
  math(EXPR length "${all} - ${last}")
  string(SUBSTRING "${out}" 0 ${length} program_out)
  set(${var_program} "${program_out}" PARENT_SCOPE)
  set(${var_told} "${told}" PARENT_SCOPE)
endfunction()

# The recorded keys are played by themselves first.
set(every_call_answered "^(TQ560SIM_SCENARIO: replay of [^\n]*: [0-9]+ of [0-9]+ steps played\n)?TQ560SIM_SCENARIO: replay of [^\n]*: [1-9][0-9]* calls answered from the recording, 0 not \\(answered by the model board\\)\n$")
set(failures "")
snapshot("${programs}" before)

if(MODE STREQUAL "round_trip")
  set(recording "${WORK_DIR}/rec,ü 1.txt")
  tool(record record -o "${recording}" "${programs}/${program_name}")
  if(skipped)
    return()
  endif()
  split_told("${record_out}" recorded told)
  if(NOT record_code STREQUAL "0" OR NOT record_err STREQUAL "")
    string(APPEND failures "record: exit ${record_code}, standard error '${record_err}'\n")
  endif()
  if(NOT told MATCHES "^the recording is in [^\n]*rec,ü 1\\.txt\n$")
    string(APPEND failures "record did not say where the file is: '${told}'\n")
  endif()
  if(NOT recorded MATCHES "Board Design")
    string(APPEND failures "the recorded program did not open the board: '${recorded}'\n")
  endif()
  if(NOT EXISTS "${recording}")
    string(APPEND failures "no recording in ${recording}\n")
  endif()
  # A path with a comma is replayed from a copy; one without, where it is.
  set(plain "${WORK_DIR}/aufnahme ü.txt")
  file(COPY_FILE "${recording}" "${plain}")
  foreach(replayed IN ITEMS "${recording}" "${plain}")
    tool(replay replay "${replayed}" "${programs}/${program_name}")
    if(NOT replay_code STREQUAL "0")
      string(APPEND failures "replay of ${replayed}: exit ${replay_code}\n")
    endif()
    if(NOT replay_out STREQUAL recorded)
      string(APPEND failures "the replayed transcript of ${replayed} differs: ${WORK_DIR}/record.out, ${WORK_DIR}/replay.out\n")
    endif()
    if(NOT replay_err MATCHES "${every_call_answered}")
      string(APPEND failures "not every call answered from ${replayed}: '${replay_err}'\n")
    endif()
  endforeach()
  if(NOT replay_err MATCHES "aufnahme ü.txt")
    string(APPEND failures "not replayed from where the file is: '${replay_err}'\n")
  endif()
  # By itself, the recorded keys are played: the steps line comes first.
  if(NOT replay_err MATCHES "^TQ560SIM_SCENARIO: replay of [^\n]*: ([0-9]+) of [0-9]+ steps played\n")
    string(APPEND failures "the replay did not play the recorded keys: '${replay_err}'\n")
  endif()
  # By hand, the user's keys drive, as with a recording without steps.
  tool(byhand replay --by-hand "${plain}" "${programs}/${program_name}")
  if(NOT byhand_code STREQUAL "0" OR NOT byhand_out STREQUAL recorded
     OR byhand_err MATCHES "steps played" OR NOT byhand_err MATCHES "${every_call_answered}")
    string(APPEND failures "--by-hand: exit ${byhand_code}, '${byhand_err}'\n")
  endif()
  tool(badspeed replay --speed 0 "${plain}" "${programs}/${program_name}")
  if(NOT badspeed_code STREQUAL "2" OR NOT badspeed_err MATCHES "^[^\n]*--speed: [^\n]*1 to 1000\n")
    string(APPEND failures "--speed 0: exit ${badspeed_code}, '${badspeed_err}'\n")
  endif()
  file(GLOB left "${WORK_DIR}/tmp/*")
  if(left AND NOT runner)
    string(APPEND failures "scratch folders left: ${left}\n")
  endif()
elseif(MODE STREQUAL "default_file" OR MODE STREQUAL "unprivileged")
  set(home "${WORK_DIR}/home")
  file(MAKE_DIRECTORY "${home}")
  set(ENV{HOME} "${home}")
  set(documents "${home}/Documents")
  if(MODE STREQUAL "unprivileged")
    # A documents folder of another name, as xdg-user-dirs writes it.
    file(MAKE_DIRECTORY "${home}/config")
    file(WRITE "${home}/config/user-dirs.dirs" "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n")
    set(ENV{XDG_CONFIG_HOME} "${home}/config")
    set(documents "${home}/Dokumente")
    # Root may write anything: then the tool runs as nobody. Any other user
    # is kept out of the folder by its permissions alone.
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uid STREQUAL "0")
      set(as_user "")
    elseif(as_user)
      execute_process(COMMAND chown -R nobody "${home}" "${WORK_DIR}/tmp")
    endif()
    execute_process(COMMAND chmod -R a-w "${programs}")
  else()
    unset(ENV{XDG_CONFIG_HOME})
  endif()
  tool(record record "${programs}/${program_name}")
  if(skipped)
    return()
  endif()
  split_told("${record_out}" recorded told)
  if(NOT record_code STREQUAL "0" OR NOT record_err STREQUAL "")
    string(APPEND failures "record: exit ${record_code}, standard error '${record_err}'\n")
  endif()
  set(name_pattern "TQ560 recordings[/\\\\]ts_tq560-20[0-9][0-9][01][0-9][0-3][0-9]-[0-2][0-9][0-5][0-9][0-5][0-9]\\.txt")
  if(NOT told MATCHES "^the recording is in ([^\n]*${name_pattern})\n$")
    string(APPEND failures "not told of a file in the documents folder: '${told}'\n")
  elseif(runner)
    # The Windows path as the tool named it: read back by the tool itself.
    set(file "${CMAKE_MATCH_1}")
    tool(summary summary "${file}")
    if(NOT summary_code STREQUAL "0" OR NOT summary_out MATCHES "TQ560_OpenDevice +1 +0")
      string(APPEND failures "the recording in ${file}: exit ${summary_code}: ${summary_out}${summary_err}\n")
    endif()
    if(NOT file MATCHES "Documents\\\\TQ560 recordings\\\\")
      string(APPEND failures "not in Documents: ${file}\n")
    endif()
    # The prefix's Documents is the Unix user's own folder: nothing left there.
    execute_process(COMMAND ${runner} cmd /c del "${file}")
    string(REGEX REPLACE "\\\\[^\\\\]*$" "" folder "${file}")
    execute_process(COMMAND ${runner} cmd /c rmdir "${folder}" ERROR_QUIET)
  else()
    file(GLOB made "${documents}/TQ560 recordings/ts_tq560-*.txt")
    if(NOT made OR NOT told MATCHES "^the recording is in ${documents}/")
      string(APPEND failures "no recording in ${documents}/TQ560 recordings: '${told}'\n")
    endif()
  endif()
  if(MODE STREQUAL "unprivileged")
    file(GLOB left "${WORK_DIR}/tmp/*")
    if(left)
      string(APPEND failures "scratch folders left: ${left}\n")
    endif()
  endif()
elseif(MODE STREQUAL "no_board")
  tool(record record -o "${WORK_DIR}/recording.txt" "${programs}/${program_name}")
  if(skipped)
    return()
  endif()
  if(NOT record_code STREQUAL "2" OR NOT record_out STREQUAL "")
    string(APPEND failures "record: exit ${record_code} (expected 2), output '${record_out}'\n")
  endif()
  if(NOT record_err MATCHES "^tq560-recording: cannot find the board library ${LIBRARY_NAME} that ${program_name} loads, in [^\n]*bänk programs[^\n]*\n$")
    string(APPEND failures "not one line naming the board library: '${record_err}'\n")
  endif()
  tool(replay replay "${WORK_DIR}/no such recording.txt" "${programs}/${program_name}")
  if(NOT replay_code STREQUAL "2" OR NOT replay_err MATCHES "^tq560-recording: cannot read the recording [^\n]*no such recording.txt\n$")
    string(APPEND failures "replay of a missing file: exit ${replay_code}, '${replay_err}'\n")
  endif()
elseif(MODE STREQUAL "missing_folder")
  # Said before the session, not after it: the program is not started.
  tool(record record -o "${WORK_DIR}/no/such/folder/r.txt" "${programs}/${program_name}")
  if(skipped)
    return()
  endif()
  if(NOT record_code STREQUAL "2" OR NOT record_out STREQUAL "")
    string(APPEND failures "record: exit ${record_code} (expected 2), output '${record_out}'\n")
  endif()
  if(NOT record_err MATCHES "^tq560-recording: cannot write the recording [^\n]*no.such.folder.r\\.txt: [^\n]+\n$")
    string(APPEND failures "not one line naming the file and why: '${record_err}'\n")
  endif()
  if(EXISTS "${WORK_DIR}/no")
    string(APPEND failures "${WORK_DIR}/no was made\n")
  endif()
elseif(MODE STREQUAL "arguments")
  get_filename_component(echo_name "${ECHO}" NAME)
  file(COPY_FILE "${ECHO}" "${programs}/${echo_name}")
  snapshot("${programs}" before)
  # A word ending in a backslash only last: in a CMake list, one before a
  # semicolon would join the next word.
  set(words "7" "a b" "say \"hi\"" "bänk 字" "C:\\a folder\\")
  tool(record record -o "${WORK_DIR}/recording.txt" "${programs}/${echo_name}" ${words})
  if(skipped)
    return()
  endif()
  set(expected "")
  foreach(word IN LISTS words)
    string(APPEND expected "[${word}]\n")
  endforeach()
  string(APPEND expected "nothing was recorded: ${echo_name} made no call to the board\n")
  if(NOT record_code STREQUAL "7")
    string(APPEND failures "exit ${record_code}, expected the program's 7\n")
  endif()
  if(NOT record_out STREQUAL expected)
    string(APPEND failures "the program's arguments: '${record_out}', expected '${expected}'\n")
  endif()
  tool(replay replay "${WORK_DIR}/keys" "${programs}/${echo_name}" 3 "x y")
  if(NOT replay_code STREQUAL "3" OR NOT replay_out STREQUAL "[3]\n[x y]\n")
    string(APPEND failures "replay: exit ${replay_code}, output '${replay_out}'\n")
  endif()
  # The folder the program ran from, as it saw it, is gone once the tool
  # has ended, though the program failed.
  foreach(run record replay)
    if(NOT ${run}_err MATCHES "^folder: ([^\n]*tq560-recording-[0-9]+)\n$")
      string(APPEND failures "${run}: the program did not run from a scratch folder: '${${run}_err}'\n")
      continue()
    endif()
    execute_process(COMMAND ${runner} "${programs}/${echo_name}" --exists "${CMAKE_MATCH_1}"
                    RESULT_VARIABLE exists)
    if(NOT exists STREQUAL "1")
      string(APPEND failures "${run}: the scratch folder ${CMAKE_MATCH_1} is left (${exists})\n")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

snapshot("${programs}" after)
if(NOT after STREQUAL before)
  string(APPEND failures "the program's folder changed:\nbefore:\n${before}after:\n${after}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
execute_process(COMMAND chmod -R u+w "${WORK_DIR}")
file(REMOVE_RECURSE "${WORK_DIR}")
