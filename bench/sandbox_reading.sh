# Sourced by the share scripts. sandbox_reading BENCH CORE: one 1 s run of BM_SandboxFrame
# on that core, printed as "STEP_US SHARE_PCT", or nothing when the benchmark reported an
# error. The counters print with a k for thousands (a step of 1.3k us under heavy load).
sandbox_reading() {
    local line step share
    line=$(taskset -c "$2" "$1" --benchmark_filter='BM_SandboxFrame$' --benchmark_min_time=1 2>/dev/null |
        grep -o 'game_pct=[0-9.]*k\?.*step_us=[0-9.]*k\?' || true)
    step=$(sed -n 's/.*step_us=\([0-9.]*k\?\).*/\1/p' <<<"$line" | awk '/k$/ { $0 = $0 * 1000 } 1')
    share=$(sed -n 's/.*game_pct=\([0-9.]*\).*/\1/p' <<<"$line")
    if [ -n "$step" ] && [ -n "$share" ]; then echo "$step $share"; fi
}
