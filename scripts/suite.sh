#!/usr/bin/env bash
# Set up, build and then either start the suite against the simulated board
# ("run"), run every test in a normal and a sanitizer build and in both
# Windows builds under Wine ("test"), or package the Windows programs
# ("windows"). Meant for a fresh Debian 12 machine, run as root (or with sudo
# at hand).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# Warnings are errors in every build the suite makes, also in those it runs
# from the README's own commands (the build's option takes its default from
# this variable).
export TQ_WERROR=ON

# Every external command that the scripts and the tests run, with the Debian
# package that provides it. The install step installs these packages and then
# checks that each command resolves. CI runs everything in a fresh Debian root
# (scripts/fresh_root.sh), where a command without a line here is missing.
commands=(
  # command                     package
  cmake                         cmake
  ctest                         cmake
  ninja                         ninja-build
  pkg-config                    pkg-config
  g++                           g++
  nm                            binutils
  readelf                       binutils
  ccache                        ccache
  i686-w64-mingw32-g++-posix    g++-mingw-w64-i686
  x86_64-w64-mingw32-g++-posix  g++-mingw-w64-x86-64
  i686-w64-mingw32-windres      binutils-mingw-w64-i686
  x86_64-w64-mingw32-windres    binutils-mingw-w64-x86-64
  x86_64-w64-mingw32-objdump    binutils-mingw-w64-x86-64
  /usr/lib/wine/wine64          wine64
  /usr/lib/wine/wineserver64    wine64
  /usr/lib/wine/wine            wine32:i386
  makensis                      nsis
  qemu-i386                     qemu-user
  Xvfb                          xvfb
  xauth                         xauth
  xdotool                       xdotool
  xdpyinfo                      x11-utils
  desktop-file-validate         desktop-file-utils
  appstreamcli                  appstream
  help2man                      help2man
  python3                       python3
  chromium                      chromium
  setpriv                       util-linux
  taskset                       util-linux
  mountpoint                    util-linux
  mount                         mount
  umount                        mount
  debootstrap                   debootstrap
  dpkg-buildpackage             dpkg-dev
  dh                            debhelper
  lintian                       lintian
  git                           git
  clang-format                  clang-format
)
# Libraries, headers and fonts: packages that bring no command of their own.
libraries=(
  build-essential qt6-base-dev
  libgtest-dev libbenchmark-dev googletest
  fonts-arphic-uming libxcb1-dev libx11-6
  g++-multilib
  libcli11-dev libtomlplusplus-dev python3-junitparser
)

packages=("${libraries[@]}")
for ((i = 0; i < ${#commands[@]}; i += 2)); do
  [[ " ${packages[*]} " == *" ${commands[i + 1]} "* ]] || packages+=("${commands[i + 1]}")
done

install_packages() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # wine32 comes from the i386 architecture.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Every command of the table must now resolve; say which does not.
check_commands() {
  local unresolved=0
  for ((i = 0; i < ${#commands[@]}; i += 2)); do
    if ! command -v "${commands[i]}" >/dev/null 2>&1; then
      echo "suite.sh: '${commands[i]}' (package ${commands[i + 1]}) is not on this machine after the install step" >&2
      unresolved=1
    fi
  done
  return "$unresolved"
}

build() { # build <dir> [cmake options...]
  local dir="$1"; shift
  # ccache keeps its cache between runs, so a second test run rebuilds little.
  CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1 \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_WERROR=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
  CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1 cmake --build "$dir" -j "$(nproc)"
}

# The sources as .clang-format lays them out; names each file that differs.
check_format() {
  find platform cli device sim recording ui panel demo console selftest tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
}

run_tests() { # run_tests <dir>
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600)
}

# The Windows builds: cross-built with MinGW-w64, their tests run under Wine
# (silent, with a Wine prefix of each build's own; see cmake/wine-run.sh.in).
windows_archs=(x86 x64)
windows_dir() { [ "$1" = x86 ] && echo build-win32 || echo build-win64; }
windows_toolchain() {
  [ "$1" = x86 ] && echo cmake/toolchains/mingw-w64-i686.cmake || echo cmake/toolchains/mingw-w64-x86_64.cmake
}

build_windows() { # build_windows <arch>
  build "$(windows_dir "$1")" -DCMAKE_TOOLCHAIN_FILE="$(windows_toolchain "$1")"
}

# A kernel without IA-32 emulation cannot start 32-bit Wine. There, for the
# x86 tests' run only, an entry of binfmt_misc of our own hands i386 programs
# to qemu-i386; it is removed again when the run ends, also on failure.
i386_entry=tq560-suite-i386
binfmt=/proc/sys/fs/binfmt_misc
binfmt_mounted_here=0
starts_32bit_wine() { /usr/lib/wine/wine --version >/dev/null 2>&1; }
# TQ_X86_EMULATE=1 treats this machine as one that cannot run 32-bit programs:
# the emulator's entry comes before the kernel's own loader, so the x86 tests
# take the emulated way even here.
runs_32bit() { [ -z "${TQ_X86_EMULATE:-}" ] && starts_32bit_wine; }

register_i386_emulator() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
  if [ ! -e "$binfmt/register" ]; then
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || return 1
    binfmt_mounted_here=1
  fi
  # Left over from a run that was killed.
  [ -e "$binfmt/$i386_entry" ] && { echo -1 | "${sudo[@]}" tee "$binfmt/$i386_entry" >/dev/null; }
  # ELF, 32-bit, little-endian, an executable or a shared object, machine i386.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf ':%s:M::%s:%s:%s:F' "$i386_entry" "$magic" "$mask" "$(command -v qemu-i386)" |
    "${sudo[@]}" tee "$binfmt/register" >/dev/null 2>&1 || return 1
  starts_32bit_wine
}

unregister_i386_emulator() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
  if [ -e "$binfmt/$i386_entry" ]; then
    echo -1 | "${sudo[@]}" tee "$binfmt/$i386_entry" >/dev/null || true
  fi
  if [ "$binfmt_mounted_here" = 1 ]; then
    "${sudo[@]}" umount "$binfmt" || true
    binfmt_mounted_here=0
  fi
}

test_windows() { # test_windows <arch> [ctest options]
  local dir
  dir="$(windows_dir "$1")"
  if [ "$1" = x64 ] || runs_32bit; then
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600 "${@:2}")
    return
  fi
  # Without 32-bit programs the tests that need no 32-bit Wine run as
  # anywhere (the others are skipped), and the few chosen to run under an
  # emulator (label x86-emulated) run there.
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE x86-emulated "${@:2}") || rc=$?
  echo "NOTE: this machine cannot run 32-bit programs (a kernel without ia32 emulation): the"
  echo "      x86 build's programs run under Wine only in the x86-emulated set below; the rest"
  echo "      are listed as skipped above."
  test_x86_emulated || rc=$?
  return "$rc"
}

# The x86 tests labelled x86-emulated, under qemu-i386 where the kernel cannot
# run 32-bit programs itself (or TQ_X86_EMULATE is set); the x86 build must
# exist. Options are passed on to ctest (-R recorder: only those).
test_x86_emulated() {
  local dir
  dir="$(windows_dir x86)"
  if runs_32bit; then
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --timeout 600 -L x86-emulated)
    return
  fi
  trap unregister_i386_emulator EXIT
  if ! register_i386_emulator; then
    unregister_i386_emulator
    trap - EXIT
    echo "NOTE: qemu-i386 could not be registered for 32-bit programs (binfmt_misc needs root):"
    echo "      the x86 build's programs are not run under Wine; CTest lists them as skipped."
    (cd "$dir" && ctest --output-on-failure --timeout 600 -L x86-emulated)
    return
  fi
  echo "NOTE: the x86 tests labelled x86-emulated run under qemu-i386 (binfmt_misc entry"
  echo "      $i386_entry, removed afterwards), in a 64-bit Wine prefix (WoW64) whose own"
  echo "      processes are native."
  local start=$SECONDS rc=0
  (cd "$dir" && TQ_WINE_PREFIX_ARCH=win64 TQ_X86_EMULATED=qemu-i386 \
    ctest --output-on-failure -j "$(nproc)" --timeout 1200 -L x86-emulated "$@") || rc=$?
  # Nothing of the emulated prefixes may outlive the entry.
  WINEPREFIX="$here/$dir/wineprefix-win64" /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  unregister_i386_emulator
  trap - EXIT
  echo "x86 tests under qemu-i386: $((SECONDS - start)) s"
  return "$rc"
}

# dist/tq560-suite-windows-<arch>.zip: what the build installs (every
# Windows program, the simulated TQ560.dll beside them, a README.txt).
package_windows() { # package_windows <arch>
  local name="tq560-suite-windows-$1"
  local stage="dist/stage/$name"
  rm -rf "$stage" "dist/$name.zip"
  cmake --install "$(windows_dir "$1")" --prefix "$stage" --strip
  (cd dist/stage && cmake -E tar cf "../$name.zip" --format=zip "$name")
  echo "dist/$name.zip:"
  (cd dist/stage && find "$name" -type f | sort | sed 's/^/  /')
}

# The tree as it stands, without what a build left in it (a copy without its
# history, as in the fresh root, leaves out .gitignore's folders by name).
copy_tree() { # copy_tree <destination>
  mkdir -p "$1"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -
  else
    tar --exclude='./build*' --exclude=./dist --exclude=./out -cf - .
  fi | tar -xf - -C "$1"
}

# dist/tq560-suite_<version>_<arch>.deb, built by dpkg-buildpackage from a
# copy of the tree in build-deb (debian/ at its root), then checked by lintian.
deb_file() {
  local version
  version="$(sed -n 's/^project([^ ]* VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)"
  echo "dist/tq560-suite_${version}_$(dpkg --print-architecture).deb"
}
package_deb() {
  local deb source
  deb="$(deb_file)"
  source="build-deb/tq560-suite"
  rm -rf build-deb "$deb"
  copy_tree "$source"
  echo "Building $deb (log: build-deb/build.log)"
  (cd "$source" && CCACHE_BASEDIR="$here/$source" CCACHE_NOHASHDIR=1 \
    CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache \
    DEB_BUILD_OPTIONS="parallel=$(nproc) noautodbgsym" dpkg-buildpackage -b -us -uc) \
    >build-deb/build.log 2>&1 || { tail -n 60 build-deb/build.log; return 1; }
  grep -A 3 '^CMake Warning at' build-deb/build.log || true
  mkdir -p dist
  cp "build-deb/$(basename "$deb")" "$deb"
  echo "lintian $deb:"
  lintian --display-info --fail-on error "$deb" | tee "build-deb/lintian.txt"
  echo "$deb:"
  dpkg-deb --contents "$deb" | sed 's/^/  /'
}

# The package as a user meets it: installed, used and purged in a Debian root
# of its own, never on this machine (tests/package/package_test.sh).
test_package() {
  local deb sudo=() start=$SECONDS
  deb="$(deb_file)"
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" bash scripts/fresh_root.sh --add "$deb" --own-dev bash tests/package/package_test.sh "$deb"
  echo "package test in a root of its own: $((SECONDS - start)) s"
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
    install_packages && check_commands
    build build
    start_main_program
    ;;
  test)
    install_packages && check_commands
    check_format
    build build
    run_tests build
    build build-asan -DTQ_SANITIZE=ON -DTQ_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests build-asan
    package_deb
    test_package
    for arch in "${windows_archs[@]}"; do
      build_windows "$arch"
      # The installers' tests run below, on the installers that the README's
      # suite.sh windows makes.
      test_windows "$arch" -E '^installer\.'
    done
    # Every command README.md shows, run as a user runs it (tests/README.md).
    python3 tests/readme/readme_commands.py
    ;;
  windows)
    install_packages && check_commands
    for arch in "${windows_archs[@]}"; do
      build_windows "$arch"
      package_windows "$arch"
      bash scripts/windows_installer.sh build "$arch" "dist/stage/tq560-suite-windows-$arch" \
        "$(cat "$(windows_dir "$arch")/tq560-version.txt")"
    done
    rm -rf dist/stage
    ;;
  deb)
    install_packages && check_commands
    package_deb
    ;;
  test-x86-emulated)
    install_packages && check_commands
    build_windows x86
    test_x86_emulated "${@:2}"
    ;;
  *)
    echo "usage: $0 run|test|windows|deb|test-x86-emulated [ctest options]" >&2
    exit 64
    ;;
esac
