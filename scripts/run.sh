#!/usr/bin/env bash
# Installs what is missing, builds Chronalis and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target chronalis -j "$(nproc)"
exec build/src/chronalis "$@"
