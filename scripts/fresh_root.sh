#!/usr/bin/env bash
# fresh_root.sh [--add FILE]... [--own-dev] COMMAND...: runs COMMAND, as
# root, from a copy of this tree inside a Debian 12 root made afresh from
# Debian's archive, so that nothing installed by hand on this machine can
# stand in for a missing install step. --add copies a FILE of the tree that
# the copy leaves out (a build's output, such as dist/'s package) to the same
# place in it. --own-dev gives the root a /dev of its own (the usual
# character devices, its own pseudo-terminals and /dev/shm) in place of this
# machine's, for a command that runs other packages' maintainer scripts.
#
# The root sees only /proc, /sys and /dev (with /dev/shm and /dev/pts; not
# with --own-dev) of this machine, and two caches that cannot hide a missing package: apt's
# downloaded packages and the compiler cache. binfmt_misc is the kernel's
# own, so an emulator registered from inside works for the whole machine.
# The root is removed when the command ends, also on failure; TQ_KEEP_ROOT=1
# leaves it (without its mounts) for a look.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
added=()
own_dev=0
while [ $# -gt 0 ]; do
  case "$1" in
    --add) [ $# -ge 2 ] || break; added+=("$2"); shift 2 ;;
    --own-dev) own_dev=1; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--add FILE]... [--own-dev] COMMAND..." >&2; exit 64; }
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh_root.sh: making a root and entering it needs root" >&2
  exit 1
fi

suite="bookworm"
# Debian's archive as this machine reaches it (in either form of apt's
# sources; a root made here has the one-line form), else its usual address.
mirror="$(for sources in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
  [ -e "$sources" ] || continue
  sed -n -e 's/^URIs: *\(http[^ ]*\/debian\)\/*$/\1/p' \
    -e 's/^deb  *\(http[^ ]*\/debian\)\/*  *[a-z]*  *main.*$/\1/p' "$sources"
done | head -n 1)"
mirror="${mirror:-http://deb.debian.org/debian}"
security="${mirror%/debian}/debian-security"

apt_cache=/var/cache/apt/archives
ccache_dir="${CCACHE_DIR:-$HOME/.cache/ccache}"

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "Installing: debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

root="$(mktemp -d /var/tmp/tq560-root.XXXXXX)"
# Its / as a system's: open to every user (tests run programs as nobody).
chmod 755 "$root"
mounted=()

leave() {
  local rc=$? i
  # Innermost first; lazily, in case a test left a process behind in it.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  # Never remove through a mount: the caches and /dev are this machine's.
  if grep -q " $root[/ ]" /proc/self/mounts; then
    echo "fresh_root.sh: $root still has mounts; left in place" >&2
  elif [ -n "${TQ_KEEP_ROOT:-}" ]; then
    echo "fresh_root.sh: the root is left in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$rc"
}
trap leave EXIT
trap 'exit 130' INT TERM

bind() { # bind <host path> <path in the root> [ro]
  mkdir -p "$root$2"
  mount --rbind "$1" "$root$2"
  mount --make-rslave "$root$2"
  [ "${3:-}" = ro ] && mount -o remount,bind,ro "$root$2"
  mounted+=("$root$2")
}

start=$SECONDS
mkdir -p "$apt_cache" "$ccache_dir"
echo "fresh_root.sh: making a Debian 12 root in $root from $mirror"
debootstrap --variant=minbase --cache-dir="$apt_cache" "$suite" "$root" "$mirror" \
  >"$root.log" 2>&1 || { cat "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages stay in the shared cache for the next root.
rm -f "$root/etc/apt/apt.conf.d/docker-clean"
echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/10keep"
echo "fresh_root.sh: root made in $((SECONDS - start)) s"

mount -t proc proc "$root/proc"
mounted+=("$root/proc")
bind /sys /sys
if [ "$own_dev" = 1 ]; then
  mkdir -p "$root/dev"
  mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
  mounted+=("$root/dev")
  while read -r node major minor; do
    mknod -m 666 "$root/dev/$node" c "$major" "$minor"
  done <<<$'null 1 3\nzero 1 5\nfull 1 7\nrandom 1 8\nurandom 1 9\ntty 5 0'
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
else
  bind /dev /dev
fi
bind "$apt_cache" /var/cache/apt/archives
bind "$ccache_dir" /root/.cache/ccache

# The tree as it stands, without what a build left in it (a copy without its
# history, as in a root made here, leaves out .gitignore's folders by name).
mkdir -p "$root/work/tq560"
(cd "$here" && if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
   git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -
 else
   tar --exclude='./build*' --exclude=./dist --exclude=./out -cf - .
 fi) | tar -xf - -C "$root/work/tq560"
for file in "${added[@]}"; do
  mkdir -p "$root/work/tq560/$(dirname "$file")"
  cp "$here/$file" "$root/work/tq560/$file"
done

# Only what the command is told on purpose: a clean environment.
passed=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 CCACHE_DIR=/root/.cache/ccache TERM=dumb)
for name in $(compgen -e); do
  [[ "$name" == TQ_* ]] && passed+=("$name=${!name}")
done
quoted="$(printf ' %q' "$@")"
chroot "$root" /usr/bin/env -i "${passed[@]}" bash -c "cd /work/tq560 &&$quoted"
