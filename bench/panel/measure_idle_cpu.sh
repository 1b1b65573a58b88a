#!/usr/bin/env bash
# CPU that ORMUX costs while it stands idle (only the digital-input timer,
# inputs steady) and while it samples (timer 1 beside it), each round paired
# in the same time window with two bare Qt programs running the same timers
# (bare_timers), since other load on the machine moves all of them alike:
# one repainting 18 patches and a text every tick, the visible work of a
# panel that repaints everything ("bare"), and one doing nothing ("floor").
#
#   bench/panel/measure_idle_cpu.sh <build-dir> [rounds] [seconds]
#
# Needs Xvfb and xdotool. ORMUX_BIN and BARE_BIN override the
# programs (to measure an older build against the same baseline),
# DISPLAY_NUMBER the display (a free one unless given).
set -euo pipefail

build="$(cd "${1:?usage: $0 <build-dir> [rounds] [seconds]}" && pwd)"
rounds="${2:-3}"
seconds="${3:-30}"
ormux="${ORMUX_BIN:-$build/bin/ORMUX}"
bare="${BARE_BIN:-$build/bench/bare_timers}"

pids=()
fifo_dir="$(mktemp -d)"
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$fifo_dir"
}
trap cleanup EXIT

# Xvfb on a free display (it writes the number once it accepts clients),
# or on DISPLAY_NUMBER.
mkfifo "$fifo_dir/display"
if [ -n "${DISPLAY_NUMBER:-}" ]; then
  Xvfb ":$DISPLAY_NUMBER" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
fi
pids+=($!)
read -r -t 30 number <"$fifo_dir/display"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb

# CPU time in nanoseconds of all threads of a process.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$t" || continue
    total=$((total + run))
  done
  echo "$total"
}

# Clicks a point given in dialog units of a window whose template is w x h units.
click_du() { # window x y w h
  local geometry width height
  geometry="$(xdotool getwindowgeometry --shell "$1")"
  width="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
  height="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
  xdotool mousemove --window "$1" $(($2 * width / $4)) $(($3 * height / $5)) click 1
}

start_panel() { # mode
  TQ560SIM_SCENARIO=nosignal "$ormux" >/dev/null 2>&1 &
  panel_pid=$!
  pids+=("$panel_pid")
  local selection
  selection="$(xdotool search --sync --onlyvisible --pid "$panel_pid" | head -1)"
  click_du "$selection" 39 49 79 63                 # OK of the board selection
  panel_window="$(xdotool search --sync --onlyvisible --pid "$panel_pid" --name 'TQ560 Test' | head -1)"
  if [ "$1" = sampling ]; then click_du "$panel_window" 299 230 331 337; fi  # 启动AD
}

printf '%-9s %5s %9s %9s %9s %12s %12s\n' mode round "ORMUX %" "bare %" "floor %" "ORMUX/bare" "ORMUX/floor"
for mode in idle sampling; do
  start_panel "$mode"
  timers=1
  [ "$mode" = sampling ] && timers=2
  eval "$(xdotool getwindowgeometry --shell "$panel_window")"
  "$bare" "$timers" patches "$WIDTH" "$HEIGHT" >/dev/null 2>&1 &
  bare_pid=$!
  "$bare" "$timers" none "$WIDTH" "$HEIGHT" >/dev/null 2>&1 &
  floor_pid=$!
  pids+=("$bare_pid" "$floor_pid")
  sleep 3  # all past their start-up
  for round in $(seq "$rounds"); do
    p0=$(cpu_ns "$panel_pid"); b0=$(cpu_ns "$bare_pid"); f0=$(cpu_ns "$floor_pid"); t0=$(date +%s%N)
    sleep "$seconds"
    p1=$(cpu_ns "$panel_pid"); b1=$(cpu_ns "$bare_pid"); f1=$(cpu_ns "$floor_pid"); t1=$(date +%s%N)
    awk -v m="$mode" -v r="$round" -v p=$((p1 - p0)) -v b=$((b1 - b0)) -v f=$((f1 - f0)) -v t=$((t1 - t0)) \
      'BEGIN { printf "%-9s %5d %9.3f %9.3f %9.3f %12.2f %12.2f\n", m, r, 100*p/t, 100*b/t, 100*f/t,
               (b > 0 ? p/b : 0), (f > 0 ? p/f : 0) }'
  done
  kill "$panel_pid" "$bare_pid" "$floor_pid"
  wait "$panel_pid" "$bare_pid" "$floor_pid" 2>/dev/null || true
done
