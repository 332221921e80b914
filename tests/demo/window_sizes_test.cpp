// Screens of every shape, from a projector's 4K down to a window too low
// for the scene and a single pixel: the set-up for both views and both
// planets with eccentricity and inclination, a run of steps, and a
// snapshot that must hold the top-left of the screen, cut to 1280 x 1024.
// Under the sanitizers this also proves that no drawing and no trace entry
// lands outside the surface or the tables.
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "platform/Canvas.h"
#include "platform/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

constexpr int Steps = 200;

bool Eventually(const std::function<bool()>& done) {
    for (int round = 0; round < 200 && !done(); ++round) QCoreApplication::processEvents();
    return done();
}

struct Size {
    const char* name;
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Size>& info) {
    return info.param.name;
}

void UseWord(const std::string& word) {
    std::string arg0 = "window_sizes_test", arg1 = word;
    char* argv[] = {arg0.data(), arg1.data()};
    platform::SetArguments(2, argv);
}

class WindowSizes : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        Grundfenster->show();
        Grundfenster->activateWindow();
        ASSERT_TRUE(Eventually([] { return MainWindowActive(); }));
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
        platform::SetArguments(0, nullptr);
        QDir::setCurrent(previous);
    }
    QTemporaryDir dir;
    QString previous;
};

TEST_P(WindowSizes, BothViewsAndPlanetsRunAndSnapshot) {
    const Size size = GetParam();
    ResizeConsole(size.width, size.height);
    QCoreApplication::processEvents();
    ASSERT_EQ(MaxX(), size.width - 1);
    ASSERT_EQ(MaxY(), size.height - 1);
    ASSERT_EQ(Canvas->Width(), size.width);
    ASSERT_EQ(Canvas->Height(), size.height);

    for (const char* word : {"geozexzNeigungMars", "geozexzNeigung", "exzNeigungMars", "exzNeigung"}) {
        SCOPED_TRACE(word);
        UseWord(word);
        SetupDone = false;
        Tick();  // set-up and the first step
        ASSERT_TRUE(SetupDone);
        ASSERT_TRUE(WithEccentricity && WithInclination);
        for (int i = 1; i < Steps; ++i) Tick();
        EXPECT_EQ(StepCount, Steps);
        EXPECT_TRUE(std::isfinite(Time));

        // The snapshot shows the screen as the step before it left it.
        const QImage screen = CopyFrame();
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, std::string("s"));
        QCoreApplication::sendEvent(Grundfenster, &ev);
        int used = 0;
        const std::string file = SnapshotFileName(SnapshotNumber, used);
        Tick();
        ASSERT_EQ(SnapshotNumber, used + 1);

        const QImage gif(QString::fromStdString(file), "GIF");
        ASSERT_FALSE(gif.isNull()) << file;
        const int w = std::min(size.width, 1280), h = std::min(size.height, 1024);
        ASSERT_EQ(gif.size(), QSize(w, h));
        // Every pixel comes back as the palette entry its colour maps to.
        std::unordered_map<QRgb, QRgb> expected;
        const QImage a = gif.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb shown = screen.pixel(x, y);
                auto it = expected.find(shown);
                if (it == expected.end()) {
                    const PaletteRecord& r = PaletteComponents[ColorIndexOf(platform::FromRgb(shown))];
                    it = expected.emplace(shown, qRgb(r.Red, r.Green, r.Blue)).first;
                }
                differing += a.pixel(x, y) != it->second;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    // Each set-up numbers its snapshots from 0 again, so one file is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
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
