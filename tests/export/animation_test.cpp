// The film writer on small hand-made frames: a frame without any change, a
// change in one corner, a whole new picture, and plans no GIF can hold.
#include "gif/Animation.h"
#include "tests/export/GifDecode.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int W = 7, H = 5;
const std::vector<std::uint32_t> Colors = {0xFFFFFF, 0x000000, 0xFF0000};

std::vector<std::vector<unsigned char>> Pictures;

void FromPictures(int k, unsigned char* indices) {
    std::copy(Pictures[std::size_t(k)].begin(), Pictures[std::size_t(k)].end(), indices);
}

Frame Colored(const std::vector<unsigned char>& indices) {
    Frame f;
    for (unsigned char i : indices) f.push_back(Colors[i]);
    return f;
}

class AnimationFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(folder_), nullptr); }
    void TearDown() override {
        std::remove(Path().c_str());
        rmdir(folder_);
    }
    std::string Path() const { return std::string(folder_) + "/film.gif"; }

private:
    char folder_[32] = "/tmp/animation_test_XXXXXX";
};

TEST_F(AnimationFile, FramesDecodeAsDrawnWhateverChanged) {
    std::vector<unsigned char> white(W * H, 0), corner = white, stripes(W * H);
    corner[W * H - 1] = 2;  // the bottom-right pixel only
    for (int i = 0; i < W * H; ++i) stripes[std::size_t(i)] = static_cast<unsigned char>(i % 3);
    // The same picture twice, one pixel, everything, and back to the start.
    Pictures = {white, white, corner, stripes, white};
    AnimationPlan plan{W, H, Colors, {10, 20, 30, 40, 500}};
    WriteAnimation(Path(), plan, FromPictures);

    const Decoded d = DecodeWithGiflib(Path());
    ASSERT_EQ(d.frames.size(), Pictures.size());
    for (std::size_t k = 0; k < Pictures.size(); ++k) EXPECT_EQ(d.frames[k], Colored(Pictures[k])) << k;
    EXPECT_EQ(d.delays, plan.Delays);
    EXPECT_TRUE(d.loops);

    // The frame without change is one transparent pixel; the corner frame
    // holds only that corner.
    int error = 0;
    GifFileType* gif = DGifOpenFileName(Path().c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const GifImageDesc& same = gif->SavedImages[1].ImageDesc;
    EXPECT_EQ(same.Width * same.Height, 1);
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, 1, &gcb);
    EXPECT_EQ(gcb.TransparentColor, TransparentIndex(plan));
    const GifImageDesc& c = gif->SavedImages[2].ImageDesc;
    EXPECT_EQ((std::vector<int>{c.Left, c.Top, c.Width, c.Height}), (std::vector<int>{W - 1, H - 1, 1, 1}));
    // Three colours and the transparent index: a table of four.
    EXPECT_EQ(gif->SColorMap->ColorCount, 4);
    DGifCloseFile(gif, &error);
}

TEST_F(AnimationFile, PlansNoGifCanHoldAreRefusedBeforeAnyFile) {
    const std::vector<std::uint32_t> tooMany(256, 0);
    const AnimationPlan bad[] = {
        {0, H, Colors, {10}},        {W, 65536, Colors, {10}}, {W, H, {}, {10}},
        {W, H, tooMany, {10}},       {W, H, Colors, {}},       {W, H, Colors, {10, -1}},
        {W, H, Colors, {10, 65536}},
    };
    Pictures = {std::vector<unsigned char>(W * H, 0), std::vector<unsigned char>(W * H, 0)};
    for (const AnimationPlan& plan : bad) {
        EXPECT_THROW(WriteAnimation(Path(), plan, FromPictures), std::invalid_argument);
        EXPECT_NE(access(Path().c_str(), F_OK), 0) << "no file";
    }
}

}  // namespace
