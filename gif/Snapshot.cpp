#include "gif/Snapshot.h"

#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "gif/Gif.h"
#include "surface/Surface.h"

namespace {

// The surface's rows, read straight from the image for speed.
struct ScreenRows {
    const surface::Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    int y = -1;
    const surface::PixelWord* row = nullptr;
    surface::PixelWord lastWord = 0;
    int lastIndex = -1;
};
ScreenRows Rows;

// Exactly PixelColorIndex(x, y): the index is a function of the colour
// alone, so a run of one colour is looked up once.
int ScreenPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Rows.width || y >= Rows.height) return PixelColorIndex(x, y);
    if (y != Rows.y) {
        Rows.row = Rows.surface->Row(y);
        Rows.y = y;
    }
    const surface::PixelWord word = Rows.row[x];
    if (Rows.lastIndex < 0 || word != Rows.lastWord) {
        Rows.lastWord = word;
        Rows.lastIndex = ColorIndexOf(surface::FromPixel(word));
    }
    return Rows.lastIndex;
}

// The palette as the colour table, the screen as the pixel source.
void UseScreen() {
    // The components as they were set, not as the display shows them.
    for (int i = 0; i < 256; ++i) {
        GifColorTable[3 * i] = PaletteComponents[i].Red;
        GifColorTable[3 * i + 1] = PaletteComponents[i].Green;
        GifColorTable[3 * i + 2] = PaletteComponents[i].Blue;
    }
    Rows = ScreenRows{Canvas, Canvas->Width(), Canvas->Height()};
    GifPixelSource = ScreenPixel;
}

}  // namespace

void SaveScreenAsGif(const std::string& fileName, int left, int top, int right, int bottom) {
    UseScreen();
    WriteGifRect(fileName, left, top, right, bottom);
}

int SaveScreenAsNewGif(const std::vector<std::string>& names, int left, int top, int right, int bottom) {
    UseScreen();
    return WriteNewGifRect(names, left, top, right, bottom);
}
