// The screen snapshot: the colour table is the palette's set components and
// every pixel is written with the index PixelColorIndex gives it.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "gif/Snapshot.h"
#include "surface/Surface.h"

#include "support/GifReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadDefaultPalette();
        ClearScreen();
    }
    void TearDown() override {
        LoadDefaultPalette();
        ResizeConsole(1024, 768);
        ClearScreen();
    }
    std::string File() const { return dir.File("shot.gif"); }
    ScratchFolder dir;
};

TEST_F(SnapshotTest, PixelsMapThroughThePaletteLowestIndexFirst) {
    const struct {
        int x, y;
        surface::ColorValue color;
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
    const DecodedGif d = DecodeGif(File());
    ASSERT_EQ(d.width, 1024);
    ASSERT_EQ(d.height, 768);
    for (const auto& c : cases) EXPECT_EQ(d.Index(c.x, c.y), c.index) << c.x << "," << c.y;
    // Every other pixel is the white background.
    int others = 0;
    for (int y = 2; y < 767; ++y)
        for (int x = 0; x < 1024; ++x) others += d.Index(x, y) != 15;
    EXPECT_EQ(others, 0);
    ASSERT_EQ(d.colors.size(), 256u);
    EXPECT_EQ(d.colors[15][0], 255);
    EXPECT_EQ(d.colors[31][0], 252);
    EXPECT_EQ(d.colors[6][0], 160);
    EXPECT_EQ(d.colors[6][1], 120);
    EXPECT_EQ(d.colors[6][2], 0);
}

TEST_F(SnapshotTest, TheTableHoldsTheSetComponentsWhateverTheDisplayShows) {
    // As on a display of fewer colours: entry 9 shows like entry 1.
    Palette[9] = Palette[1];
    Canvas->SetPixel(5, 5, Palette[1]);
    SaveScreenAsGif(File(), 0, 0, MaxX(), MaxY());
    const DecodedGif d = DecodeGif(File());
    EXPECT_EQ(d.Index(5, 5), 1);
    EXPECT_EQ(d.colors[9][0], 0);
    EXPECT_EQ(d.colors[9][1], 0);
    EXPECT_EQ(d.colors[9][2], 252);
}

TEST_F(SnapshotTest, ALargeScreenGivesItsTopLeft1280By1024) {
    ResizeConsole(1400, 1100);
    ClearScreen();
    Canvas->SetPixel(1279, 1023, Palette[Red]);
    Canvas->SetPixel(1280, 1023, Palette[Blue]);
    Canvas->SetPixel(1279, 1024, Palette[Blue]);
    SaveScreenAsGif(File(), 0, 0, MaxX(), MaxY());
    const DecodedGif d = DecodeGif(File());
    ASSERT_EQ(d.width, 1280);
    ASSERT_EQ(d.height, 1024);
    EXPECT_EQ(d.Index(1279, 1023), Red);
    EXPECT_EQ(d.Index(1278, 1023), 15);
}

TEST_F(SnapshotTest, ARectangleOffTheOriginStartsThere) {
    Canvas->SetPixel(10, 20, Palette[Green]);
    SaveScreenAsGif(File(), 10, 20, 19, 29);
    const DecodedGif d = DecodeGif(File());
    ASSERT_EQ(d.width, 10);
    ASSERT_EQ(d.height, 10);
    EXPECT_EQ(d.Index(0, 0), Green);
    EXPECT_EQ(d.Index(1, 0), 15);
}

}  // namespace
