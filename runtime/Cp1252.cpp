/*
 * Converts whole strings between UTF-8 and Windows-1252, going through one Unicode character at a
 * time. Utf8ToCp1252 chains NextUtf8 and ToCp1252, and Cp1252ToUtf8 chains FromCp1252 and
 * AppendUtf8. Both directions share the table High.
 */
#include "runtime/Cp1252.h"

namespace runtime {

namespace {

// Bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Decodes one UTF-8 character at text[i] and moves i past it; false (i moved
// one byte) for anything that is not a well-formed, shortest-form character.
bool NextUtf8(std::string_view text, std::size_t& i, char32_t& u) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    int more = 0;
    if (lead < 0x80) {
        u = lead;
        return true;
    }
    // 0x80 to 0xBF cannot start a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads from 0xF5 up would exceed U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0) {
        u = lead & 0x1F;
        more = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        u = lead & 0x0F;
        more = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        u = lead & 0x07;
        more = 3;
    } else {
        return false;
    }
    const std::size_t start = i;
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: C3 A4 starts with 3 and becomes (3 << 6) | 0x24 =
        // 0xE4.
        u = (u << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Indexed by the number of continuation bytes: E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong. Surrogates are refused too.
    constexpr char32_t Least[4] = {0, 0x80, 0x800, 0x10000};
    if (u < Least[more] || u > 0x10FFFF || (u >= 0xD800 && u < 0xE000)) {
        i = start;
        return false;
    }
    return true;
}

// Three bytes are the most it writes, enough for FromCp1252, whose largest result is U+2122.
// U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(char(u));
    } else if (u < 0x800) {
        out.push_back(char(0xC0 | (u >> 6)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (u >> 12)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    }
}

}  // namespace

bool ToCp1252(char32_t u, unsigned char& out) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    // Bytes are found by position: U+0160 at index 10 gives 0x8A.
    for (int i = 0; i < 32; ++i) {
        if (High[i] != 0 && High[i] == u) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

char32_t FromCp1252(unsigned char b) {
    if (b >= 0x80 && b < 0xA0 && High[b - 0x80] != 0) return High[b - 0x80];
    return b;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        unsigned char b = '?';
        // b keeps its "?" when decoding fails, since ToCp1252 is then not called.
        if (NextUtf8(utf8, i, u) && !ToCp1252(u, b)) b = '?';
        out.push_back(char(b));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The extra quarter is only an estimate; the string grows if more characters need several
    // bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) AppendUtf8(out, FromCp1252(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace runtime
