#!/usr/bin/env bash
# The suite's Windows installers (NSIS) and their test under Wine.
#
#   windows_installer.sh build <x86|x64> <programs-folder> [<setup.exe>]
#       the installer (by default dist/tq560-suite-setup-<arch>.exe) from
#       what a Windows build installs: tq560.exe, ts_tq560.exe, ORMUX.exe (if
#       built), the simulated TQ560.dll and README.txt
#   windows_installer.sh test <x86|x64> <build-dir>
#       builds the installer from the build and tests it under Wine: silent
#       install into a fresh Wine prefix, the installed programs find the
#       library, a re-install keeps a board maker's TQ560.dll, a silent
#       uninstall leaves nothing behind. Exits 77 where the machine cannot
#       run the installer (a 32-bit program without 32-bit support).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dist="$here/dist"
usage() {
  echo "usage: $0 build <x86|x64> <programs-folder> [<setup.exe>] | test <x86|x64> <build-dir>" >&2
  exit 64
}

version() { sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt"; }

build() {
  local arch="$1" programs="$2" setup="${3:-$dist/tq560-suite-setup-$1.exe}"
  for f in tq560.exe ts_tq560.exe TQ560.dll README.txt; do
    [ -f "$programs/$f" ] || { echo "$programs/$f is missing" >&2; exit 1; }
  done
  mkdir -p "$(dirname "$setup")"
  makensis -V2 -DARCH="$arch" -DSRCDIR="$(cd "$programs" && pwd)" \
    -DOUTFILE="$setup" -DVERSION="$(version)" "$here/packaging/windows/tq560-suite.nsi"
  echo "built $setup"
}

failures=0
check() { # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

test_installer() {
  local arch="$1" builddir="$2"
  # The Windows tests' desktop, Wine runner and driver: programs run in a
  # fresh prefix of the desktop's state folder.
  local desktop="$here/tests/support/wine_desktop.sh" runner probe
  runner="$(cd "$builddir" && pwd)/wine-run.sh"
  probe="$(cd "$builddir" && pwd)/tests/support/win32_probe.exe"
  local state
  state="$(mktemp -d "${TMPDIR:-/tmp}/tq560-installer-test-$arch.XXXXXX")"
  # Expanded now: the trap runs after this function's locals are gone.
  trap "bash '$desktop' stop '$state' >/dev/null 2>&1 || true; rm -rf '$state'" EXIT
  cmake --install "$builddir" --prefix "$state/programs" >/dev/null
  local setup="$state/tq560-suite-setup-$arch.exe"
  build "$arch" "$state/programs" "$setup"

  run() { "$runner" --desktop "$state" "$@"; }
  echo "preparing a fresh Wine prefix in $state (this takes a while)"
  bash "$desktop" start "$state"
  # An installer the machine cannot run is a skip, not a failure.
  local rc=0
  run --prepare || rc=$?
  if [ "$rc" -eq 77 ]; then
    echo "skipped: this machine cannot run the $arch installer"
    exit 77
  fi
  [ "$rc" -eq 0 ] || exit 1
  export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINESERVER=/usr/lib/wine/wineserver64

  local c="$WINEPREFIX/drive_c"
  local folder="$c/Program Files/TQ560 Suite"
  [ "$arch" = x86 ] && [ -d "$c/Program Files (x86)" ] && folder="$c/Program Files (x86)/TQ560 Suite"
  local menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/TQ560 Suite"
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TQ560Suite'
  local winfolder
  winfolder="C:${folder#"$c"}"
  winfolder="${winfolder//\//\\}"

  # The uninstaller hands over to a copy of itself and returns at once: wait
  # for every program of the prefix to end.
  settle() { "$WINESERVER" -w; }
  # The registry as wineserver saved it on exit (see settle).
  key_present() { grep -qi 'Uninstall\\\\TQ560Suite\]' "$WINEPREFIX/system.reg"; }
  key_absent() { ! key_present; }

  # 1. Silent install into the fresh prefix.
  run "$setup" /S; settle
  check "programs installed" test -f "$folder/tq560.exe" -a -f "$folder/ts_tq560.exe"
  check "simulated board installed" test -f "$folder/TQ560.dll"
  check "README and uninstaller installed" test -f "$folder/README.txt" -a -f "$folder/uninstall.exe"
  check "Start-menu entry for tq560" test -f "$menu/tq560.lnk"
  check "Start-menu console entry for ts_tq560" test -f "$menu/ts_tq560 (console).lnk"
  if [ -f "$folder/ORMUX.exe" ]; then
    check "Start-menu entry for ORMUX" test -f "$menu/ORMUX.lnk"
  fi
  check "uninstall key written" key_present

  # 2. The installed programs find the library beside them.
  # The console walk-through with no keys to read: it must open the board
  # (its second line is the board's information) and not report a missing
  # library.
  # Into a file, not a pipe: the wineserver it may start would hold a pipe open.
  local out="$state/ts_tq560.out"
  rc=0
  (cd "$state" && timeout 120 "$runner" --desktop "$state" "$winfolder\\ts_tq560.exe" \
    </dev/null >"$out" 2>&1) || rc=$?
  check "installed ts_tq560 opened the board through TQ560.dll" grep -q "Board Design" "$out"
  check "installed ts_tq560 reported no library problem" bash -c '! grep -q "board library" "$1"' _ "$out"
  check "installed ts_tq560 ran to its end with no keys (status $rc; 124: still waiting)" test "$rc" -eq 0
  "$WINESERVER" -k || true
  run "$winfolder\\tq560.exe" >/dev/null 2>&1 &
  check "installed tq560 opened the simulated board" \
    run "$probe" window "$winfolder\\tq560.exe" TForm1 "Device Open OK!" 60
  "$WINESERVER" -k || true
  wait || true

  # 3. A board maker's TQ560.dll survives a re-install.
  printf 'the board maker'"'"'s library\n' >"$folder/TQ560.dll"
  run "$setup" /S; settle
  check "re-install kept the maker's TQ560.dll" grep -q "board maker" "$folder/TQ560.dll"
  check "re-install still installed the programs" test -f "$folder/tq560.exe"

  # ... and the uninstall, which removes all of its own and leaves it.
  run "$folder/uninstall.exe" /S; settle
  check "uninstall kept the maker's TQ560.dll" grep -q "board maker" "$folder/TQ560.dll"
  check "uninstall removed everything else" \
    test "$(cd "$folder" && ls -A)" = "TQ560.dll"
  rm -f "$folder/TQ560.dll"; rmdir "$folder"

  # 4. Install and uninstall again: nothing left behind.
  run "$setup" /S; settle
  check "second install put the simulated board back" test -f "$folder/TQ560.dll"
  run "$folder/uninstall.exe" /S; settle
  check "uninstall removed the install folder" test ! -e "$folder"
  check "uninstall removed the Start-menu folder" test ! -e "$menu"
  check "uninstall removed the uninstall key" key_absent

  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
  echo "installer test ($arch): all checks passed"
}

case "${1:-}" in
  build) [ $# -eq 3 ] || [ $# -eq 4 ] || usage; build "${@:2}" ;;
  test) [ $# -eq 3 ] || usage; test_installer "$2" "$3" ;;
  *) usage ;;
esac
