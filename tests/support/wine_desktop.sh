#!/usr/bin/env bash
# The test desktop for Windows window programs under Wine: an X server of its
# own (Xvfb, on the first free display) and a watcher that logs the X bells,
# which is how Wine sounds MessageBeep. Programs run on it through the build's
# wine-run.sh --desktop <state-dir>, which keeps the desktop's Wine prefix in
# <state-dir>/prefix (or prefix-<arch>).
#
#   wine_desktop.sh start <state-dir>   start Xvfb and the bell watcher
#   wine_desktop.sh stop <state-dir>    stop them and the prefix's Wine server
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command="${1:?usage: wine_desktop.sh start|stop <state-dir>}"
state="${2:?usage: wine_desktop.sh start|stop <state-dir>}"

wait_for_file() { # wait_for_file <file> <seconds>
  local deadline=$((SECONDS + $2))
  until [ -s "$1" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

case "$command" in
  start)
    mkdir -p "$state"
    bash "$0" stop "$state" >/dev/null 2>&1 || true
    rm -f "$state/display" "$state/bells"
    # What keeps running must not hold the caller's output open (CTest
    # waits for it to close).
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" \
      </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    wait_for_file "$state/display" 30 || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n1 "$state/display")" \
      python3 "$here/bell_watch.py" "$state/bells" </dev/null >"$state/bell_watch.log" 2>&1 &
    echo $! >"$state/bells.pid"
    wait_for_file "$state/bells" 30 || { echo "the bell watcher did not start" >&2; exit 1; }
    echo "test desktop on display :$(head -n1 "$state/display")"
    ;;
  stop)
    for prefix in "$state"/prefix "$state"/prefix-*; do
      if [ -d "$prefix" ]; then
        WINEPREFIX="$prefix" /usr/lib/wine/wineserver64 -k 2>/dev/null || true
      fi
    done
    for pidfile in "$state/bells.pid" "$state/xvfb.pid"; do
      if [ -s "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
      fi
    done
    rm -f "$state/display"
    ;;
  *)
    echo "usage: wine_desktop.sh start|stop <state-dir>" >&2
    exit 64
    ;;
esac
