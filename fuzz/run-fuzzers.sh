#!/usr/bin/env bash
# Builds the fuzzers (start lists, protocol files, settings values, wave
# headers, journal) with clang and runs each for FUZZ_SECONDS
# (30 by default) from the seed corpus in fuzz/corpus. A crash, a hang (10 s
# on one input) or a broken invariant fails the run; the input that did it is
# left in build-fuzz/ (crash-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
out=build-fuzz

CXX=clang++-14 cmake -S fuzz -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "$(nproc)"

run() {
  local name=$1 seeds=$2; shift 2
  # New inputs go to a working copy; the seeds in the repository stay small.
  local corpus=$out/corpus/$name
  mkdir -p "$corpus"
  echo "== $name for ${seconds} s"
  (cd "$out" && UBSAN_OPTIONS=print_stacktrace=1 \
    "./$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 "$@" "corpus/$name" "../fuzz/corpus/$seeds")
}
run fuzz_text_start_list text
run fuzz_dbf_start_list dbf -dict=../fuzz/dbf.dict
run fuzz_journal journal -dict=../fuzz/journal.dict
run fuzz_protocol_file protocol
run fuzz_settings_values settings
run fuzz_wave_header wave
echo "fuzzers ran clean"
