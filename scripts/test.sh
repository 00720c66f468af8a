#!/usr/bin/env bash
# test.sh: installs what is missing, fetches CGAL 6's headers for the weighted cross-check
# (fetch_cgal6.sh, into build/cgal6; without the network that one test reports itself
# skipped), then builds and runs every test twice: in a normal build (build/) and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), with the Debian package
# made and checked after the normal build (package_check.sh); then runs the tests labelled
# `threads` (solves and model builds on several threads at once) in a build with
# ThreadSanitizer and without the designer (build-tsan/); then builds the fuzz targets with
# clang (build-fuzz/) and runs each for a bounded time. Warnings are errors in every build. In
# the AddressSanitizer build a failed test is tried up to five times: LeakSanitizer's thread
# scan has been seen to crash at random on some machines after a window test passed; a real
# fault fails every try (two crashes in a row have been seen on a loaded machine).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
kalvedo_install "${KALVEDO_BUILD_PACKAGES[@]}" "${KALVEDO_TEST_PACKAGES[@]}" "${KALVEDO_PACKAGE_PACKAGES[@]}"
jobs="${KALVEDO_JOBS:-$(nproc)}"
passed=0
failed=0

# CGAL 6's headers, fetched once for every build that compiles the weighted cross-check. A
# failed fetch leaves its one-line reason beside them, which the test reports when it skips.
cgal6="$PWD/build/cgal6"
mkdir -p "$cgal6"
echo "== CGAL 6 headers for the weighted cross-check: $cgal6"
if bash scripts/fetch_cgal6.sh "$cgal6" 2> "$cgal6/fetch-failed"; then
  rm -f "$cgal6/fetch-failed"
else
  echo "== CGAL 6 headers not fetched: $(cat "$cgal6/fetch-failed")"
fi

# BUILD_TARGETS, when set, names the only targets to build; CTEST_EXTRA adds ctest options.
run_build() {  # name, directory, cmake arguments...
  local name="$1" dir="$2"; shift 2
  echo "== $name: configure $dir"
  cmake -S . -B "$dir" -DKALVEDO_WERROR=ON "$@" > /dev/null
  echo "== $name: build"
  # shellcheck disable=SC2086
  cmake --build "$dir" --parallel "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
  echo "== $name: test"
  local log="$dir/ctest-summary.log" status=0
  # shellcheck disable=SC2086
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 900 ${CTEST_EXTRA:-} 2>&1 | tee "$log" || status=1
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local line total bad
  line="$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)"
  if [ -n "$line" ]; then
    total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")"
    bad="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  if [ "$status" -ne 0 ]; then
    echo "== $name: FAILED"
    echo "tests: $passed passed, $failed failed"
    exit 1
  fi
}

run_build "normal build" build -DCMAKE_BUILD_TYPE=Release -DKALVEDO_CGAL6_DIR="$cgal6"
echo "== package: build and check the Debian package"
bash scripts/package_check.sh
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
CTEST_EXTRA="--repeat until-pass:5" \
  run_build "sanitizer build" build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEDO_SANITIZE=ON -DKALVEDO_BENCH=OFF \
            -DKALVEDO_CGAL6_DIR="$cgal6"
# The programs that hold the `threads` tests, and those tests alone.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
BUILD_TARGETS="test_threads test_solver test_model" \
CTEST_EXTRA="-L threads" \
  run_build "thread sanitizer build" build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEDO_TSAN=ON -DKALVEDO_DESIGNER=OFF -DKALVEDO_BENCH=OFF
CC=clang CXX=clang++ run_build "fuzz build" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVEDO_FUZZ=ON
echo "== all builds passed"
echo "tests: $passed passed, $failed failed"
