// libFuzzer target for the GIF writer: the input chooses a rectangle (up to
// 1400 x 1100, beyond the 1280 x 1024 clamp), its position, the colour table
// and the pixels; the file is read back with giflib and must hold exactly the
// clamped picture. Any difference aborts.
//
// Input: width (2 bytes), height (2), left (1), top (1), mode (1: colour
// mask, values above 255, size shift), then pixel bytes, repeated to fill
// the picture.
#include "gif/Gif.h"

#include <gif_lib.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t HeaderBytes = 7;

std::string Folder;
std::string Path;

// The picture being written, for FuzzPixel.
const std::uint8_t* Pixels = nullptr;
size_t PixelCount = 0;
int Left = 0, Top = 0, Width = 0;
int Mask = 0xFF;
int Excess = 0;  // added above 255: only the low byte may count

int FuzzPixel(int x, int y) {
    size_t i = static_cast<size_t>(y - Top) * static_cast<size_t>(Width) + static_cast<size_t>(x - Left);
    return (Pixels[i % PixelCount] & Mask) + Excess;
}

std::uint8_t Expected(int c, int r) {
    return static_cast<std::uint8_t>(FuzzPixel(Left + c, Top + r));
}

[[noreturn]] void Mismatch(const char* what) {
    std::fprintf(stderr, "gif_fuzz: %s\n", what);
    std::abort();
}

// A finished write leaves the target and nothing else in the folder.
void CheckFolderHoldsOnlyTheFile() {
    DIR* dir = opendir(Folder.c_str());
    if (dir == nullptr) Mismatch("cannot list the folder");
    int files = 0;
    while (dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) ++files;
    closedir(dir);
    if (files != 1) Mismatch("the folder holds more than the written file");
}

void RemoveFolder() {
    unlink(Path.c_str());
    rmdir(Folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/gif_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    Folder = pattern;
    Path = Folder + "/f.gif";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size <= HeaderBytes) return 0;
    // Most inputs make small pictures, which run fast; a zero shift reaches
    // every size up to 1400 x 1100.
    const int shift = data[6] >> 5;
    const int width = 1 + (((data[0] | data[1] << 8) % 1400) >> shift);
    const int height = 1 + (((data[2] | data[3] << 8) % 1100) >> shift);
    Left = static_cast<std::int8_t>(data[4]) * 37;
    Top = static_cast<std::int8_t>(data[5]) * 53;
    Mask = 0xFF >> (data[6] % 8);  // 256 colours down to 1
    Excess = 256 * ((data[6] >> 3) % 4);
    Width = width;
    Pixels = data + HeaderBytes;
    PixelCount = size - HeaderBytes;
    for (int i = 0; i < 768; ++i) GifColorTable[i] = static_cast<unsigned char>(data[i % size] ^ i);
    GifPixelSource = FuzzPixel;

    WriteGifRect(Path, Left, Top, Left + width - 1, Top + height - 1);
    CheckFolderHoldsOnlyTheFile();

    const int w = width < 1280 ? width : 1280;
    const int h = height < 1024 ? height : 1024;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(Path.c_str(), &error);
    if (gif == nullptr) Mismatch("giflib cannot open the file");
    if (DGifSlurp(gif) != GIF_OK) Mismatch("giflib cannot read the file");
    if (gif->SWidth != w || gif->SHeight != h || gif->ImageCount != 1) Mismatch("screen size or image count");
    const SavedImage& image = gif->SavedImages[0];
    if (image.ImageDesc.Left != 0 || image.ImageDesc.Top != 0 || image.ImageDesc.Width != w ||
        image.ImageDesc.Height != h || image.ImageDesc.Interlace || image.ImageDesc.ColorMap != nullptr)
        Mismatch("image descriptor");
    if (gif->SColorMap == nullptr || gif->SColorMap->ColorCount != 256) Mismatch("colour table size");
    for (int i = 0; i < 256; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        if (c.Red != GifColorTable[3 * i] || c.Green != GifColorTable[3 * i + 1] ||
            c.Blue != GifColorTable[3 * i + 2])
            Mismatch("colour table entry");
    }
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (image.RasterBits[static_cast<size_t>(r) * w + c] != Expected(c, r)) Mismatch("pixel");
    DGifCloseFile(gif, &error);
    return 0;
}
