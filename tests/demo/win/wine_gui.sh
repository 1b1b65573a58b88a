#!/usr/bin/env bash
# A desktop for Windows window programs under Wine: an X server of its own
# (Xvfb, on the first free display), a Wine prefix, and a watcher that counts
# the X bells, which is how Wine sounds MessageBeep.
#
#   wine_gui.sh start <state-dir>            start Xvfb and the bell watcher, prepare the prefix
#   wine_gui.sh run <state-dir> <exe> [args] run a Windows program on that desktop
#   wine_gui.sh stop <state-dir>             stop what start started
#   wine_gui.sh can-run <state-dir> <exe>    whether this machine can run the program
#
# run exits with 77 (a skipped test) for a 32-bit program on a machine that
# cannot run 32-bit programs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command="${1:?usage: wine_gui.sh start|run|stop <state-dir> ...}"
state="${2:?usage: wine_gui.sh start|run|stop <state-dir> ...}"

wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEPREFIX="$state/prefix"
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The Debian loader for 32-bit programs also starts 64-bit ones; a kernel
# without 32-bit support leaves only the 64-bit loader.
can_run_32bit() { "$wine32" --version >/dev/null 2>&1; }
loader() {
  if can_run_32bit; then echo "$wine32"; else echo "$wine64"; fi
}
export WINELOADER="$(loader)"
if [ -x /usr/lib/wine/wineserver64 ]; then export WINESERVER=/usr/lib/wine/wineserver64; else export WINESERVER=wineserver; fi

# The machine field of a PE file's header: 14c for i386, 8664 for x86-64.
pe_machine() {
  local offset
  offset=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((offset + 4)) -N2 "$1" | tr -d ' ' | sed 's/^0*//'
}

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
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display" \
      </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    wait_for_file "$state/display" 30 || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$state/display")"
    python3 "$here/bell_watch.py" "$state/bells" </dev/null >"$state/bell_watch.log" 2>&1 &
    echo $! >"$state/bells.pid"
    wait_for_file "$state/bells" 30 || { echo "the bell watcher did not start" >&2; exit 1; }
    # The first start of a prefix takes long; later runs reuse it.
    "$WINELOADER" wineboot -u </dev/null >"$state/wineboot.log" 2>&1
    # A crashing program ends at once instead of waiting in a crash dialog.
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      </dev/null >/dev/null 2>&1
    ;;
  can-run)
    exe="${3:?usage: wine_gui.sh can-run <state-dir> <exe>}"
    [ "$(pe_machine "$exe")" != 14c ] || can_run_32bit
    ;;
  run)
    exe="${3:?usage: wine_gui.sh run <state-dir> <exe> [args]}"
    shift 3
    if [ -f "$exe" ] && [ "$(pe_machine "$exe")" = 14c ] && ! can_run_32bit; then
      echo "skipped: this machine cannot run 32-bit programs ($wine32 does not start)"
      exit 77
    fi
    [ -s "$state/display" ] || { echo "no desktop: run '$0 start $state' first" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$state/display")"
    # Windows path of the bell log, on Wine's drive Z: (the Unix root).
    export TQ560E2E_BELLS="Z:${state//\//\\}\\bells"
    exec "$WINELOADER" "$exe" "$@"
    ;;
  stop)
    if [ -d "$WINEPREFIX" ]; then "$WINESERVER" -k 2>/dev/null || true; fi
    for pidfile in "$state/bells.pid" "$state/xvfb.pid"; do
      if [ -s "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
      fi
    done
    ;;
  *)
    echo "usage: wine_gui.sh start|run|stop <state-dir> ..." >&2
    exit 64
    ;;
esac
