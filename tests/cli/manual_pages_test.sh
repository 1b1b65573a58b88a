#!/usr/bin/env bash
# help2man makes each program's manual page from its --help and --version, as
# the Debian package does: the page's synopsis has a line for each usage line
# of the help, its options name --help and --version, and its footer the
# suite's version. With no desktop: the help needs none.
#   bash manual_pages_test.sh <version> <program>...
set -u
version=$1
shift
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failed=0
fail() { echo "$name: $*"; failed=1; }
for program in "$@"; do
  name=$(basename "$program")
  if ! page=$(help2man --no-info "$program" </dev/null); then
    fail "help2man failed"
    continue
  fi
  usages=$("$program" --help </dev/null | grep -cE '^(Usage|  or): ')
  synopsis=$(printf '%s\n' "$page" | sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' | grep -cx "\.B $name")
  [ "$usages" -ge 1 ] && [ "$synopsis" -eq "$usages" ] ||
    fail "$usages usage lines in the help, $synopsis in the page's synopsis"
  printf '%s\n' "$page" | grep -qx "\.TH $(echo "$name" | tr a-z- A-Z-) \"1\" \".*\" \"TQ560 Suite $version\" \"User Commands\"" ||
    fail "no title line naming TQ560 Suite $version: $(printf '%s\n' "$page" | grep '^\.TH')"
  for part in '^\.SH DESCRIPTION' '^\.SH OPTIONS' '^\\fB\\-\\-help\\fR' '^\\fB\\-\\-version\\fR' '^\.SS "Exit status:"'; do
    printf '%s\n' "$page" | grep -q "$part" || fail "the page has no $part"
  done
done
[ "$failed" -eq 0 ] && echo "manual pages of $# programs made"
exit "$failed"
