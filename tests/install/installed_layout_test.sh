#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed console
# program from an unrelated directory: it must find the installed library.
#   installed_layout_test.sh <build-dir> <bindir> <suite's library folder>
# (the last two relative to the prefix, as the build's install rules have them)
set -euo pipefail
build="$1" bindir="$2" libdir="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in "$bindir/ts_tq560" "$bindir/tq560-recording" "$libdir/libtq560.so" \
  "$libdir/recorder/libtq560.so" "$libdir/simulated/libtq560.so" \
  share/icons/hicolor/scalable/apps/tq560-suite.svg; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
# The suite's libraries in a folder of its own, none in the library
# directory itself, where another package's libtq560 would meet them.
[ "$(basename "$libdir")" = tq560-suite ] || { echo "library folder $libdir is not the suite's own"; exit 1; }
stray="$(find "$prefix/$(dirname "$libdir")" -mindepth 1 -maxdepth 1 ! -name tq560-suite)"
[ -z "$stray" ] || { echo "installed beside the suite's library folder: $stray"; exit 1; }
for entry in ORMUX tq560; do
  if [ -e "$prefix/$bindir/$entry" ]; then
    grep -qx "Exec=$prefix/$bindir/$entry" "$prefix/share/applications/$entry.desktop" ||
      { echo "desktop entry of $entry does not start the installed program"; exit 1; }
  fi
done

cd "$prefix"
status=0
out="$("$prefix/$bindir/ts_tq560" </dev/null 2>&1)" || status=$?
if [ "$status" -ne 0 ]; then
  echo "installed ts_tq560 ended with $status:"
  echo "$out" | head -20
  exit 1
fi
case "$out" in
  *"Open Device Tq560........Device Num:"*) ;;
  *) echo "installed ts_tq560 did not open the simulated board:"; echo "$out" | head -5; exit 1 ;;
esac

# The installed tq560-recording finds the recording library and the
# simulated board in recorder/ and simulated/ of the suite's library folder.
out="$("$prefix/$bindir/tq560-recording" record -o "$prefix/recording.txt" "$prefix/$bindir/ts_tq560" </dev/null 2>&1)" ||
  { echo "installed tq560-recording record failed:"; echo "$out" | tail -3; exit 1; }
case "$out" in
  *"the recording is in $prefix/recording.txt") ;;
  *) echo "installed tq560-recording record did not record:"; echo "$out" | tail -3; exit 1 ;;
esac
err="$("$prefix/$bindir/tq560-recording" replay "$prefix/recording.txt" ts_tq560 </dev/null 2>&1 >/dev/null)" ||
  { echo "installed tq560-recording replay failed: $err"; exit 1; }
case "$err" in
  *" calls answered from the recording, 0 not "*) ;;
  *) echo "installed tq560-recording replay did not replay: $err"; exit 1 ;;
esac
