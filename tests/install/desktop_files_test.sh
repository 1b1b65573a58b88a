#!/usr/bin/env bash
# The installed desktop entries pass desktop-file-validate and the AppStream
# metainfo passes appstreamcli validate (offline), and the metainfo launches
# the entries that are installed.
#   desktop_files_test.sh <build-dir>
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
entries=("$prefix"/share/applications/*.desktop)
[ -e "${entries[0]}" ] || { echo "no desktop entry installed"; failures=1; }
for entry in "${entries[@]}"; do
  [ -e "$entry" ] || continue
  out="$(desktop-file-validate "$entry" 2>&1)" || failures=1
  # It reports hints on standard output and still exits 0.
  [ -z "$out" ] || { echo "$out"; failures=1; }
done

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [ ! -e "${metainfo[0]}" ]; then
  echo "no metainfo installed"; failures=1
else
  appstreamcli validate --no-net --explain "${metainfo[@]}" || failures=1
  for launchable in $(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "${metainfo[@]}"); do
    [ -e "$prefix/share/applications/$launchable" ] ||
      { echo "metainfo launches $launchable, which is not installed"; failures=1; }
  done
fi
[ "$failures" -eq 0 ]
