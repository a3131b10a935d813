#!/usr/bin/env bash
# Builds and runs the libFuzzer targets for the outside input of the adverts: the
# downloaded cross-promotion list and the settings file. Compiled straight from the
# parsers' sources with clang (AddressSanitizer and UndefinedBehaviorSanitizer on), apart
# from the CMake build.
#   fuzz/run.sh [seconds per target]    (default 30)
# New inputs the fuzzer finds go to build-fuzz-ads/corpus/; the seeds in fuzz/corpus/ stay
# as they are. A crash leaves its input in build-fuzz-ads/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build-fuzz-ads
cxx=${CXX_FUZZ:-clang++-14}
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
mkdir -p "$out"
"$cxx" "${flags[@]}" fuzz/promo_list_fuzz.cpp src/ads/promo_list.cpp -o "$out/promo_list_fuzz"
"$cxx" "${flags[@]}" fuzz/settings_fuzz.cpp src/platform/settings/settings.cpp -o "$out/settings_fuzz"
for target in promo_list settings; do
    mkdir -p "$out/corpus/$target"
    echo "fuzzing $target for ${seconds} s"
    "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/${target}-" -print_final_stats=1 \
        "$out/corpus/$target" "fuzz/corpus/$target"
done
