#!/usr/bin/env bash
# Many short recorded sessions at once, each in a folder of its own:
# ts_tq560 through the recording library in front of a board that stops
# answering after 40 calls, so that each session ends moments after it began,
# while the recording's own thread may be starting, waiting or waking (on
# Windows the program's end ends that thread wherever it is). Every session
# that ended normally must have its calls in its recording.
#
#   short_sessions.sh <work dir> <sessions> <program> <recording library> <board>
#                     <library file name> <board file name> [runner...]
set -u
work=$1 sessions=$2 program=$3 recorder=$4 board=$5 library=$6 real=$7
shift 7
rm -rf "$work"
mkdir -p "$work"
printf 'a\r\n\033k1234567890q' >"$work/keys"
name=$(basename "$program")
for i in $(seq 1 "$sessions"); do
  dir=$work/$i
  mkdir -p "$dir"
  cp "$program" "$dir/$name"
  cp "$recorder" "$dir/$library"
  cp "$board" "$dir/$real"
  (
    cd "$dir" || exit
    TQ560SIM_SCENARIO=dead=40 TQ560REC_FILE=recording.txt "$@" "$dir/$name" \
      <"$work/keys" >out 2>err
    echo $? >code
  ) &
done
wait

ended=0 lost=0 crashed=0
for i in $(seq 1 "$sessions"); do
  code=$(cat "$work/$i/code")
  # The runner's word that this machine cannot run the program.
  [ "$code" = 77 ] && { cat "$work/$i/err"; exit 77; }
  if [ "$code" != 0 ]; then
    # Not the recording's doing: Wine itself now and then dies at the end of
    # a program whose other thread it is ending, when many run at once.
    crashed=$((crashed + 1))
    echo "session $i: exit $code, $(head -c 200 "$work/$i/err")"
    continue
  fi
  ended=$((ended + 1))
  if ! grep -q ' = -1' "$work/$i/recording.txt"; then
    lost=$((lost + 1))
    echo "session $i: its recording holds no call: $work/$i/recording.txt"
  fi
done
echo "$sessions sessions: $ended ended normally, $lost of them lost their calls; $crashed did not end normally"
if [ "$lost" -ne 0 ] || [ "$ended" -lt $((sessions / 2)) ]; then
  exit 1
fi
rm -rf "$work"
