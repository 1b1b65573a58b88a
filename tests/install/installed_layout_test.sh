#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed console
# program from an unrelated directory: it must find the installed library.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/ts_tq560 lib/libtq560.so share/icons/hicolor/scalable/apps/tq560-suite.svg; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
for entry in ORMUX tq560; do
  if [ -e "$prefix/bin/$entry" ]; then
    grep -qx "Exec=$prefix/bin/$entry" "$prefix/share/applications/$entry.desktop" ||
      { echo "desktop entry of $entry does not start the installed program"; exit 1; }
  fi
done

cd "$prefix"
status=0
out="$("$prefix/bin/ts_tq560" </dev/null 2>&1)" || status=$?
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
# simulated board in ../lib/recorder and ../lib/simulated.
out="$("$prefix/bin/tq560-recording" record -o "$prefix/recording.txt" "$prefix/bin/ts_tq560" </dev/null 2>&1)" ||
  { echo "installed tq560-recording record failed:"; echo "$out" | tail -3; exit 1; }
case "$out" in
  *"the recording is in $prefix/recording.txt") ;;
  *) echo "installed tq560-recording record did not record:"; echo "$out" | tail -3; exit 1 ;;
esac
err="$("$prefix/bin/tq560-recording" replay "$prefix/recording.txt" ts_tq560 </dev/null 2>&1 >/dev/null)" ||
  { echo "installed tq560-recording replay failed: $err"; exit 1; }
case "$err" in
  *" calls answered from the recording, 0 not "*) ;;
  *) echo "installed tq560-recording replay did not replay: $err"; exit 1 ;;
esac
