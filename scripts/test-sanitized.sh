#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer (the
# CORVANE_SANITIZE option) in a build folder of its own, and runs all the tests. Any
# sanitizer report, a leak included, ends its program with an error, so the run fails.
#
#   scripts/test-sanitized.sh            # build-asan/, gcc, the window's tests included
#
# SANITIZE_BUILD_DIR chooses the folder; SANITIZE_CXX the compiler (g++ by default; clang++-14 works too);
# SANITIZE_GUI=OFF leaves the Qt window out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-asan}"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="${SANITIZE_CXX:-g++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_GUI="${SANITIZE_GUI:-ON}" -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)"

# Reports are fatal (the build says -fno-sanitize-recover); these make them complete.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
