#!/usr/bin/env bash
# The window programs at 96 and at 144 DPI, as the user sees them on the
# screen (X's geometry of their windows): ORMUX, declared DPI-aware, grows
# with the display (its dialogs are in dialog units); tq560, declared not
# DPI-aware, keeps its form's pixel geometry. Wine takes the DPI from the
# prefix (HKCU\Control Panel\Desktop LogPixels), so each DPI gets a desktop
# and a prefix of its own.
#
#   dpi_geometry.sh <folder with ORMUX.exe, tq560.exe, TQ560.dll> <state-dir>
set -euo pipefail

folder="$(cd "$1" && pwd)"
state="$2"
desktop="$(cd "$(dirname "${BASH_SOURCE[0]}")/../demo/win" && pwd)/wine_gui.sh"
failures=0
mkdir -p "$state"
bash "$desktop" can-run "$state" "$folder/tq560.exe" || { echo "skipped: this machine cannot run these programs"; exit 77; }

# The size "WxH" of the first visible window whose name matches, once shown.
window_size() { # window_size <state> <name>
  local display deadline=$((SECONDS + 60)) id
  display=":$(head -n1 "$1/display")"
  while [ $SECONDS -lt $deadline ]; do
    id="$(DISPLAY="$display" xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1)" || true
    if [ -n "$id" ]; then
      DISPLAY="$display" xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p'
      return 0
    fi
    sleep 0.2
  done
  echo "none"
}

# measure <dpi>: sets $tq560_size and $panel_size for that DPI.
measure() {
  local dpi="$1" dir="$state/dpi$1"
  bash "$desktop" start "$dir"
  trap "bash '$desktop' stop '$dir' >/dev/null 2>&1 || true" RETURN
  bash "$desktop" run "$dir" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  local win="Z:${folder//\//\\}"
  bash "$desktop" run "$dir" "$win\\tq560.exe" >/dev/null 2>&1 &
  tq560_size="$(window_size "$dir" "Device Open OK!")"
  # ORMUX first asks for the board; Enter takes the default, and the panel opens.
  bash "$desktop" run "$dir" "$win\\ORMUX.exe" >/dev/null 2>&1 &
  local display=":$(head -n1 "$dir/display")" deadline=$((SECONDS + 60))
  until DISPLAY="$display" xdotool search --onlyvisible --name "TQ560 Test" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || break
    DISPLAY="$display" xdotool key Return 2>/dev/null || true
    sleep 0.5
  done
  panel_size="$(window_size "$dir" "TQ560 Test")"
  echo "at $dpi DPI: tq560 $tq560_size, ORMUX panel $panel_size"
  bash "$desktop" stop "$dir" >/dev/null 2>&1 || true
  wait || true
}

check() { # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

measure 96
tq560_96="$tq560_size" panel_96="$panel_size"
measure 144
tq560_144="$tq560_size" panel_144="$panel_size"

check "tq560 at 96 DPI is 514x326" test "$tq560_96" = 514x326
check "tq560 at 144 DPI keeps its 514x326" test "$tq560_144" = 514x326
# Dialog units follow the font, whose pixel size is rounded: 1.5 times,
# within a few pixels.
scaled_by_one_and_a_half() { # <WxH at 96> <WxH at 144>
  [[ "$1" =~ ^([0-9]+)x([0-9]+)$ ]] || return 1
  local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]}
  [[ "$2" =~ ^([0-9]+)x([0-9]+)$ ]] || return 1
  local w2=${BASH_REMATCH[1]} h2=${BASH_REMATCH[2]}
  [ $((w2 * 2 - w * 3)) -ge -12 ] && [ $((w2 * 2 - w * 3)) -le 12 ] &&
    [ $((h2 * 2 - h * 3)) -ge -12 ] && [ $((h2 * 2 - h * 3)) -le 12 ]
}
check "ORMUX's panel at 144 DPI is 1.5 times its size at 96 DPI ($panel_96, $panel_144)" \
  scaled_by_one_and_a_half "$panel_96" "$panel_144"
[ "$failures" -eq 0 ]
