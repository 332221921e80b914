// Screens of every shape, from a projector's 4K down to a window too low
// for the scene and a single pixel: the set-up for both views and both
// planets with eccentricity and inclination, a run of steps, and a
// snapshot that must hold the top-left of the screen, cut to 1280 x 1024.
// Under the sanitizers this also proves that no drawing and no trace entry
// lands outside the surface or the tables.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

#include "support/FakeArguments.h"
#include "support/Frame.h"
#include "support/GifReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace {

constexpr int Steps = 200;

struct Size {
    const char* name;
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Size>& info) {
    return info.param.name;
}

// How a test's name shows its parameter.
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

class WindowSizes : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        ASSERT_TRUE(MainWindowActive());
        WaitHolds = false;
        SetupProcedure = RunSetup;
        KeyBuffer.clear();
    }
    void TearDown() override {
        ResizeConsole(1024, 768);
        ClearScreen();
        WaitHolds = true;
        SetupProcedure = DoNothing;
        KeyBuffer.clear();
        SetupDone = false;
        SingleStep = false;
    }
    ScratchFolder dir;
    WorkingFolder inside{dir.Path()};
};

TEST_P(WindowSizes, BothViewsAndPlanetsRunAndSnapshot) {
    const Size size = GetParam();
    ResizeConsole(size.width, size.height);
    ASSERT_EQ(MaxX(), size.width - 1);
    ASSERT_EQ(MaxY(), size.height - 1);
    ASSERT_EQ(Canvas->Width(), size.width);
    ASSERT_EQ(Canvas->Height(), size.height);

    for (const char* word : {"geozexzNeigungMars", "geozexzNeigung", "exzNeigungMars", "exzNeigung"}) {
        SCOPED_TRACE(word);
        const FakeArguments commandLine({"window_sizes_test", word});
        SetupDone = false;
        Tick();  // set-up and the first step
        ASSERT_TRUE(SetupDone);
        ASSERT_TRUE(WithEccentricity && WithInclination);
        for (int i = 1; i < Steps; ++i) Tick();
        EXPECT_EQ(StepCount, Steps);
        EXPECT_TRUE(std::isfinite(Time));

        // The snapshot shows the screen as the step before it left it.
        const Frame screen = CopyFrame();
        OnKeyPressed('s');
        const int number = SnapshotNumber;
        const std::string file = SnapshotFileNames(number).front();
        std::filesystem::remove(file);  // the last size's: this one must not pass it over
        Tick();
        ASSERT_EQ(SnapshotNumber, number + 1);

        const DecodedGif gif = DecodeGif(file);
        const int w = std::min(size.width, 1280), h = std::min(size.height, 1024);
        ASSERT_EQ(gif.width, w) << file;
        ASSERT_EQ(gif.height, h) << file;
        // Every pixel comes back as the palette entry its colour maps to.
        std::unordered_map<std::uint32_t, std::uint32_t> expected;
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t shown = screen.Pixel(x, y);
                auto it = expected.find(shown);
                if (it == expected.end()) {
                    const PaletteRecord& r = PaletteComponents[ColorIndexOf(shown)];
                    it = expected.emplace(shown, r.Red | (r.Green << 8) | (unsigned(r.Blue) << 16)).first;
                }
                differing += gif.Color(x, y) != it->second;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    // Each set-up numbers its snapshots from 0 again, so one file is left.
    EXPECT_EQ(dir.FileCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizes,
                         ::testing::Values(Size{"S320x240", 320, 240}, Size{"S1024x768", 1024, 768},
                                           Size{"S1920x1080", 1920, 1080}, Size{"S3840x2160", 3840, 2160},
                                           Size{"Portrait768x1024", 768, 1024}, Size{"Low1024x60", 1024, 60},
                                           // No room for the scene: the square's side is -1, -21 and -50.
                                           Size{"Low1024x50", 1024, 50}, Size{"Low1024x30", 1024, 30},
                                           Size{"Pixel1x1", 1, 1}),
                         Name);

}  // namespace
