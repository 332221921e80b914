#include "gif/Snapshot.h"

#include "console/Palette.h"
#include "gif/Gif.h"

void SaveScreenAsGif(const std::string& fileName, int left, int top, int right, int bottom) {
    // The components as they were set, not as the display shows them.
    for (int i = 0; i < 256; ++i) {
        GifColorTable[3 * i] = PaletteComponents[i].Red;
        GifColorTable[3 * i + 1] = PaletteComponents[i].Green;
        GifColorTable[3 * i + 2] = PaletteComponents[i].Blue;
    }
    GifPixelSource = PixelColorIndex;
    WriteGifRect(fileName, left, top, right, bottom);
}
