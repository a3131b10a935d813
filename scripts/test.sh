#!/usr/bin/env bash
# Sets everything up and runs every test: the release build, then the one with
# AddressSanitizer and UndefinedBehaviorSanitizer (both with warnings as errors), then a
# short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/setup.sh release -DSTICKBOX_WERROR=ON
ctest --preset release -j "$jobs"
scripts/setup.sh sanitize
ctest --preset sanitize -j "$jobs"
fuzz/run.sh 20
