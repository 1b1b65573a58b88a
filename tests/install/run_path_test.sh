#!/usr/bin/env bash
# No program, built or installed, may have the loader search a relative
# directory (an empty run path entry is the current directory): a library
# planted in the folder the user starts from would run inside the program.
#   run_path_test.sh <build-dir> <bindir> <suite's library folder>
set -euo pipefail
build="$1" bindir="$2" libdir="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
check_dir() { # dir
  local f entries entry
  for f in "$1"/*; do
    [ -f "$f" ] && head -c 4 "$f" | grep -q $'\x7fELF' || continue
    entries="$(readelf -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')"
    [ -n "$entries" ] || continue
    # Every entry, the empty ones between colons included.
    while IFS= read -r -d: entry; do
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "$f: run path [$entries] has the relative entry '$entry'"; failures=$((failures + 1)) ;;
      esac
    done <<<"$entries:"
  done
}

check_dir "$build/bin"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_dir "$work/prefix/$bindir"
for dir in "$work/prefix/$libdir" "$work/prefix/$libdir"/*/; do check_dir "$dir"; done

# What the user would meet: every library the console program needs planted,
# broken, in the directory it is started from. It must not even notice.
mkdir "$work/planted"
for lib in $(readelf -d "$build/bin/ts_tq560" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
  cp "$build/bin/libtq560.so" "$work/planted/$lib"
done
for program in "$build/bin/ts_tq560" "$work/prefix/$bindir/ts_tq560"; do
  status=0
  out="$(cd "$work/planted" && "$program" </dev/null 2>&1)" || status=$?
  case "$status:$out" in
    "0:Open Device Tq560........Device Num:"*) ;;
    *) echo "$program started beside planted libraries ended with $status:"; echo "$out" | head -3
       failures=$((failures + 1)) ;;
  esac
done

[ "$failures" -eq 0 ]
