#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test offscreen; then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more under them.
# Last, the readers of outside data (start lists, protocol files, settings
# values, wave headers) are fuzzed for a minute each.
# CHRONALIS_NO_SANITIZE=1 skips the second pass, CHRONALIS_NO_FUZZ=1 the
# fuzzing (for quick local runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/test-packages.txt
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHRONALIS_WERROR=ON
cmake --build build -j "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@")

if [ "${CHRONALIS_NO_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHRONALIS_WERROR=ON -DCHRONALIS_SANITIZE=ON -DCHRONALIS_BUILD_BENCH=OFF
  cmake --build build-sanitize -j "$jobs"
  # Leak reports are left out: Qt's plugins keep caches alive to the end.
  (cd build-sanitize && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs" "$@")
fi

if [ "${CHRONALIS_NO_FUZZ:-0}" != 1 ]; then
  fuzz/run-fuzzers.sh
fi
