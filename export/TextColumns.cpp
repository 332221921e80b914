/*
 * Pads and joins cells by character count, so multi-byte letters do not shift the columns.
 */
#include "export/TextColumns.h"

std::size_t TextLength(const std::string& utf8) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: λ has two bytes but counts
    // once.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string RightAligned(const std::string& text, std::size_t width) {
    const std::size_t n = TextLength(text);
    return n >= width ? text : std::string(width - n, ' ') + text;
}

std::string TextColumns::Row(const std::vector<std::string>& cells) const {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += "  ";
        const bool left = LastLeftAligned && i + 1 == cells.size();
        // Each right-aligned cell needs an entry in Widths.
        line += left ? cells[i] : RightAligned(cells[i], Widths[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}
