// A GIF's frames as a viewer shows them, read with giflib: each frame laid
// over what the frames before left, transparent pixels keeping it.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Frame = std::vector<std::uint32_t>;  // 0xRRGGBB, rows top first

// The entries of frames and delays with the same index belong to the same image; delays are in
// hundredths of a second.
struct Decoded {
    std::vector<Frame> frames;
    std::vector<int> delays;
    bool loops = false;
};

// An unreadable file is recorded as a non-fatal failure and gives an empty result, so callers must
// check the frame count before they index.
inline Decoded DecodeWithGiflib(const std::string& path) {
    Decoded out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << path;
        return out;
    }
    Frame screen(std::size_t(gif->SWidth) * std::size_t(gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            // The loop mark spans two blocks, the name and then its data, hence the look ahead. A
            // repeat count of 0 means for ever; a finite count leaves loops false.
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0" &&
                e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock& loop = image.ExtensionBlocks[e + 1];
                out.loops =
                    loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock gcb{};
        // Zero would make palette index 0 transparent in a frame without a control block; this
        // value matches no index.
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        // Painting over the same screen is right only while frames are left in place.
        EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
        out.delays.push_back(gcb.DelayTime);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == gcb.TransparentColor) continue;
                const GifColorType& c = map->Colors[index];
                // A 1 x 1 frame at left 6, top 4 on a screen 7 wide lands at 4 * 7 + 6 = 34.
                screen[std::size_t(d.Top + y) * std::size_t(gif->SWidth) + std::size_t(d.Left + x)] =
                    (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            }
        out.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return out;
}
