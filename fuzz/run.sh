#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them for a while.
#   fuzz/run.sh [seconds per target]    (default 30)
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/; the seeds in
# fuzz/corpus/ stay as they are. A crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz > /dev/null
targets=$(sed -n 's/^sb_fuzzer(\([a-z_]*\).*/\1/p' fuzz/CMakeLists.txt)
cmake --build --preset fuzz --target $(printf '%s_fuzz ' $targets)
for target in $targets; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
    echo "fuzzing $target for ${seconds} s"
    "build-fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/${target}-" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
