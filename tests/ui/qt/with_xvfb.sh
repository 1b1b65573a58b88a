#!/usr/bin/env bash
# Runs a command against an X server of its own (Xvfb on a free display), for
# the tests that must see what the window system is given.
#   with_xvfb.sh <command> [arguments...]
set -euo pipefail
fifo_dir="$(mktemp -d)"
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
# Xvfb writes the display number once it accepts clients.
read -r -t 30 number <"$fifo_dir/display"
DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$@"
