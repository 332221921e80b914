/*
 * Formats through snprintf and then swaps the point for a comma.
 */
#include "export/Numbers.h"

#include <cmath>
#include <cstdio>

std::string GermanNumber(double value, int decimals, bool withSign) {
    // No "-0,00" for a value that rounds to zero.
    const double unit = std::pow(10.0, decimals);
    // With two decimals, -0.004 scales to -0.4, rounds to zero and prints as "0,00".
    if (std::nearbyint(value * unit) == 0) value = 0;
    char text[64];
    std::snprintf(text, sizeof text, withSign ? "%+.*f" : "%.*f", decimals, value);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}
