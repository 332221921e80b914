#!/bin/bash
# CPU share of the real program under Xvfb at the default speed: 20 s
# running freely, then 20 s paused, then 20 s with the first set-up
# question open. Target: under 5 % of one core each.
# Usage: bench/idle_cost.sh [path/to/planetenschleifen] [seconds]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../build/demo/planetenschleifen}")
secs=${2:-20}
source "$here/../tests/system/e2e/lib.sh"

# Jiffies the process has used, user and system.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$E2E_PROGRAM_PID/stat"
}

share() {
    local t0 t1 hz
    hz=$(getconf CLK_TCK)
    t0=$(cpu_ticks)
    sleep "$secs"
    t1=$(cpu_ticks)
    awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

e2e_start_xvfb 1024x768
e2e_start_program "$exe" Marsgeozentrisch
e2e_wait_window planetenschleifen 60 >/dev/null || e2e_fail "no main window"
sleep 2
running=$(share)
e2e_key p
sleep 1
paused=$(share)
e2e_key Escape Escape
e2e_wait_exit 20 >/dev/null
e2e_start_program "$exe"
e2e_wait_window Eingabe 60 >/dev/null || e2e_fail "no question"
sleep 1
question=$(share)
echo "CPU share of one core over $secs s: running $running %, paused $paused %, question open $question %"
e2e_key Escape
e2e_wait_exit 20 >/dev/null
awk -v a="$running" -v b="$paused" -v c="$question" 'BEGIN { exit !(a < 5 && b < 5 && c < 5) }'
