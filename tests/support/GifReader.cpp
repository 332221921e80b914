/*
 * Reads a GIF through giflib and copies its first picture and global colours into plain vectors,
 * reporting problems as test failures that do not stop the test.
 */
#include "support/GifReader.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

DecodedGif DecodeGif(const std::string& path) {
    DecodedGif d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << path << ": " << GifErrorString(error);
    if (gif == nullptr) return d;
    const bool read = DGifSlurp(gif) == GIF_OK;
    EXPECT_TRUE(read) << path << ": " << GifErrorString(gif->Error);
    // The order matters: the first picture is looked at only once the read has succeeded and there
    // is one.
    const bool whole = read && gif->ImageCount > 0 && gif->SavedImages[0].ImageDesc.Width == gif->SWidth &&
                       gif->SavedImages[0].ImageDesc.Height == gif->SHeight;
    // A failed read has been reported already and is not reported twice.
    EXPECT_TRUE(!read || whole) << path << ": the first picture does not fill the screen";
    // Our writer makes one picture per file.
    EXPECT_TRUE(!read || gif->ImageCount == 1) << path << ": " << gif->ImageCount << " pictures";
    if (whole && gif->SColorMap != nullptr) {
        d.width = gif->SWidth;
        d.height = gif->SHeight;
        const SavedImage& image = gif->SavedImages[0];
        // Copied, because closing the file frees giflib's raster and colour table.
        d.pixels.assign(image.RasterBits, image.RasterBits + std::size_t(d.width) * std::size_t(d.height));
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            d.colors.push_back({c.Red, c.Green, c.Blue});
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}
