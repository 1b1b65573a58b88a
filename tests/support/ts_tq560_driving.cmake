# What the scripts that drive ts_tq560 share (included with -P): how long a
# run may take, the keys a user presses through the whole walk-through, and a
# file's bytes as text that can be compared and changed byte by byte.
#
#   -DTIMEOUT=<seconds each run may take; 120 unless given>

# Long enough for Wine to start and the one-second frequency measurement; a
# program that waits for a key that never comes fails.
set(timeout 120)
if(TIMEOUT)
  set(timeout ${TIMEOUT})
endif()

string(ASCII 10 lf)
string(ASCII 13 cr)
string(ASCII 27 esc)
# One more scan pass for each of a, CR and LF (raw bytes, each a key), Esc to
# end the scan stage, k for the wait after it, ten keys for the ten output
# levels and q for the last wait.
set(keys "a${cr}${lf}${esc}k1234567890q")

# A file's bytes as " xx xx ...", so that replacing and finding " 0a" acts on
# whole bytes; file(READ) as text would drop the CRs.
function(read_bytes file var)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" spaced "${hex}")
  set(${var} "${spaced}" PARENT_SCOPE)
endfunction()

# run(<dir> <board library> [<real library>]): PROGRAM (ts_tq560) copied into
# <dir> with <board library> beside it as LIBRARY_NAME (and <real library> as
# REAL_NAME), run there through the runner (EMULATOR, items joined by |) with
# the keys of WORK_DIR/keys piped in. Sets out (its bytes as " xx xx ..."),
# err (text) and result; and skipped when the runner cannot run it here
# (its exit code is SKIP_CODE).
function(run dir board)
  set(real "${ARGV2}")
  get_filename_component(program_name "${PROGRAM}" NAME)
  string(REPLACE "|" ";" runner "${EMULATOR}")
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${PROGRAM}" "${dir}/${program_name}")
  file(COPY_FILE "${board}" "${dir}/${LIBRARY_NAME}")
  if(real)
    file(COPY_FILE "${real}" "${dir}/${REAL_NAME}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E cat "${WORK_DIR}/keys"
    COMMAND ${runner} "${dir}/${program_name}"
    WORKING_DIRECTORY "${dir}"
    TIMEOUT ${timeout}
    RESULT_VARIABLE code
    OUTPUT_FILE "${dir}/out"
    ERROR_FILE "${dir}/err")
  if(SKIP_CODE AND code STREQUAL SKIP_CODE)
    file(READ "${dir}/err" text)
    message("${text}")
    set(skipped ON PARENT_SCOPE)
  endif()
  read_bytes("${dir}/out" bytes)
  file(READ "${dir}/err" err_text)
  set(out "${bytes}" PARENT_SCOPE)
  set(err "${err_text}" PARENT_SCOPE)
  set(result "${code}" PARENT_SCOPE)
endfunction()
