#include "console/TextLines.h"

#include "console/Backend.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/StepPace.h"

#include <chrono>
#include <cmath>
#include <cstdio>

int TextCursorX = 0;
int TextCursorY = 0;
bool WaitHolds = true;

void SetTextCursor(int x, int y) {
    TextCursorX = x;
    TextCursorY = y;
}

void WriteLine(const std::string& text) {
    DrawText(TextCursorX, TextCursorY, text, Black);
    TextCursorX = CharWidth;
    if (TextCursorY < ScreenHeight) TextCursorY += CharHeight;
}

namespace {

std::string RightJustified(std::string digits, int width) {
    if (int(digits.size()) < width) digits.insert(0, std::size_t(width) - digits.size(), ' ');
    return digits;
}

}  // namespace

std::string FormatReal(double value, double code) {
    const double w = std::trunc(code);
    const int width = int(w);
    const int decimals = int(std::nearbyint((code - w) * 10));
    char digits[400];
    if (decimals > 0) {
        std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
        return RightJustified(digits, width + decimals + 2);
    }
    const double rounded = std::nearbyint(value);
    // Far beyond what the day count reaches; keeps the conversion defined.
    if (std::fabs(rounded) < 9.0e18)
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(rounded));
    else
        std::snprintf(digits, sizeof digits, "%.0f", rounded);
    return RightJustified(digits, width);
}

// The frame must be on screen while the program is held: no event is
// handled meanwhile and keys wait in order. How the hold sleeps (a monotonic
// clock, a yield to the browser) is the platform's.
void Wait(int ms) {
    FlushScreenNow();
    if (!WaitHolds || ms <= 0) return;
    // The step's work and the showing of its frame count towards the wait
    // (console/StepPace.h).
    const auto left = console::pace::HoldLeft(ms, console::pace::Clock::now());
    if (left > console::pace::Clock::duration::zero())
        console::InstalledBackend().holdFor(std::chrono::ceil<std::chrono::microseconds>(left));
}
