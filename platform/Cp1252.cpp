/*
 * Converts between Unicode characters and Windows-1252 bytes; both directions read the one table
 * High, so changing an entry changes encoding and decoding together.
 */
#include "platform/Cp1252.h"

namespace platform {

namespace {

// Bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

bool ToCp1252(char32_t u, unsigned char& out) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    // The position in the table gives the byte: U+2019 stands at index 18 and becomes 0x80 + 18 =
    // 0x92.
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

QString Cp1252ToQString(const std::string& bytes) {
    QString s;
    s.reserve(int(bytes.size()));
    // The unsigned loop variable keeps bytes from 0x80 up from turning negative before the lookup.
    for (unsigned char b : bytes) s.append(QChar(char16_t(FromCp1252(b))));
    return s;
}

}  // namespace platform
