#!/usr/bin/env bash
# Zorvik's set-up: installs what is missing on a Debian 12 machine, builds,
# and then either starts the game or runs the whole test suite.
#
#   bash setup.sh run [game options]   install, build in Release, start the game
#   bash setup.sh test                 install, build, run every test (non-zero on failure)
#   bash setup.sh package              install, build the Debian package into build-package/
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libminizip-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libenet-dev iproute2 nftables vde-switch vde-wirefilter
  libmodplug-dev xvfb xauth imagemagick sox libsox-fmt-all openmpt123 xmp unzip
  dpkg-dev desktop-file-utils appstream lintian man-db groff
  clang libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)
mode=${1:-run}
shift || true
install_missing
case "$mode" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF
    cmake --build build -j"$jobs" --target zorvik
    exec ./build/zorvik "$@"
    ;;
  test)
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=ON
    cmake --build build-test -j"$jobs"
    ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 900
    # The same suite once more with the address and undefined-behaviour sanitizers.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_TESTS=ON -DZORVIK_SANITIZE=ON
    cmake --build build-sanitize -j"$jobs"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 1800
    # The fuzz targets, 20 seconds each, in a clang build of their own.
    if command -v clang++ >/dev/null 2>&1; then
      cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_TESTS=OFF -DZORVIK_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
      cmake --build build-fuzz -j"$jobs" --target zorvik_fuzz_targets
      ctest --test-dir build-fuzz --output-on-failure -j"$jobs" --timeout 300
    else
      echo "clang is not installed: the fuzz targets are skipped"
    fi
    ;;
  package)
    # Built with Debian's hardening flags (CMake reads CFLAGS, CXXFLAGS and
    # LDFLAGS, but not CPPFLAGS, so those join the compiler flags).
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" \
      cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZORVIK_TESTS=OFF
    cmake --build build-package -j"$jobs"
    (cd build-package && cpack -G DEB)
    ;;
  *)
    echo "usage: bash setup.sh run [game options] | bash setup.sh test | bash setup.sh package" >&2
    exit 2
    ;;
esac
