#!/usr/bin/env bash
# The window programs at 96 and at 144 DPI. ORMUX, declared DPI-aware, grows
# with the display as the user sees it on the screen (X's geometry of its
# first dialog; its dialogs are in dialog units). tq560, declared not
# DPI-aware, keeps its form's pixel layout (tq560_e2e's case layout). Wine
# takes the DPI from the prefix (HKCU\Control Panel\Desktop LogPixels), so
# each DPI gets a desktop and a prefix of its own. Wine does not scale a
# window that is not DPI-aware as Windows does: what it shows is that the
# layout holds at both DPIs.
#
#   dpi_geometry.sh <folder with ORMUX.exe and TQ560.dll> <tq560_e2e.exe> <state-dir>
set -euo pipefail

folder="$(cd "$1" && pwd)"
e2e="$2"
state="$3"
desktop="$(cd "$(dirname "${BASH_SOURCE[0]}")/../demo/win" && pwd)/wine_gui.sh"
failures=0
mkdir -p "$state"
bash "$desktop" can-run "$state" "$folder/ORMUX.exe" || { echo "skipped: this machine cannot run these programs"; exit 77; }

check() { # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# The size "WxH" of the first visible window of a program (Wine names the X
# window's class after the .exe), once it is shown.
window_size() { # window_size <state> <program.exe>
  local display deadline=$((SECONDS + 60)) id
  display=":$(head -n1 "$1/display")"
  while [ $SECONDS -lt $deadline ]; do
    id="$(DISPLAY="$display" xdotool search --onlyvisible --classname "^$2\$" 2>/dev/null | head -n1)" || true
    if [ -n "$id" ]; then
      DISPLAY="$display" xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p'
      return 0
    fi
    sleep 0.2
  done
  echo "none"
}

# at_dpi <dpi>: sets $ormux_size, the size of ORMUX's first dialog (the
# board selection) at that DPI, and checks tq560's form there.
at_dpi() {
  local dpi="$1" dir="$state/dpi$1"
  bash "$desktop" start "$dir"
  bash "$desktop" run "$dir" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  bash "$desktop" run "$dir" "Z:${folder//\//\\}\\ORMUX.exe" >/dev/null 2>&1 &
  ormux_size="$(window_size "$dir" ormux.exe)"
  echo "at $dpi DPI: ORMUX's board selection $ormux_size"
  WINEPREFIX="$dir/prefix" "${WINESERVER:-/usr/lib/wine/wineserver64}" -k 2>/dev/null || true
  wait || true
  check "tq560 keeps its layout at $dpi DPI" bash "$desktop" run "$dir" "$e2e" layout
  bash "$desktop" stop "$dir" >/dev/null 2>&1 || true
}

at_dpi 96
ormux_96="$ormux_size"
at_dpi 144
ormux_144="$ormux_size"

# Dialog units follow the font, whose pixel size is rounded (SimSun 10 pt:
# 13 pixels at 96 DPI, 20 at 144): 1.5 times, give or take that rounding.
scaled_by_one_and_a_half() { # <WxH at 96> <WxH at 144>
  [[ "$1" =~ ^([0-9]+)x([0-9]+)$ ]] || return 1
  local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]}
  [[ "$2" =~ ^([0-9]+)x([0-9]+)$ ]] || return 1
  local w2=${BASH_REMATCH[1]} h2=${BASH_REMATCH[2]}
  # Between 1.4 and 1.7 times, in tenths.
  [ $((w2 * 10)) -ge $((w * 14)) ] && [ $((w2 * 10)) -le $((w * 17)) ] &&
    [ $((h2 * 10)) -ge $((h * 14)) ] && [ $((h2 * 10)) -le $((h * 17)) ]
}
check "ORMUX's dialog at 144 DPI is 1.5 times its size at 96 DPI ($ormux_96, $ormux_144)" \
  scaled_by_one_and_a_half "$ormux_96" "$ormux_144"
[ "$failures" -eq 0 ]
