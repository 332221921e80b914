/*
 * Copies the global Canvas row by row into a Frame, which keeps its pixels while drawing goes on.
 */
#include "support/Frame.h"

#include "console/FensterGraf.h"

Frame CopyFrame() {
    Frame f;
    f.width = Canvas->Width();
    f.height = Canvas->Height();
    f.words.reserve(std::size_t(f.width) * std::size_t(f.height));
    for (int y = 0; y < f.height; ++y)
        f.words.insert(f.words.end(), Canvas->Row(y), Canvas->Row(y) + f.width);
    return f;
}
