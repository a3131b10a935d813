#!/usr/bin/env bash
# The busy sandbox's game layer as a share of the physics step, read by the clock on a
# machine that others share.
#
# Other tenants' load slows the step and, more, the game layer, which reads blocks from
# all over memory: the core's caches are what the tenants take. One run says little. This
# runs BM_SandboxFrame RUNS times for a second each on one core, prints every run, and
# then the share's median for the runs in each 20 us band of the step's time. A faster or
# slower clock moves a run between bands and leaves the share as it was; contention for
# the core's caches raises the share, mostly together with the step, so the quickest
# bands are most often the quietest runs. The band alone does not prove a run quiet: two
# series half an hour apart read 4.81 % and 5.53 % in the same band.
#
#   bench/quiet_share.sh [RUNS] [CORE]      (defaults: 40 runs, the machine's last core)
#
# Build first: scripts/setup.sh release. Nothing else should run on the machine meanwhile.
set -euo pipefail
source "$(dirname "$0")/sandbox_reading.sh"
runs=${1:-40}
core=${2:-$(($(nproc) - 1))}
bench=${BENCH:-build/stickbox_bench}
[ -x "$bench" ] || { echo "no $bench: build first (scripts/setup.sh release)" >&2; exit 1; }
taskset -c "$core" true 2>/dev/null || { echo "no core $core on this machine (it has $(nproc))" >&2; exit 1; }

readings=$(mktemp)
trap 'rm -f "$readings"' EXIT
for ((i = 1; i <= runs; i++)); do
    reading=$(sandbox_reading "$bench" "$core")
    if [ -z "$reading" ]; then
        echo "run $i: no reading (the benchmark reported an error)"
        continue
    fi
    read -r step share <<<"$reading"
    printf 'run %2d: step %7.1f us, game layer %5.2f %%\n' "$i" "$step" "$share"
    echo "$step $share" >>"$readings"
done

[ -s "$readings" ] || { echo "no readings"; exit 1; }
sort -n "$readings" | awk '
    function report(   i, j, t) {
        for (i = 2; i <= n; i++)  # the shares of the band in order, for its median
            for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "step %4d-%4d us: %3d runs, game layer median %.2f %% (%.2f-%.2f)\n", band, band + 20, n, m, v[1], v[n]
    }
    { b = int($1 / 20) * 20 }
    NR > 1 && b != band { report(); n = 0 }
    { band = b; v[++n] = $2 }
    END { report() }'
