#!/usr/bin/env bash
# tq560-recording record onto a file system that fills during the session (a
# 4 KiB tmpfs mounted here; Wine reaches it through its Z: drive, so the
# Windows builds meet a real full disk too). The recording library says once
# that the recording stopped, at which call and why; the file keeps its whole
# lines and reads without a word; the tool's last line says the recording is
# incomplete and it exits 3; the program's transcript is that of a session
# recorded onto a roomy disk, noise aside (every call still went to the
# board). Needs root
# to mount: otherwise exit 77 (skipped).
#
#   full_disk.sh <work dir> <tq560-recording> <ts_tq560> [runner...]
set -u
work=$1 tool=$2 program=$3
shift 3
if [ "$(id -u)" != 0 ]; then
  echo "skipped: not root, cannot mount a small file system"
  exit 77
fi
small=$work/small
if mountpoint -q "$small" 2>/dev/null; then umount "$small"; fi
rm -rf "$work"
mkdir -p "$small"
if ! mount -t tmpfs -o size=4k tq560-full-disk "$small"; then
  echo "skipped: cannot mount a tmpfs here"
  exit 77
fi
trap 'umount "$small"' EXIT
cd "$work" || exit 1
printf 'a\r\n\033k1234567890q' >keys
name=$(basename "$program" .exe)

"$@" "$tool" record -o "$small/r.txt" "$program" <keys >out 2>err
code=$?
[ "$code" = 77 ] && { cat err; exit 77; }
"$@" "$tool" record -o "$work/roomy.txt" "$program" <keys >roomy.out 2>roomy.err
tr -d '\r' <out >out.lf
tr -d '\r' <err >err.lf
tr -d '\r' <roomy.out >roomy.lf

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$code" = 3 ] || fail "exit $code, expected 3"
[ "$(wc -l <err.lf)" = 1 ] || fail "not one line on standard error: $(cat err.lf)"
said=$(cat err.lf)
pattern="^$name: the recording stopped at call ([0-9]+), (TQ560_[A-Za-z_]+\([^)]*\) = -?[0-9]+|a repeat of the call before it) at [0-9]+\.[0-9]{9}: cannot write .*r\.txt \((.+)\); the file holds the calls before it, each line whole; the calls go on unrecorded$"
if [[ $said =~ $pattern ]]; then
  lost=${BASH_REMATCH[1]} why=${BASH_REMATCH[3]}
else
  fail "standard error: '$said'"
  lost=0 why=
fi
told=$(tail -n 1 out.lf)
kept=$((lost - 1))
pattern="^the recording in .*r\.txt is incomplete: it holds this session's first $kept calls, up to [0-9]+\.[0-9]{9}; then it could not be written \(.+\)$"
[[ $told =~ $pattern ]] || fail "last line: '$told' (expected $kept calls)"
[ -n "$why" ] && [[ $told == *"($why)" ]] || fail "the tool's reason is not the library's ('$why'): '$told'"
# The simulated board's readings carry noise: the texts without their digits
# and the blanks that align them.
head -n -1 out.lf | tr -d '0-9 ' >program.lf
head -n -1 roomy.lf | tr -d '0-9 ' >roomy_program.lf
cmp -s program.lf roomy_program.lf || fail "the transcript differs from a roomy session's: $work/program.lf"

size=$(stat -c %s "$small/r.txt")
[ "$size" -le 4096 ] || fail "the file has $size bytes"
[ "$(tail -c 1 "$small/r.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "the file does not end in a line end"
# Relative: under Wine the tool would take a path that starts with / for an
# option of Windows' kind.
"$@" "$tool" summary small/r.txt >summary 2>summary.err
summary_code=$?
[ "$summary_code" = 0 ] && [ ! -s summary.err ] || fail "summary: exit $summary_code, $(cat summary.err)"
grep -q "^calls: $kept, " summary || fail "the summary does not count $kept calls: $(grep '^calls' summary)"

if [ "$failures" -ne 0 ]; then
  echo "standard error: $said"
  echo "last line: $told"
  exit 1
fi
echo "stopped at call $lost ($why); $size bytes kept, each line whole"
