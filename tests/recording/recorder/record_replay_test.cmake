# Runs ts_tq560 as a user runs it with the recording library in front of the
# simulated board (which plays the board's own library), then replays the
# recording into ts_tq560 on the simulated board alone.
#
#   -DPROGRAM=<built ts_tq560>   -DRECORDER=<recording library>   -DBOARD=<simulated board>
#   -DLIBRARY_NAME=<libtq560.so | TQ560.dll>   -DREAL_NAME=<libtq560.real.so | TQ560.real.dll>
#   -DEMULATOR=<runner, items joined by |, or empty>   -DWORK_DIR=<scratch directory>
#   -DMODE=<replay | unwritable | no_real_library | replay_fixture>
#   -DRECORDING=<replay_fixture: a recording made before, maybe on the other platform>
#   -DREAL=<the board's own library, played by a simulated board; default BOARD>
#   -DSCENARIO=<TQ560SIM_SCENARIO of the recorded board>
#   -DNAMED_FILE=<ON: TQ560REC_FILE names the recording file; else the default>
#   -DFAILS=<ON: the recorded board fails a call (some result is -1)>
#   -DEXPECTED=<unwritable: the transcript's fixture, LF line ends>  -DCRLF=<ON on Windows>
#   -DSKIP_CODE=<the emulator's exit code when it cannot run the program here>
#   -DTOOL=<replay: tq560-recording, run on the recording, or empty>
#   -DTIMEOUT=<seconds each run may take; 120 unless given>
#   -DCHINESE=<unwritable, ON: the system's reason must be Chinese, in UTF-8>
#   -DBITS=<32 or 64: the program's, as the recording's header names them>
#
#   replay           the replayed transcript is the recorded one, byte for byte,
#                    with the recorded keys played by themselves (none piped
#                    in), and the recording answers every call;
#   unwritable       a recording file that cannot be written: one line on
#                    standard error, and the calls go through;
#   no_real_library  one line naming the missing library, exit code 2;
#   replay_fixture   RECORDING replayed gives the transcript EXPECTED, every call
#                    answered from the recording.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/ts_tq560_driving.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/keys" "${keys}")
get_filename_component(program_name "${PROGRAM}" NAME)
string(REPLACE "|" ";" runner "${EMULATOR}")
if(NOT REAL)
  set(REAL "${BOARD}")
endif()
string(REGEX REPLACE "\\.exe$" "" shown_name "${program_name}")


# The transcript EXPECTED as bytes, with Windows line ends where the program
# writes them.
function(expected_transcript var)
  read_bytes("${EXPECTED}" bytes)
  if(CRLF)
    string(REPLACE " 0a" " 0d 0a" bytes "${bytes}")
  endif()
  set(${var} "${bytes}" PARENT_SCOPE)
endfunction()

set(failures "")
if(MODE STREQUAL "no_real_library")
  unset(ENV{TQ560REC_FILE})
  run("${WORK_DIR}/record" "${RECORDER}" "")
  if(skipped)
    return()
  endif()
  if(NOT result STREQUAL "2")
    string(APPEND failures "exit: '${result}', expected 2\n")
  endif()
  if(NOT err MATCHES "^${shown_name}: [^\n]*${REAL_NAME}[^\n]*\r?\n$")
    string(APPEND failures "not one line naming ${REAL_NAME}: '${err}'\n")
  endif()
elseif(MODE STREQUAL "unwritable")
  set(ENV{TQ560SIM_SCENARIO} "${SCENARIO}")
  set(ENV{TQ560REC_FILE} "no/such/folder/recording.txt")
  run("${WORK_DIR}/record" "${RECORDER}" "${REAL}")
  if(skipped)
    return()
  endif()
  expected_transcript(expected)
  if(NOT result STREQUAL "0" OR NOT out STREQUAL expected)
    string(APPEND failures "exit ${result} or transcript differs from ${EXPECTED}\n")
  endif()
  if(NOT err MATCHES "^[^\n]*cannot write the recording [^\n]*recording.txt[^\n]*\r?\n$")
    string(APPEND failures "not one line about the recording file: '${err}'\n")
  endif()
  if(CHINESE)
    # Strict UTF-8 with CJK in it: text in the ANSI code page would not decode.
    execute_process(
      COMMAND python3 -c "import sys; t = open(sys.argv[1], 'rb').read().decode('utf-8'); sys.exit(0 if any('\\u4e00' <= c <= '\\u9fff' for c in t) else 1)"
              "${WORK_DIR}/record/err"
      RESULT_VARIABLE utf8)
    if(NOT utf8 STREQUAL "0")
      string(APPEND failures "the reason is not Chinese in UTF-8: '${err}'\n")
    endif()
  endif()
elseif(MODE STREQUAL "replay_fixture")
  unset(ENV{TQ560REC_FILE})
  file(MAKE_DIRECTORY "${WORK_DIR}/replay")
  file(COPY_FILE "${RECORDING}" "${WORK_DIR}/replay/recording.txt")
  set(ENV{TQ560SIM_SCENARIO} "replay=recording.txt")
  run("${WORK_DIR}/replay" "${BOARD}" "")
  if(skipped)
    return()
  endif()
  expected_transcript(expected)
  if(NOT result STREQUAL "0" OR NOT out STREQUAL expected)
    string(APPEND failures "exit ${result} or the transcript differs from ${EXPECTED}\n")
  endif()
  if(NOT err MATCHES "^TQ560SIM_SCENARIO: replay of [^\n]*recording.txt: [1-9][0-9]* calls answered from the recording, 0 not \\(answered by the model board\\)\r?\n$")
    string(APPEND failures "not every call answered from the recording: '${err}'\n")
  endif()
elseif(MODE STREQUAL "replay")
  # Relative to the program's folder, which is its working directory: the
  # same text names it under Wine.
  set(ENV{TQ560SIM_SCENARIO} "${SCENARIO}")
  if(NAMED_FILE)
    set(ENV{TQ560REC_FILE} "recording.txt")
    set(recording "${WORK_DIR}/record/recording.txt")
  else()
    unset(ENV{TQ560REC_FILE})
    set(recording "${WORK_DIR}/record/${shown_name}.recording.txt")
  endif()
  run("${WORK_DIR}/record" "${RECORDER}" "${REAL}")
  if(skipped)
    return()
  endif()
  set(recorded_out "${out}")
  if(NOT result STREQUAL "0" OR NOT err STREQUAL "")
    string(APPEND failures "recording run: exit ${result}, standard error '${err}'\n")
  endif()
  file(READ "${recording}" recording_text)
  if(FAILS AND NOT recording_text MATCHES " = -1\r?\n")
    string(APPEND failures "the recorded board failed no call: see ${recording}\n")
  endif()
  # The session's header says what the recording was made with: the board's
  # own library by its name, size and SHA-256.
  file(SIZE "${WORK_DIR}/record/${REAL_NAME}" real_size)
  file(SHA256 "${WORK_DIR}/record/${REAL_NAME}" real_sha256)
  string(REPLACE "." "\\." real_pattern "${REAL_NAME}")
  # It may hold steps (version 3), and says when it started on both clocks.
  if(NOT recording_text MATCHES "^tq560-recording 3 program \"${shown_name}\" system \"[^\"\n]+\" bits ${BITS} library \"${real_pattern}\" library-size ${real_size} library-sha256 \"${real_sha256}\"( library-version \"[0-9.]+\")? recorder \"[0-9.]+\" start-time \"[0-9]+-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9][+-][0-9][0-9]:[0-9][0-9]\" start-clock [0-9]+\r?\n")
    string(REGEX MATCH "^[^\n]*" header "${recording_text}")
    string(APPEND failures "the header does not name ${shown_name}, ${BITS} bits and ${REAL_NAME} (${real_size} bytes, ${real_sha256}): '${header}'\n")
  endif()

  unset(ENV{TQ560REC_FILE})
  file(MAKE_DIRECTORY "${WORK_DIR}/replay")
  file(COPY_FILE "${recording}" "${WORK_DIR}/replay/recording.txt")
  # The recorded keys are played by themselves: no key is piped in, at ten
  # times the user's pace.
  file(STRINGS "${recording}" key_steps REGEX " step key ")
  list(LENGTH key_steps key_count)
  if(key_count EQUAL 0)
    string(APPEND failures "the recording holds no key steps: see ${recording}\n")
  endif()
  file(WRITE "${WORK_DIR}/keys" "")
  set(ENV{TQ560SIM_SCENARIO} "replay=recording.txt,speed=10")
  run("${WORK_DIR}/replay" "${BOARD}" "")
  if(NOT result STREQUAL "0")
    string(APPEND failures "replay run: exit ${result}\n")
  endif()
  if(NOT out STREQUAL recorded_out)
    string(APPEND failures "the replayed transcript differs: ${WORK_DIR}/record/out and ${WORK_DIR}/replay/out\n")
  endif()
  if(NOT err MATCHES "^TQ560SIM_SCENARIO: replay of [^\n]*recording.txt: ${key_count} of ${key_count} steps played\r?\nTQ560SIM_SCENARIO: replay of [^\n]*recording.txt: [1-9][0-9]* calls answered from the recording, 0 not \\(answered by the model board\\)\r?\n$")
    string(APPEND failures "not every step played and every call answered from the recording: '${err}'\n")
  endif()
  file(WRITE "${WORK_DIR}/keys" "${keys}")
  if(TOOL)
    get_filename_component(tool_name "${TOOL}" NAME)
    # The program a developer reads the recording with.
    file(COPY_FILE "${TOOL}" "${WORK_DIR}/replay/${tool_name}")
    execute_process(COMMAND ${runner} "${WORK_DIR}/replay/${tool_name}" summary recording.txt
                    WORKING_DIRECTORY "${WORK_DIR}/replay"
                    RESULT_VARIABLE code OUTPUT_VARIABLE summary ERROR_VARIABLE tool_err)
    if(NOT code STREQUAL "0" OR NOT summary MATCHES "board: \"TQ560 simulated board"
       OR NOT summary MATCHES "\nboard library: ${real_pattern}, [^\n]*${real_size} bytes\n  sha256 ${real_sha256}\n"
       OR NOT summary MATCHES "TQ560_OpenDevice +1 +0")
      string(APPEND failures "summary: exit ${code}: ${summary}${tool_err}\n")
    endif()
    execute_process(COMMAND ${runner} "${WORK_DIR}/replay/${tool_name}" diff recording.txt
                            recording.txt
                    WORKING_DIRECTORY "${WORK_DIR}/replay"
                    RESULT_VARIABLE code OUTPUT_VARIABLE same)
    if(NOT code STREQUAL "0" OR NOT same MATCHES "^the recordings hold the same calls")
      string(APPEND failures "diff of a recording with itself: exit ${code}: ${same}\n")
    endif()
  endif()
else()
  message(FATAL_ERROR "MODE must be replay, unwritable or no_real_library, not '${MODE}'")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
