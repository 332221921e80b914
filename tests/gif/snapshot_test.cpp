// The screen snapshot: the colour table is the palette's set components and
// every pixel is written with the index PixelColorIndex gives it.
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "gif/Snapshot.h"
#include "platform/Canvas.h"

#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<GifColorType> colors;
    int Index(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

Decoded Decode(const std::string& name) {
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(name.c_str(), &error);
    EXPECT_NE(gif, nullptr) << error;
    if (gif == nullptr) return d;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 1);
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    const SavedImage& image = gif->SavedImages[0];
    d.pixels.assign(image.RasterBits, image.RasterBits + std::size_t(d.width) * std::size_t(d.height));
    d.colors.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    DGifCloseFile(gif, &error);
    return d;
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        LoadDefaultPalette();
        ClearScreen();
    }
    void TearDown() override {
        LoadDefaultPalette();
        ResizeConsole(1024, 768);
        ClearScreen();
    }
    std::string File() const { return dir.filePath(std::string("shot.gif")).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(SnapshotTest, PixelsMapThroughThePaletteLowestIndexFirst) {
    const struct {
        int x, y;
        platform::ColorValue color;
        int index;
    } cases[] = {
        {0, 1, Palette[4], 4},                                // entries 4 and 20 look alike: the lower one
        {1, 1, 0xFCFCFC, 31},                                 // the near-white of the repeated rows
        {2, 1, 0xFFFFFF, 15},                                 // pure white
        {3, 1, 0x000000, 0},          {4, 1, 0x0E0E0E, 255},  // no entry holds it
        {1023, 767, Palette[14], 14},                         // the far corner belongs to the picture
    };
    for (const auto& c : cases) Canvas->SetPixel(c.x, c.y, c.color);
    SaveScreenAsGif(File(), 0, 0, MaxX(), MaxY());
    const Decoded d = Decode(File());
    ASSERT_EQ(d.width, 1024);
    ASSERT_EQ(d.height, 768);
    for (const auto& c : cases) EXPECT_EQ(d.Index(c.x, c.y), c.index) << c.x << "," << c.y;
    // Every other pixel is the white background.
    int others = 0;
    for (int y = 2; y < 767; ++y)
        for (int x = 0; x < 1024; ++x) others += d.Index(x, y) != 15;
    EXPECT_EQ(others, 0);
    ASSERT_EQ(d.colors.size(), 256u);
    EXPECT_EQ(d.colors[15].Red, 255);
    EXPECT_EQ(d.colors[31].Red, 252);
    EXPECT_EQ(d.colors[6].Red, 160);
    EXPECT_EQ(d.colors[6].Green, 120);
    EXPECT_EQ(d.colors[6].Blue, 0);
}

TEST_F(SnapshotTest, TheTableHoldsTheSetComponentsWhateverTheDisplayShows) {
    // As on a display of fewer colours: entry 9 shows like entry 1.
    Palette[9] = Palette[1];
    Canvas->SetPixel(5, 5, Palette[1]);
    SaveScreenAsGif(File(), 0, 0, MaxX(), MaxY());
    const Decoded d = Decode(File());
    EXPECT_EQ(d.Index(5, 5), 1);
    EXPECT_EQ(d.colors[9].Red, 0);
    EXPECT_EQ(d.colors[9].Green, 0);
    EXPECT_EQ(d.colors[9].Blue, 252);
}

TEST_F(SnapshotTest, ALargeScreenGivesItsTopLeft1280By1024) {
    ResizeConsole(1400, 1100);
    ClearScreen();
    Canvas->SetPixel(1279, 1023, Palette[Red]);
    Canvas->SetPixel(1280, 1023, Palette[Blue]);
    Canvas->SetPixel(1279, 1024, Palette[Blue]);
    SaveScreenAsGif(File(), 0, 0, MaxX(), MaxY());
    const Decoded d = Decode(File());
    ASSERT_EQ(d.width, 1280);
    ASSERT_EQ(d.height, 1024);
    EXPECT_EQ(d.Index(1279, 1023), Red);
    EXPECT_EQ(d.Index(1278, 1023), 15);
}

TEST_F(SnapshotTest, ARectangleOffTheOriginStartsThere) {
    Canvas->SetPixel(10, 20, Palette[Green]);
    SaveScreenAsGif(File(), 10, 20, 19, 29);
    const Decoded d = Decode(File());
    ASSERT_EQ(d.width, 10);
    ASSERT_EQ(d.height, 10);
    EXPECT_EQ(d.Index(0, 0), Green);
    EXPECT_EQ(d.Index(1, 0), 15);
}

}  // namespace
