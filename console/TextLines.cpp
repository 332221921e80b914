#include "console/TextLines.h"

#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"

#include <chrono>
#include <cmath>
#include <thread>

int TextCursorX = 0;
int TextCursorY = 0;
bool WaitHolds = true;

void SetTextCursor(int x, int y) {
    TextCursorX = x;
    TextCursorY = y;
}

void WriteLine(const QString& text) {
    DrawText(TextCursorX, TextCursorY, text, Black);
    TextCursorX = CharWidth;
    if (TextCursorY < ScreenHeight) TextCursorY += CharHeight;
}

QString FormatReal(double value, double code) {
    const double w = std::trunc(code);
    const int width = int(w);
    const int decimals = int(std::nearbyint((code - w) * 10));
    if (decimals > 0) return QString::number(value, 'f', decimals).rightJustified(width + decimals + 2, ' ');
    const double rounded = std::nearbyint(value);
    // Far beyond what the day count reaches; keeps the conversion defined.
    const QString digits = std::fabs(rounded) < 9.0e18 ? QString::number(static_cast<long long>(rounded))
                                                       : QString::number(rounded, 'f', 0);
    return digits.rightJustified(width, ' ');
}

// The frame must be on screen while the thread is held, and the hold sleeps
// on a monotonic clock instead of spinning: no event is handled meanwhile,
// keys wait in order, and midnight cannot prolong it.
void Wait(int ms) {
    const auto start = std::chrono::steady_clock::now();
    FlushScreenNow();
    if (WaitHolds && ms > 0) std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
}
