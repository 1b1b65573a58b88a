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
