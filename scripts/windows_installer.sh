#!/usr/bin/env bash
# The suite's Windows installers (NSIS) and their test under Wine.
#
#   windows_installer.sh build <x86|x64> <programs-folder> <version> [<setup.exe>]
#       the installer (by default dist/tq560-suite-setup-<arch>.exe) from
#       what a Windows build installs: tq560.exe, ts_tq560.exe, ORMUX.exe (if
#       built), the simulated TQ560.dll and README.txt
#   windows_installer.sh test <x86|x64> <build-dir> <version>
#       (CTest's installer.<arch>) builds the installer from the build (or
#       takes $TQ_INSTALLER_DIR/tq560-suite-setup-<arch>.exe, the one that
#       suite.sh windows made from it in dist/) and tests it under Wine: silent
#       install into a fresh Wine prefix, the installed programs find the
#       library, a re-install keeps a board maker's TQ560.dll, a silent
#       uninstall leaves nothing behind; an install or uninstall that cannot
#       do its work (a program of the suite running, no right to write the
#       folder, tested as another Unix user) fails and leaves nothing half
#       done; the x86 and x64 suites install side by side. Exits 77 where
#       the machine cannot run the installer (a 32-bit program without
#       32-bit support).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dist="$here/dist"
usage() {
  echo "usage: $0 build <x86|x64> <programs-folder> <version> [<setup.exe>]" >&2
  echo "       $0 test <x86|x64> <build-dir> <version>" >&2
  exit 64
}

# build <arch> <programs> <version> [<setup.exe> [<stub>]]: the version is
# the project's, as CMake has it; <stub> amd64 gives the x86 installer a
# 64-bit stub (same folders and registry view), for machines that cannot run
# 32-bit programs.
build() {
  local arch="$1" programs="$2" version="$3" setup="${4:-$dist/tq560-suite-setup-$1.exe}" stub=()
  [ -n "${5:-}" ] && stub=(-DSTUB="$5")
  for f in tq560.exe ts_tq560.exe TQ560.dll README.txt; do
    [ -f "$programs/$f" ] || { echo "$programs/$f is missing" >&2; exit 1; }
  done
  mkdir -p "$(dirname "$setup")"
  makensis -V2 -DARCH="$arch" "${stub[@]}" -DSRCDIR="$(cd "$programs" && pwd)" \
    -DOUTFILE="$setup" -DVERSION="$version" "$here/packaging/windows/tq560-suite.nsi"
  echo "built $setup"
}

failures=0
check() { # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# Each check below takes what it checks as its arguments; it runs inside
# test_installer, whose test bed (run, settle, probe, state, the prefix) it
# uses.

# The value <name> of the uninstall key <key-name> as system.reg holds it
# ("text", dword:xxxxxxxx), after settle.
reg_value() { # reg_value <prefix> <key-name> <name>
  awk -v key="Uninstall\\\\\\\\$2]" -v name="\"$3\"=" '
    index($0, "[") == 1 { inside = index($0, key) > 0; next }
    inside && index($0, name) == 1 { print substr($0, length(name) + 1); exit }
  ' "$1/system.reg"
}

# The uninstall key <key-name> in the prefix's registry, after settle.
key_present() { grep -qi "Uninstall\\\\\\\\$2\\]" "$1/system.reg"; } # key_present <prefix> <key-name>
key_absent() { ! key_present "$@"; }

# What Settings > Apps shows: the version, the panel's icon, the size.
check_uninstall_entry() { # check_uninstall_entry <prefix> <key-name> <version>
  local prefix="$1" keyname="$2" version="$3"
  check "uninstall entry shows version $version" \
    test "$(reg_value "$prefix" "$keyname" DisplayVersion)" = "\"$version\""
  check "uninstall entry has the panel's icon" \
    bash -c '[[ "$1" == *"TQ560 Suite\\\\ORMUX.exe,0\"" ]]' _ "$(reg_value "$prefix" "$keyname" DisplayIcon)"
  local size
  size="$(reg_value "$prefix" "$keyname" EstimatedSize)"
  check "uninstall entry has the size in KB ($size)" \
    bash -c '[[ "$1" =~ ^dword:[0-9a-f]{8}$ ]] && [ $((16#${1#dword:})) -gt 100 ]' _ "$size"
}

# README.txt names every program and library installed beside it.
check_readme_names_programs() { # check_readme_names_programs <folder>
  local folder="$1" f name
  for f in "$folder"/*.exe "$folder"/*.dll; do
    name="$(basename "$f")"
    [ "$name" = uninstall.exe ] && continue
    check "README.txt names $name" grep -q "$name" "$folder/README.txt"
  done
}

# The Start-menu entries that record a session: one per program, each
# running tq560-recording record with the installed program; one of them run
# records into the user's Documents\TQ560 recordings and says so in a box.
check_record_entries() { # check_record_entries <folder> <windows-folder> <start-menu-folder>
  local folder="$1" winfolder="$2" menu="$3" c="$WINEPREFIX/drive_c"
  local program lnk winlnk shown programs=(tq560 ts_tq560)
  [ -f "$folder/ORMUX.exe" ] && programs=(ORMUX "${programs[@]}")
  for program in "${programs[@]}"; do
    lnk="$menu/Record a session of $program.lnk"
    check "Start-menu entry to record $program" test -f "$lnk"
    winlnk="C:${lnk#"$c"}"
    shown="$(run "$probe" shortcut "${winlnk//\//\\}" 2>/dev/null | tr -d '\r')"
    check "recording entry of $program runs tq560-recording.exe" \
      grep -qxF "target: $winfolder\\tq560-recording.exe" <<<"$shown"
    check "recording entry of $program records the installed $program" \
      grep -qxF "arguments: record --message-box \"$winfolder\\$program.exe\"" <<<"$shown"
  done
  (cd "$state" && run "$winfolder\\tq560-recording.exe" record --message-box "$winfolder\\ts_tq560.exe" \
    </dev/null >"$state/record.out" 2>&1) &
  check "recording ts_tq560 as its entry does ends with a message box" \
    run "$probe" window "$winfolder\\tq560-recording.exe" "#32770" tq560-recording 120
  stop_programs
  local made
  made="$(find -L "$c/users" -path "*/Documents/TQ560 recordings/ts_tq560-*.txt" 2>/dev/null | head -n1)"
  check "the entry recorded into Documents\\TQ560 recordings ($made)" \
    grep -q "TQ560_OpenDevice(0) = 0" "${made:-/nonexistent}"
  check "the installed programs' folder holds no recording" \
    bash -c '! ls "$1" | grep -q recording.txt' _ "$folder"
}

# The Start-menu entry "Self-test the board": tq560-selftest on the installed
# board, its verdict and the report's place in a message box, then the report
# in the browser (here a stand-in that notes what Wine hands it).
check_selftest_entry() { # check_selftest_entry <folder> <windows-folder> <start-menu-folder>
  local folder="$1" winfolder="$2" menu="$3" c="$WINEPREFIX/drive_c"
  local lnk="$menu/Self-test the board.lnk" winlnk shown box made
  check "Start-menu entry to self-test the board" test -f "$lnk"
  winlnk="C:${lnk#"$c"}"
  shown="$(run "$probe" shortcut "${winlnk//\//\\}" 2>/dev/null | tr -d '\r')"
  check "self-test entry runs the installed tq560-selftest.exe --desktop" \
    grep -qxF "target: $winfolder\\tq560-selftest.exe" <<<"$shown"
  check "self-test entry ends with the box and the browser" grep -qxF "arguments: --desktop" <<<"$shown"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/browser.txt"\n' "$state" >"$state/browser.sh"
  chmod 755 "$state/browser.sh"
  run reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$state/browser.sh" /f >/dev/null 2>&1
  # Pages go to the browser, as on a Windows with one (the test prefix has
  # none registered, its Internet Explorer being left out).
  run reg add 'HKCR\.html' /ve /d htmlfile /f >/dev/null 2>&1
  settle
  (cd "$state" && run "$winfolder\\tq560-selftest.exe" --desktop </dev/null >"$state/selftest.out" 2>&1) &
  box="$(run "$probe" window "$winfolder\\tq560-selftest.exe" "#32770" tq560-selftest 300 answer |
    tr -d '\r')"
  check "the self-test's box gives its verdict" grep -q "^text: PASS: all [0-9]* checks passed" <<<"$box"
  check "the self-test's box says where the report is" \
    grep -q 'TQ560 self-tests\\selftest-[0-9]*-[0-9]*\.html' <<<"$box"
  wait || true
  settle
  made="$(find -L "$c/users" -path "*/Documents/TQ560 self-tests/selftest-*.html" 2>/dev/null | head -n1)"
  check "the self-test's report is in Documents\\TQ560 self-tests ($made)" \
    grep -q "PASS: all" "${made:-/nonexistent}"
  check "the self-test's recording is beside its report" test -f "${made%.html}.recording.txt"
  check "then the report opened in the browser" grep -q 'selftest-[0-9]*-[0-9]*\.html' "$state/browser.txt"
}

# The installer's log of its last run in this prefix.
setup_log() { find "$WINEPREFIX/drive_c/users" -name "tq560-suite-$1-$2.log" | head -n1; } # setup_log <setup|uninstall> <arch>

# The uninstaller of <windows-folder> run in place, so that its exit code is
# seen (it otherwise hands over to a copy of itself): "_?=<folder>" must end
# an unquoted command line, which a batch file gives.
uninstall_in_place() { # uninstall_in_place <windows-folder> <runner...>
  local dir="$1" bat="$state/uninstall-in-place.bat"
  shift
  printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$dir" "$dir" >"$bat"
  chmod 644 "$bat"
  "$@" cmd /c "Z:${bat//\//\\}"
}

# The installed demo, running on the test desktop until the prefix's
# programs are killed.
start_installed_tq560() { # start_installed_tq560 <windows-folder>
  run "$1\\tq560.exe" >/dev/null 2>&1 &
  run "$probe" window "$1\\tq560.exe" TForm1 "Device Open OK!" 60 >/dev/null
}
stop_programs() { "$WINESERVER" -k || true; wait || true; }

# A running program cannot be replaced: a silent re-install must fail
# without touching anything, and succeed once the program is closed.
check_reinstall_while_running() { # check_reinstall_while_running <setup.exe> <arch> <folder> <windows-folder>
  local setup="$1" arch="$2" folder="$3" winfolder="$4"
  run "$setup" /S || true; settle
  echo "before the re-install" >>"$folder/README.txt"
  check "tq560 started for the re-install" start_installed_tq560 "$winfolder"
  local rc=0
  run "$setup" /S || rc=$?
  check "re-install while tq560 runs fails with code 3 (got $rc)" test "$rc" -eq 3
  check "re-install while tq560 runs replaced nothing" grep -q "before the re-install" "$folder/README.txt"
  check "re-install log names tq560.exe as in use" grep -q "In use:.*tq560.exe" "$(setup_log setup "$arch")"
  stop_programs
  rc=0
  run "$setup" /S || rc=$?
  settle
  check "re-install after closing tq560 succeeds (got $rc)" test "$rc" -eq 0
  check "re-install after closing tq560 replaced the files" \
    bash -c '! grep -q "before the re-install" "$1"' _ "$folder/README.txt"
}

# An uninstall while a program runs must keep the suite removable: it
# removes nothing and says so.
# check_uninstall_while_running <arch> <folder> <windows-folder> <start-menu-folder> <key-name>
check_uninstall_while_running() {
  local arch="$1" folder="$2" winfolder="$3" menu="$4" keyname="$5"
  check "tq560 started for the uninstall" start_installed_tq560 "$winfolder"
  local rc=0
  uninstall_in_place "$winfolder" run || rc=$?
  check "uninstall while tq560 runs fails with code 3 (got $rc)" test "$rc" -eq 3
  check "uninstall while tq560 runs kept the programs and the uninstaller" \
    test -f "$folder/tq560.exe" -a -f "$folder/ORMUX.exe" -a -f "$folder/TQ560.dll" -a -f "$folder/uninstall.exe"
  check "uninstall while tq560 runs kept the Start-menu entries" \
    test -f "$menu/tq560.lnk" -a -f "$menu/Uninstall TQ560 Suite ($arch).lnk"
  check "uninstall log names tq560.exe as in use" grep -q "In use:.*tq560.exe" "$(setup_log uninstall "$arch")"
  stop_programs
  settle
  check "uninstall while tq560 ran kept the uninstall key" key_present "$WINEPREFIX" "$keyname"
  run "$folder/uninstall.exe" /S || true; settle
  check "uninstall after closing tq560 removed the folder, Start menu and key" \
    test ! -e "$folder" -a ! -e "$menu" -a "$(key_present "$WINEPREFIX" "$keyname" && echo kept)" = ""
}

# The x86 and x64 suites are two products: both installed, removing one
# leaves the other whole. The x86 installer gets a 64-bit stub where this
# machine cannot run 32-bit programs: same folders, same registry view.
# The programs it installs are this build's; only where they go matters.
# check_side_by_side <x64 setup.exe> <x64 folder> <x64 start-menu-folder> <version>
check_side_by_side() {
  local setup="$1" folder="$2" menu="$3" version="$4" c="$WINEPREFIX/drive_c"
  local setup86="$state/tq560-suite-setup-x86.exe" stub=amd64
  /usr/lib/wine/wine --version >/dev/null 2>&1 && stub=""
  build x86 "$state/programs" "$version" "$setup86" $stub >/dev/null
  local folder86="$c/Program Files (x86)/TQ560 Suite"
  local menu86="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/TQ560 Suite (x86)"
  run "$setup" /S || true; run "$setup86" /S || true; settle
  check "side by side: both folders" test -f "$folder/tq560.exe" -a -f "$folder86/tq560.exe"
  check "side by side: both Start-menu folders" test -f "$menu/tq560.lnk" -a -f "$menu86/tq560.lnk"
  check "side by side: both uninstall keys" \
    test -n "$(reg_value "$WINEPREFIX" TQ560Suite-x64 DisplayName)" -a -n "$(reg_value "$WINEPREFIX" TQ560Suite-x86 DisplayName)"
  run "$folder/uninstall.exe" /S || true; settle
  check "side by side: removing x64 left the x86 suite's files" test -f "$folder86/tq560.exe" -a -f "$folder86/uninstall.exe"
  check "side by side: removing x64 left the x86 suite's Start menu" \
    test -f "$menu86/tq560.lnk" -a -f "$menu86/ORMUX.lnk" -a -f "$menu86/Uninstall TQ560 Suite (x86).lnk"
  check "side by side: removing x64 left the x86 suite's uninstall key" \
    test -n "$(reg_value "$WINEPREFIX" TQ560Suite-x86 DisplayName)"
  run "$folder86/uninstall.exe" /S || true; settle
  check "side by side: removing x86 too left nothing" \
    test ! -e "$folder86" -a ! -e "$menu86" -a -z "$(reg_value "$WINEPREFIX" TQ560Suite-x86 DisplayName)"
}

# A user without the right to write the install folder: Wine as another
# Unix user (root writes anything) with a prefix of its own, whose Program
# Files is read-only. The install fails, and leaves no Start-menu entry and
# no uninstall key; an uninstall that cannot delete keeps the suite removable.
check_without_write_rights() { # check_without_write_rights <arch> <setup.exe> <key-name>
  local arch="$1" setup="$2" keyname="$3"
  local home="$state/other-user" as=()
  mkdir -p "$home"
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$state"
    chown 65534:65534 "$home"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  local prefix="$home/prefix" ulog wine=/usr/lib/wine/wine64 warch=win64
  # The x86 suite on 32-bit Windows, as the test's own prefix: in a 64-bit one
  # it would go to Program Files (x86).
  [ "$arch" = x86 ] && wine=/usr/lib/wine/wine warch=win32
  as_user() {
    "${as[@]}" env HOME="$home" WINEPREFIX="$prefix" WINEARCH="$warch" WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" \
      DISPLAY=":$(head -n1 "$state/display")" "$@"
  }
  user_settle() { as_user "$WINESERVER" -w; }
  as_user "$wine" wineboot -u </dev/null >"$home/wineboot.log" 2>&1; user_settle
  local uc="$prefix/drive_c"
  local ufolder="$uc/Program Files/TQ560 Suite"
  local umenu="$uc/ProgramData/Microsoft/Windows/Start Menu/Programs/TQ560 Suite ($arch)"
  nothing_installed() {
    [ ! -e "$umenu" ] && [ -z "$(reg_value "$prefix" "$keyname" DisplayName)" ] \
      && [ -z "$(ls -A "$1" 2>/dev/null)" ]
  }

  chmod a-w "$uc/Program Files"
  local rc=0
  as_user "$wine" "$setup" /S </dev/null >/dev/null 2>&1 || rc=$?
  user_settle
  check "no rights to Program Files: install fails with code 2 (got $rc)" test "$rc" -eq 2
  check "no rights to Program Files: no folder, Start menu or uninstall key" nothing_installed "$ufolder"
  ulog="$(find "$uc/users" -name "tq560-suite-setup-$arch.log" | head -n1)"
  check "no rights to Program Files: the log says which folder" \
    grep -q 'Could not write the folder C:\\Program Files\\TQ560 Suite' "$ulog"

  mkdir -p "$uc/readonly"
  [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$uc/readonly"
  chmod a-w "$uc/readonly"
  rc=0
  as_user "$wine" "$setup" /S '/D=C:\readonly' </dev/null >/dev/null 2>&1 || rc=$?
  user_settle
  check "read-only /D folder: install fails with code 2 (got $rc)" test "$rc" -eq 2
  check "read-only /D folder: nothing in it, no Start menu or uninstall key" nothing_installed "$uc/readonly"

  # An uninstall that cannot delete the files keeps the uninstaller and
  # the key.
  chmod u+w "$uc/Program Files"
  rc=0
  as_user "$wine" "$setup" /S </dev/null >/dev/null 2>&1 || rc=$?
  user_settle
  check "writable Program Files: install succeeds (got $rc)" test "$rc" -eq 0 -a -f "$ufolder/uninstall.exe"
  chmod a-w "$ufolder"
  rc=0
  uninstall_in_place 'C:\Program Files\TQ560 Suite' as_user "$wine" </dev/null >/dev/null 2>&1 || rc=$?
  user_settle
  check "read-only install folder: uninstall fails with code 2 (got $rc)" test "$rc" -eq 2
  check "read-only install folder: uninstall kept the files, the uninstaller, its Start-menu entry and the key" \
    test -f "$ufolder/ORMUX.exe" -a -f "$ufolder/uninstall.exe" -a -f "$umenu/Uninstall TQ560 Suite ($arch).lnk" \
    -a -n "$(reg_value "$prefix" "$keyname" DisplayName)"
  chmod u+w "$ufolder"
  as_user "$WINESERVER" -k || true
}

test_installer() { # test_installer <arch> <build-dir> <version>
  local arch="$1" builddir="$2" version="$3"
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
  if [ -n "${TQ_INSTALLER_DIR:-}" ]; then
    # The installer that suite.sh windows made from this build.
    [ -f "$TQ_INSTALLER_DIR/tq560-suite-setup-$arch.exe" ] ||
      { echo "$TQ_INSTALLER_DIR/tq560-suite-setup-$arch.exe is missing" >&2; exit 1; }
    cp "$TQ_INSTALLER_DIR/tq560-suite-setup-$arch.exe" "$setup"
    echo "testing $TQ_INSTALLER_DIR/tq560-suite-setup-$arch.exe"
  else
    build "$arch" "$state/programs" "$version" "$setup"
  fi

  # The checks wait for the server to end (settle): it ends as soon as the
  # prefix's last program has, not a minute later.
  run() { TQ_WINESERVER_IDLE=0 "$runner" --desktop "$state" "$@"; }
  # The fresh prefix links its Documents to this home, not the caller's.
  export HOME="$state/home"
  mkdir -p "$HOME"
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
  local menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/TQ560 Suite ($arch)"
  local keyname="TQ560Suite-$arch"
  local winfolder
  winfolder="C:${folder#"$c"}"
  winfolder="${winfolder//\//\\}"

  # The uninstaller hands over to a copy of itself and returns at once: wait
  # for every program of the prefix to end.
  settle() { "$WINESERVER" -w; }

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
  check "uninstall key written" key_present "$WINEPREFIX" "$keyname"
  check_uninstall_entry "$WINEPREFIX" "$keyname" "$version"
  check_readme_names_programs "$folder"
  check "simulated board for replays installed" test -f "$folder/simulated/TQ560.dll"
  check_record_entries "$folder" "$winfolder" "$menu"
  check_selftest_entry "$folder" "$winfolder" "$menu"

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
  check "uninstall removed the uninstall key" key_absent "$WINEPREFIX" "$keyname"

  # 5. What cannot be done fails, and leaves the suite as it was.
  check_reinstall_while_running "$setup" "$arch" "$folder" "$winfolder"
  check_uninstall_while_running "$arch" "$folder" "$winfolder" "$menu" "$keyname"
  [ "$arch" = x64 ] && check_side_by_side "$setup" "$folder" "$menu" "$version"
  check_without_write_rights "$arch" "$setup" "$keyname"

  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
  echo "installer test ($arch): all checks passed"
}

case "${1:-}" in
  build) [ $# -ge 4 ] && [ $# -le 5 ] || usage; build "${@:2}" ;;
  test) [ $# -eq 4 ] || usage; test_installer "$2" "$3" "$4" ;;
  *) usage ;;
esac
