#!/usr/bin/env bash
# test.sh: installs what is missing, then builds and runs every test twice: in a normal
# build (build/) and in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/); then builds the fuzz targets with clang (build-fuzz/) and runs each for a
# bounded time. Warnings are errors in all three builds.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kalvedo_install "${KALVEDO_BUILD_PACKAGES[@]}" "${KALVEDO_TEST_PACKAGES[@]}"
jobs="$(nproc)"

run_build() {  # name, directory, cmake arguments...
  local name="$1" dir="$2"; shift 2
  echo "== $name: configure $dir"
  cmake -S . -B "$dir" -DKALVEDO_WERROR=ON "$@" > /dev/null
  echo "== $name: build"
  cmake --build "$dir" --parallel "$jobs"
  echo "== $name: test"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 600
}

run_build "normal build" build -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  run_build "sanitizer build" build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEDO_SANITIZE=ON -DKALVEDO_BENCH=OFF
CC=clang CXX=clang++ run_build "fuzz build" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEDO_FUZZ=ON
echo "== all tests passed"
