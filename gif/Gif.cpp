#include "gif/Gif.h"

#include "gif/GifFile.h"
#include "gif/Lzw.h"

unsigned char GifColorTable[768];
GifPixelFunction GifPixelSource = nullptr;
int GifLeft = 0;
int GifTop = 0;
int GifWidth = 0;
int GifHeight = 0;

namespace {

constexpr int BitsPerPixel = 8;
constexpr int MinCodeSize = 8;
constexpr int MaxWidth = 1280;
constexpr int MaxHeight = 1024;

unsigned char Row[MaxWidth];

// Writes the signature and the screen descriptor.
void WriteGifHeader() {
    static const unsigned char Signature[] = {'G', 'I', 'F', '8', '7', 'a'};
    GifFileWrite(Signature, sizeof Signature);  // Signature and version
    GifFileWriteWord(GifWidth);                 // Logical Screen Width
    GifFileWriteWord(GifHeight);                // Logical Screen Height
    // Packed fields: global colour table, colour resolution, table size 256
    GifFileWriteByte(((BitsPerPixel - 1) << 4) | 0x80 | 0x00 | (BitsPerPixel - 1));
    GifFileWriteByte(0);  // Background Colour Index
    GifFileWriteByte(0);  // Pixel Aspect Ratio
}

// Writes the image descriptor; the image always sits at (0, 0) of its screen.
void WriteImageDescriptor() {
    GifFileWriteByte(0x2C);       // Image Separator
    GifFileWriteWord(0);          // Image Left Position
    GifFileWriteWord(0);          // Image Top Position
    GifFileWriteWord(GifWidth);   // Image Width
    GifFileWriteWord(GifHeight);  // Image Height
    GifFileWriteByte(0x00);       // Packed fields: no local colour table, not interlaced
}

// Encodes every pixel, row by row, into the file.
void WriteImageData() {
    LzwStart(MinCodeSize, GifFileWrite);
    // Copies, so that the calls do not force a reload of each on every pixel.
    const GifPixelFunction source = GifPixelSource;
    const int left = GifLeft;
    const int width = GifWidth;
    for (int r = 0; r < GifHeight; ++r) {
        const int y = GifTop + r;
        for (int c = 0; c < width; ++c) Row[c] = static_cast<unsigned char>(source(left + c, y));
        LzwEncode(Row, width);
    }
}

// Size cut to 1 .. limit, or 0 for an empty side.
int ClampSize(long long size, int limit) {
    if (size < 1) return 0;
    return static_cast<int>(size < limit ? size : limit);
}

// The file's bytes, into the file begun.
void WritePicture(int width, int height) {
    GifWidth = ClampSize(width, MaxWidth);
    GifHeight = ClampSize(height, MaxHeight);
    WriteGifHeader();
    GifFileWrite(GifColorTable, sizeof GifColorTable);  // Global Colour Table
    WriteImageDescriptor();
    WriteImageData();
    LzwFinish();
    GifFileWriteByte(0x3B);  // Trailer
}

void SetRect(int left, int top, int right, int bottom) {
    GifLeft = left;
    GifTop = top;
    // In 64 bits, so that no rectangle can overflow the size.
    GifWidth = ClampSize(static_cast<long long>(right) - left + 1, MaxWidth);
    GifHeight = ClampSize(static_cast<long long>(bottom) - top + 1, MaxHeight);
}

}  // namespace

// Entry point: fixes the geometry from the rectangle and writes the file.
void WriteGifRect(const std::string& fileName, int left, int top, int right, int bottom) {
    SetRect(left, top, right, bottom);
    WriteGif(GifWidth, GifHeight, fileName);
}

// Writes the whole file for GifLeft, GifTop and the given size; through
// WriteGifRect, which sets them.
void WriteGif(int width, int height, const std::string& fileName) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(GifFileErrorText(fileName, "Das Bild hat keine Bildpunkte"));
    GifFileCreate(fileName);
    GifFileGuard guard;
    WritePicture(width, height);
    guard.Commit();
}

int WriteNewGifRect(const std::vector<std::string>& names, int left, int top, int right, int bottom) {
    SetRect(left, top, right, bottom);
    if (GifWidth < 1 || GifHeight < 1)
        throw std::invalid_argument(
            GifFileErrorText(names.empty() ? "" : names[0], "Das Bild hat keine Bildpunkte"));
    if (!GifFileCreateNew(names)) return -1;
    GifFileGuard guard;
    WritePicture(GifWidth, GifHeight);
    return guard.Commit();
}
