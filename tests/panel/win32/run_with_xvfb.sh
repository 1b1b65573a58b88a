#!/bin/sh
# Runs a command with a display: the one in DISPLAY, or an Xvfb of its own
# (CI has none), which is stopped afterwards. Wine needs a display for
# windows even when nobody looks.
set -eu
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
DISPLAY=":$display" "$@"
