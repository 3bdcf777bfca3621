#!/usr/bin/env bash
# Installs what is missing, builds Chronalis and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only the program: the tests and benchmarks need packages of their own
# (scripts/test-packages.txt) that a station does not have.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCHRONALIS_BUILD_TESTS=OFF -DCHRONALIS_BUILD_BENCH=OFF
cmake --build build --target chronalis -j "$(nproc)"
exec build/src/chronalis "$@"
