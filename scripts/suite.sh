#!/usr/bin/env bash
# Set up, build and then either start the suite against the simulated board
# ("run") or run every test in a normal and a sanitizer build ("test").
# Meant for a fresh Debian 12 machine, run as root (or with sudo at hand).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-uming xvfb xauth
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() { # build <dir> [cmake options...]
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_WERROR=ON "$@"
  cmake --build "$dir" -j "$(nproc)"
}

run_tests() { # run_tests <dir>
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600)
}

start_main_program() {
  local bin="$here/build/bin"
  if [ -x "$bin/ORMUX" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/ORMUX"
  fi
  if [ -x "$bin/ORMUX" ]; then
    echo "No display: starting the console walk-through instead (ORMUX needs a desktop)."
  fi
  exec "$bin/ts_tq560"
}

case "${1:-}" in
  run)
    install_packages
    build build
    start_main_program
    ;;
  test)
    install_packages
    build build
    run_tests build
    build build-asan -DTQ_SANITIZE=ON -DTQ_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests build-asan
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 64
    ;;
esac
