// Windows-1252, the code page of the program's texts and of key codes,
// against Unicode and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// The Windows-1252 byte of a Unicode character; false if the code page has none.
bool ToCp1252(char32_t u, unsigned char& out);
// The Unicode character of a Windows-1252 byte (undefined bytes map to themselves).
char32_t FromCp1252(unsigned char b);

// UTF-8 text as Windows-1252 bytes; a character the code page lacks, or a
// byte that is not UTF-8, becomes "?". The sources keep their German texts
// readable in UTF-8 and convert them with this once.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes as UTF-8, for the window system and the terminal.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace runtime
