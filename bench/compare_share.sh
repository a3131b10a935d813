#!/usr/bin/env bash
# Two builds of the benchmark compared by the busy sandbox's game layer share, on a machine
# that others share. Their load moves the share by more than most changes do (see
# quiet_share.sh), so the builds run in turn, a second each on one core, and only
# neighbouring runs whose steps are within 5 % of each other are compared: each such pair
# saw about the same load. Prints every run, then the median of AFTER's share less
# BEFORE's over those pairs and in how many AFTER was lower.
#
#   bench/compare_share.sh BEFORE AFTER [PAIRS] [CORE]   (defaults: 20 pairs, the last core)
#
# BEFORE and AFTER are stickbox_bench binaries (copy one aside before rebuilding). Nothing
# else should run on the machine meanwhile.
set -euo pipefail
source "$(dirname "$0")/sandbox_reading.sh"
[ $# -ge 2 ] || { sed -n '2,12p' "$0" >&2; exit 1; }
before=$1 after=$2 pairs=${3:-20}
core=${4:-$(($(nproc) - 1))}
for b in "$before" "$after"; do [ -x "$b" ] || { echo "no benchmark binary $b" >&2; exit 1; }; done
taskset -c "$core" true 2>/dev/null || { echo "no core $core on this machine (it has $(nproc))" >&2; exit 1; }

readings=$(mktemp)
trap 'rm -f "$readings"' EXIT
for ((i = 1; i <= pairs; i++)); do
    for which in before after; do
        bench=$before
        [ "$which" = after ] && bench=$after
        reading=$(sandbox_reading "$bench" "$core")
        if [ -z "$reading" ]; then
            echo "pair $i, $which: no reading (the benchmark reported an error)"
            continue
        fi
        read -r step share <<<"$reading"
        printf 'pair %2d, %-6s: step %7.1f us, game layer %5.2f %%\n' "$i" "$which" "$step" "$share"
        echo "$which $step $share" >>"$readings"
    done
done

awk '
    # Neighbouring runs of the two builds, either order, with steps within 5 %.
    NR > 1 && $1 != last && ($2 - lastStep) ^ 2 < (0.05 * lastStep) ^ 2 {
        d[++n] = $1 == "after" ? $3 - lastShare : lastShare - $3
        lower += d[n] < 0
    }
    { last = $1; lastStep = $2; lastShare = $3 }
    END {
        if (!n) { print "no neighbouring runs with steps within 5 % of each other"; exit 1 }
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && d[j - 1] > d[j]; j--) { t = d[j]; d[j] = d[j - 1]; d[j - 1] = t }
        m = n % 2 ? d[(n + 1) / 2] : (d[n / 2] + d[n / 2 + 1]) / 2
        printf "%d matched pairs: after less before, median %+.2f points; after lower in %d\n", n, m, lower
    }' "$readings"
