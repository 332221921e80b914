#include "surface/DialogFont.h"

#include "surface/GlyphTable.h"

#include <algorithm>
#include <cstdint>

namespace surface {

namespace {

using glyphs::KerningPair;

// What kerning adds between the two bytes, in 1/64 pixel.
int Kerning(unsigned char first, unsigned char second) {
    const KerningPair* begin = glyphs::DialogKerning;
    const KerningPair* end = begin + glyphs::DialogKerningCount;
    const KerningPair* it = std::lower_bound(begin, end, KerningPair{first, second, 0},
                                             [](const KerningPair& a, const KerningPair& b) {
                                                 return a.first != b.first ? a.first < b.first
                                                                           : a.second < b.second;
                                             });
    return it != end && it->first == first && it->second == second ? it->delta : 0;
}

}  // namespace

// The advances summed in 1/64 pixel with the kerning of each neighbouring
// pair, then rounded once, as the font engine measures a line.
int DialogTextWidth(const std::string& cp1252) {
    std::int64_t width = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(cp1252[i]);
        width += glyphs::DialogAdvances[b];
        if (i > 0) width += Kerning(static_cast<unsigned char>(cp1252[i - 1]), b);
    }
    return glyphs::RoundedPixels(std::max<std::int64_t>(width, 0));
}

int DialogTextHeight() {
    return glyphs::DialogLineHeight;
}

}  // namespace surface
