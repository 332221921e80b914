// Plain-text tables for the terminal: cells right-aligned in columns, with
// widths counted in characters, since the texts hold λ, β, ° and umlauts.
#pragma once

#include <string>
#include <vector>

// Characters, not bytes, of a UTF-8 text.
std::size_t TextLength(const std::string& utf8);

// The text with blanks before it to the width (or as it is, if longer).
std::string RightAligned(const std::string& text, std::size_t width);

// One row of cells, each right-aligned in its column, two blanks apart;
// a left-aligned last column may run on.
struct TextColumns {
    std::vector<std::size_t> Widths;
    bool LastLeftAligned = false;
    std::string Row(const std::vector<std::string>& cells) const;
};
