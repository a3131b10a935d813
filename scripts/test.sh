#!/usr/bin/env bash
# Sets everything up and runs every test: a normal build, then one with AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$jobs")
scripts/setup.sh build-asan -DSTICKBOX_SANITIZE=ON -DSTICKBOX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
# The parsers of outside input (the downloaded list, the settings file), fuzzed briefly.
fuzz/run.sh 20
