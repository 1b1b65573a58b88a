#!/usr/bin/env bash
# The Debian package as a user meets it, in a root of its own that has
# nothing of the suite (scripts/fresh_root.sh): apt installs it with what it
# depends on, its programs work from the install, and purging it leaves the
# root as it was before it was installed (what the dependencies brought stays,
# as apt leaves it; so the comparison is of a second install and purge).
#   package_test.sh <package>     (as root, from the top of the tree)
set -euo pipefail
deb="$(realpath "$1")"
fixtures="$PWD/tests/console/fixtures"
work="$(mktemp -d)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=900 "$@"; }

# What the test itself needs (an X server and its helpers), before the root's
# file list is taken.
apt update >/dev/null
apt install --no-install-recommends xvfb xauth xdotool x11-utils >"$work/apt-tools.log" ||
  { cat "$work/apt-tools.log"; exit 1; }

# Every path in the root but the kernel's, the test's own and the caches
# shared with the machine; apt's and dpkg's own books change by design.
files() {
  find / \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /var/tmp \
    -o -path /work -o -path "$work" -o -path /root/.cache -o -path /var/cache \
    -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort
}
dpkg-query -W -f '${Package}\n' | sort >"$work/packages-before"

echo "== apt-get install $(basename "$deb")"
apt install "$deb" >"$work/apt-install.log" || { cat "$work/apt-install.log"; exit 1; }
dpkg-query -W -f '${Package}\n' | sort >"$work/packages-after"
brought="$(comm -13 "$work/packages-before" "$work/packages-after" | grep -vx tq560-suite || true)"
echo "brought in: $(echo "$brought" | wc -l) packages"
grep -qx libqt6widgets6 <<<"$brought" || fail "the Qt 6 runtime (libqt6widgets6) was not brought in"
if grep -- '-dev$' <<<"$brought"; then fail "a development package was brought in"; fi
dpkg -L tq560-suite >"$work/package-files"

# As a user: not root, from a folder of the user's own.
user="$work/user"
mkdir -p "$user"
chown nobody:nogroup "$user"
# as_user_exec becomes the program (its process id is the program's).
as_user_exec() { cd "$user" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$user" PATH=/usr/bin:/bin "$@"; }
as_user() { (as_user_exec "$@"); }
# The keys of the build's transcript test: one more scan pass for each of a,
# CR and LF, Esc, k, ten output levels and q.
keys="$work/keys"
printf 'a\r\n\033k1234567890q' >"$keys"
expected="$fixtures/sim_scanfail_nosignal_keys.out"

echo "== ts_tq560, scripted on the simulated board"
status=0
as_user env TQ560SIM_SCENARIO=scanfail,nosignal ts_tq560 <"$keys" >"$work/transcript" \
  2>"$work/transcript.err" || status=$?
[ "$status" -eq 0 ] || fail "ts_tq560 ended with $status: $(cat "$work/transcript.err")"
cmp "$work/transcript" "$expected" || fail "ts_tq560's transcript differs from the build's ($expected)"
[ ! -s "$work/transcript.err" ] || fail "ts_tq560 wrote on standard error: $(cat "$work/transcript.err")"

echo "== tq560-recording record and replay"
recording="$user/ts_tq560 session.txt"
status=0
as_user env TQ560SIM_SCENARIO=scanfail,nosignal tq560-recording record -o "$recording" ts_tq560 \
  <"$keys" >"$work/recorded" 2>"$work/recorded.err" || status=$?
[ "$status" -eq 0 ] || fail "tq560-recording record ended with $status: $(cat "$work/recorded.err")"
[ "$(tail -n 1 "$work/recorded")" = "the recording is in $recording" ] ||
  fail "record did not say where the recording is: $(tail -n 1 "$work/recorded")"
head -n -1 "$work/recorded" | cmp - "$expected" || fail "the recorded run's transcript differs from the build's"
status=0
as_user tq560-recording replay "$recording" ts_tq560 <"$keys" >"$work/replayed" \
  2>"$work/replayed.err" || status=$?
[ "$status" -eq 0 ] || fail "tq560-recording replay ended with $status: $(cat "$work/replayed.err")"
cmp "$work/replayed" "$expected" || fail "the replayed run's transcript differs from the build's"
grep -q " calls answered from the recording, 0 not " "$work/replayed.err" ||
  fail "the replay did not answer every call from the recording: $(cat "$work/replayed.err")"

echo "== tq560-selftest on the simulated board"
status=0
as_user tq560-selftest --report "$user/selftest.html" >"$work/selftest" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "tq560-selftest ended with $status: $(tail -n 5 "$work/selftest")"
[ -s "$user/selftest.html" ] || fail "tq560-selftest wrote no report"

echo "== ORMUX under Xvfb, until its first window shows"
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 number <"$work/display" || fail "Xvfb did not start"
export DISPLAY=":$number"
for program in ORMUX tq560; do
  as_user_exec env DISPLAY="$DISPLAY" "$program" >"$work/$program.out" 2>&1 &
  pid=$!
  if window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" &&
    [ -n "$window" ]; then
    echo "$program shows its window $window \"$(xdotool getwindowname "$window")\""
  else
    fail "$program showed no window within 60 s: $(cat "$work/$program.out")"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
unset DISPLAY

echo "== the manual pages"
for program in ORMUX tq560 ts_tq560 tq560-recording tq560-selftest; do
  page="/usr/share/man/man1/$program.1.gz"
  [ -e "$page" ] || { fail "no manual page $page"; continue; }
  zcat "$page" | grep -q "^\.SH NAME" || fail "$page has no NAME section"
done
for command in summary diff timeline trim report csv record replay; do
  zcat /usr/share/man/man1/tq560-recording.1.gz | grep -q "$command" ||
    fail "tq560-recording's manual page does not name its command $command"
done

echo "== apt-get purge tq560-suite, and once more install and purge"
apt purge tq560-suite >"$work/apt-purge.log" || { cat "$work/apt-purge.log"; exit 1; }
while IFS= read -r path; do
  [ -e "$path" ] && [ ! -d "$path" ] && fail "left behind by the purge: $path"
done <"$work/package-files"
files >"$work/before"
apt install "$deb" >>"$work/apt-install.log" || { cat "$work/apt-install.log"; exit 1; }
files >"$work/installed"
[ "$(comm -13 "$work/before" "$work/installed" | wc -l)" -gt 10 ] || fail "the second install added no files"
apt purge tq560-suite >>"$work/apt-purge.log" || { cat "$work/apt-purge.log"; exit 1; }
files >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/difference"; then
  fail "the root's files after the purge differ from before the install:"
  head -n 40 "$work/difference"
fi

[ "$failures" -eq 0 ] && echo "package test: passed" || echo "package test: $failures failed"
[ "$failures" -eq 0 ]
