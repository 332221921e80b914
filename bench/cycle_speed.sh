#!/bin/bash
# The desktop's fastest speed through a whole cycle of the traces: the real
# program under Xvfb with a lesson's run (every option on), sped up to the
# fastest speed, its steps counted every half second (PLANETEN_FRAME_STATS)
# until the traces have started again. Prints, per binary (the baseline
# first), the steps per second in each quarter of the cycle and the least
# over any one second of it (target at 3840x2160: at least 900).
#
# Usage: [SIZE=3840x2160] [WORD=MarsgeozentrischexzNeigung] bench/cycle_speed.sh NEW_EXE [BASELINE_EXE]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
size=${SIZE:-3840x2160}
word=${WORD:-MarsgeozentrischexzNeigung}
source "$repo/tests/system/e2e/lib.sh"

steps_shown() {
    od -An -t u8 -v -N 8 "$1" | tr -d ' '
}

printf '%-10s %-9s %8s %8s %8s %8s %12s\n' size binary "0-2499" "-4999" "-7499" "-9999" "least (at)"
binaries=()
[ $# -ge 2 ] && binaries+=("baseline:$(realpath "$2")")
binaries+=("new:$(realpath "$1")")
for entry in "${binaries[@]}"; do
    which=${entry%%:*}
    exe=${entry#*:}
    stats=$E2E_DIR/stats-$which
    samples=$E2E_DIR/samples-$which
    e2e_start_xvfb "$size"
    PLANETEN_FRAME_STATS=$stats e2e_start_program "$exe" "$word"
    e2e_wait_window planetenschleifen 60 >/dev/null || e2e_fail "$which: no window"
    sleep 1
    e2e_key Right Right Right Right Right Right Right Right Right Right
    sleep 1
    # "seconds steps" every half second, until the cycle is through.
    : >"$samples"
    start=$(date +%s.%N)
    for _ in $(seq 240); do
        n=$(steps_shown "$stats")
        echo "$(echo "$(date +%s.%N) - $start" | bc) $n" >>"$samples"
        [ "$n" -ge 10500 ] && break
        sleep 0.5
    done
    e2e_key Escape Escape
    e2e_wait_exit 20 >/dev/null
    e2e_stop_xvfb
    # Rates over one second (two samples apart), placed in the cycle by the
    # step count in the middle of the second.
    awk -v size="$size" -v which="$which" '
        { t[NR] = $1; s[NR] = $2 }
        END {
            least = 1e9
            for (i = 3; i <= NR; ++i) {
                r = (s[i] - s[i - 2]) / (t[i] - t[i - 2])
                at = int((s[i] + s[i - 2]) / 2) % 10000
                q = int(at / 2500)
                sum[q] += r; cnt[q]++
                if (r < least) { least = r; where = at }
            }
            printf "%-10s %-9s", size, which
            for (q = 0; q < 4; ++q) printf " %8s", cnt[q] ? sprintf("%.0f", sum[q] / cnt[q]) : "-"
            printf " %6.0f (%4d)\n", least, where
        }' "$samples"
done
