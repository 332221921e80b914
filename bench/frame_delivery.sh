#!/bin/bash
# Frame delivery of the real program under Xvfb, for two binaries in the
# same run (the baseline first): at the fastest speed, steps per second,
# the time each step spends in bringing its frame to the window, the frames
# sent to the X server per second, the CPU share of the program and of the
# X server; then paused, the program's CPU share. Sizes 1024x768,
# 1920x1080, 3840x2160.
#
# A program that keeps frame counts (PLANETEN_FRAME_STATS) is measured by
# them: all time spent asking, deferring and sending frames. An older one
# sent one frame per step inside QWidget::repaint, which a preloaded spy
# times.
#
# Usage: [SIZES="1920x1080 ..."] bench/frame_delivery.sh NEW_EXE [BASELINE_EXE] [SECONDS]
# Without a baseline, the Qt-painted program of commit 2dc9dd6 (before the
# surface became ours) is built once into ${TMPDIR:-/tmp}/planeten-baseline.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
new=$(realpath "$1")
base=${2:-}
secs=${3:-10}
source "$repo/tests/system/e2e/lib.sh"

if [ -z "$base" ]; then
    tree=${TMPDIR:-/tmp}/planeten-baseline
    base=$tree/build-bench/demo/planetenschleifen
    if [ ! -x "$base" ]; then
        [ -d "$tree" ] || git -C "$repo" worktree add -f --detach "$tree" 2dc9dd6 >/dev/null 2>&1 ||
            e2e_fail "no baseline tree"
        cmake -S "$tree" -B "$tree/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
            cmake --build "$tree/build-bench" --target planetenschleifen -j "$(nproc)" >/dev/null ||
            e2e_fail "baseline build"
    fi
fi

# Counts the calls of QWidget::repaint and the time spent in them; SIGUSR1
# appends "calls nanoseconds" to $SPY_LOG.
spy=$E2E_DIR/repaint-spy.so
cat >"$E2E_DIR/repaint-spy.cpp" <<'SPY'
#include <QRegion>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
volatile long long Calls = 0, Nanos = 0;
long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
void Dump(int) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", (long long)Calls, (long long)Nanos);
    const int fd = open(std::getenv("SPY_LOG"), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        (void)!write(fd, line, size_t(n));
        close(fd);
    }
}
struct Install {
    Install() { std::signal(SIGUSR1, Dump); }
} install;
template <typename F, typename A> void Timed(const char* name, QWidget* w, const A& a) {
    static const auto real = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    const long long t0 = Now();
    real(w, a);
    Nanos = Nanos + (Now() - t0);
    Calls = Calls + 1;
}
}  // namespace

void QWidget::repaint(const QRect& r) {
    Timed<void (*)(QWidget*, const QRect&)>("_ZN7QWidget7repaintERK5QRect", this, r);
}
void QWidget::repaint(const QRegion& r) {
    Timed<void (*)(QWidget*, const QRegion&)>("_ZN7QWidget7repaintERK7QRegion", this, r);
}
SPY
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -fPIC -shared -o "$spy" "$E2E_DIR/repaint-spy.cpp" $(pkg-config --cflags --libs Qt6Widgets) -ldl ||
    e2e_fail "repaint spy"

jiffies() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}
percent() {
    awk -v d="$1" -v hz="$(getconf CLK_TCK)" -v s="$secs" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

# Prints "steps nanoseconds frames" so far: from the frame counts, or from the spy's log.
counts() {
    if [ -s "$1" ]; then
        od -An -t u8 -v "$1" | tr -s ' \n' ' ' | awk '{ print $1, $3, $2 }'
    else
        kill -USR1 "$E2E_PROGRAM_PID"
        sleep 0.2
        tail -n 1 "$2" | awk '{ print $1, $2, $1 }'
    fi
}

printf '%-10s %-9s %9s %12s %9s %9s %9s %9s\n' size binary steps/s "ms/step" frames/s "prog %" "X %" "paused %"
for size in ${SIZES:-1024x768 1920x1080 3840x2160}; do
    for which in baseline new; do
        exe=$new
        [ "$which" = baseline ] && exe=$base
        log=$E2E_DIR/spy-$size-$which.log
        stats=$E2E_DIR/stats-$size-$which
        e2e_start_xvfb "$size"
        xpid=$E2E_XVFB_PID
        PLANETEN_FRAME_STATS=$stats SPY_LOG=$log LD_PRELOAD=$spy e2e_start_program "$exe" Marsgeozentrisch
        e2e_wait_window planetenschleifen 60 >/dev/null || e2e_fail "$size $which: no window"
        sleep 1
        e2e_key Right Right Right Right Right Right Right Right Right Right
        sleep 2
        read -r c0 n0 f0 < <(counts "$stats" "$log")
        p0=$(jiffies "$E2E_PROGRAM_PID")
        x0=$(jiffies "$xpid")
        sleep "$secs"
        read -r c1 n1 f1 < <(counts "$stats" "$log")
        p1=$(jiffies "$E2E_PROGRAM_PID")
        x1=$(jiffies "$xpid")
        e2e_key p
        sleep 1
        q0=$(jiffies "$E2E_PROGRAM_PID")
        sleep "$secs"
        q1=$(jiffies "$E2E_PROGRAM_PID")
        printf '%-10s %-9s %9s %12s %9s %9s %9s %9s\n' "$size" "$which" \
            "$(awk -v c=$((c1 - c0)) -v s="$secs" 'BEGIN { printf "%.0f", c / s }')" \
            "$(awk -v c=$((c1 - c0)) -v n=$((n1 - n0)) 'BEGIN { printf "%.3f", c ? n / c / 1e6 : 0 }')" \
            "$(awk -v f=$((f1 - f0)) -v s="$secs" 'BEGIN { printf "%.0f", f / s }')" \
            "$(percent $((p1 - p0)))" "$(percent $((x1 - x0)))" "$(percent $((q1 - q0)))"
        e2e_key Escape Escape
        e2e_wait_exit 20 >/dev/null
        e2e_stop_xvfb
    done
done
