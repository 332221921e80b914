// Windows-1252, the code page of key codes and of the program's one-byte
// characters, against Unicode.
#pragma once

#include <QString>

#include <string>

namespace platform {

// The Windows-1252 byte of a Unicode character; false if the code page has none.
bool ToCp1252(char32_t u, unsigned char& out);
// The Unicode character of a Windows-1252 byte (undefined bytes map to themselves).
char32_t FromCp1252(unsigned char b);
// A string of Windows-1252 bytes as text.
QString Cp1252ToQString(const std::string& bytes);

}  // namespace platform
