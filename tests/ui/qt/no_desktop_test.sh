#!/usr/bin/env bash
# A window program started where no window can be shown says so in one line
# and ends with status 2, instead of the toolkit's abort (and core dump).
#   no_desktop_test.sh <program>...
set -uo pipefail
failures=0
for program in "$@"; do
  name="$(basename "$program")"
  expected="$name: needs a desktop to show its window, and none can be reached (ts_tq560 works without one)"
  # No display at all, and one that names a server nobody runs.
  for display in "" ":1999"; do
    environment=(-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u DISPLAY)
    [ -n "$display" ] && environment+=("DISPLAY=$display")
    err="$(ulimit -c 0; env "${environment[@]}" "$program" 2>&1 >/dev/null </dev/null)"
    status=$?
    if [ "$status" -ne 2 ] || [ "$err" != "$expected" ]; then
      echo "$name with DISPLAY='$display': status $status, said:"
      echo "$err" | head -5
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ]
