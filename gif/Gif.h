// GIF87a writer: one picture, a 256-entry global colour table, LZW codes of
// 9 to 12 bits. The caller fills GifColorTable, sets GifPixelSource and calls
// WriteGifRect. A file is written into a temporary file in the same folder
// and renamed over the target only when complete, so a failure leaves any
// earlier file of that name as it was. Not reentrant: one file at a time.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// 256 x (red, green, blue), written unchanged as the global colour table.
extern unsigned char GifColorTable[768];

// Colour index of pixel (x, y); only the low 8 bits are written.
using GifPixelFunction = int (*)(int x, int y);
extern GifPixelFunction GifPixelSource;

// Geometry of the file being (or last) written: GifLeft and GifTop are the
// coordinates asked for the first column and row, the size is after clamping.
extern int GifLeft, GifTop, GifWidth, GifHeight;

// Writes columns left..right and rows top..bottom (ends included), cut to the
// top-left 1280 x 1024. Throws GifWriteError if the file cannot be written and
// std::invalid_argument for an empty rectangle.
void WriteGifRect(const std::string& fileName, int left, int top, int right, int bottom);

// Second stage of WriteGifRect: writes width x height pixels from GifLeft, GifTop.
void WriteGif(int width, int height, const std::string& fileName);

// As WriteGifRect, but into a file that replaces nothing: under the first of
// names that is free (see GifFileCreateNew). Returns which name it took, or
// -1 when none was free; the failures name the first name free at the start.
int WriteNewGifRect(const std::vector<std::string>& names, int left, int top, int right, int bottom);

// Any failure of the file: what() is a German sentence (UTF-8) naming the
// file by the bytes it was given (control characters escaped, see
// runtime::Printable) and the system's reason, or the reason given.
class GifWriteError : public std::runtime_error {
public:
    GifWriteError(const std::string& fileName, int errorNumber);
    GifWriteError(const std::string& fileName, int errorNumber, const std::string& reason);
    int ErrorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};
