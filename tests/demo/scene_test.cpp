// Options and the set-up of one run: the proposed answers, the scene square
// on windows of several shapes, the two world windows, the planet constants
// and what a new run starts from.
#include "console/Backend.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "support/FakeArguments.h"
#include "surface/Surface.h"

#include "support/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sets the options, runs InitDefaults and then InitScene, and compares the globals they leave with
// worked-out values. The order matters: InitDefaults reads the command line into HasParameter and
// InitScene acts on it, while the options chosen here pass through InitDefaults unchanged.
// InitScene also reads the window size, so a resize has to come before it. Globals outlive a test,
// so the fixture puts back the window size, the arguments and the defaults afterwards.
void ChooseOptions(bool outer, bool eccentricity, bool inclination) {
    OuterPlanet = outer;
    WithEccentricity = eccentricity;
    WithInclination = inclination;
    Geocentric = DrawOrbit = Continuous = true;
    EclipticOnly = false;
}

// Reads the canvas pixel by pixel, so stray drawing anywhere on it is counted, not just near the
// expected text.
int NonWhitePixels() {
    int n = 0;
    for (int y = 0; y < Canvas->Height(); ++y)
        for (int x = 0; x < Canvas->Width(); ++x)
            if (Canvas->Pixel(x, y) != 0xFFFFFFu) ++n;
    return n;
}

class Scene : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextAlign(0, 0);
        ChooseOptions(true, true, true);
    }
    // The arguments are emptied before InitDefaults runs, because it derives HasParameter from
    // them; the other way round, the flag could stay set for the next test.
    void TearDown() override {
        runtime::SetArguments(0, nullptr);
        ResizeConsole(1024, 768);
        InitDefaults();
    }
};

TEST_F(Scene, DefaultsProposeYesButForTheEclipticOnlyQuestion) {
    // No valid answer is x, so an entry that InitDefaults skips is noticed.
    for (char& a : SetupAnswers) a = 'x';
    SnapshotNumber = 9;
    TimeStep = 1;
    // A palette entry someone changed comes back with the defaults.
    SetPaletteEntry(15, 1, 1, 2, 3);
    InitDefaults();
    // The n at index 5 is the answer to the ecliptic-only question. If AnswerCount grew, the
    // missing initialisers here would be zero characters and fail the comparison; if it shrank,
    // the list would no longer compile.
    const char expected[AnswerCount] = {'j', 'j', 'j', 'j', 'j', 'n', 'j'};
    for (int i = 0; i < AnswerCount; ++i) EXPECT_EQ(SetupAnswers[i], expected[i]) << i;
    EXPECT_EQ(SnapshotNumber, 0);
    EXPECT_EQ(TimeStep, 0.008213552361396304);
    EXPECT_EQ(Palette[15], 0xFFFFFFu);
    EXPECT_EQ(White, 15);
}

TEST_F(Scene, AnyCommandLineParameterCountsAsPreset) {
    struct Case {
        std::vector<std::string> args;
        bool hasParameter;
    };
    // An empty argument still counts as a parameter, and a list without even a program name must
    // count as having none.
    const Case cases[] = {
        {{}, false},
        {{"prog"}, false},
        {{"prog", "x"}, true},
        {{"prog", ""}, true},
        {{"prog", "Berechnung", "y"}, true},
    };
    for (const Case& c : cases) {
        FakeArguments args(c.args);
        // Starts from the opposite value, so InitDefaults has to write the flag in both
        // directions. The arguments object is a named local and is therefore still alive when
        // InitDefaults reads the command line.
        HasParameter = !c.hasParameter;
        InitDefaults();
        EXPECT_EQ(HasParameter, c.hasParameter) << c.args.size();
    }
}

// One window shape with the geometry expected for it: the edges of the square, the scale, the
// pixel positions of the world's origin and lower edge, and the orbit sizes in pixels.
struct Layout {
    int width, height;
    bool outer;
    int left, right, top, bottom;
    double pxPerAu;
    int sunX, sunY, bottomRow;
    int earthPx, planetPx, centrePx;
};

TEST_F(Scene, SquareSceneOnWindowsOfSeveralShapes) {
    // The side of the square is the height less 51, so 768 gives 717 and a scale of 717 / 6 =
    // 119.5. The left edge is half the difference of width and height: (1024 - 768) / 2 = 128, and
    // (768 - 1023) / 2 = -127. The origin lies at 128 + 3 * 119.5 = 486.5, which rounds to the
    // even 486. Radii are differences of two rounded columns: at 768 by 1024, 521 - 358 = 163,
    // although the scale is only about 162.17.
    const Layout cases[] = {
        {1024, 768, true, 128, 845, 0, 717, 119.5, 486, 358, 717, 120, 182, 17},
        {1024, 768, false, 128, 845, 0, 717, 119.5, 486, 358, 717, 120, 87, 1},
        {1920, 1080, true, 420, 1449, 0, 1029, 171.5, 934, 514, 1029, 172, 262, 25},
        {1920, 1080, false, 420, 1449, 0, 1029, 171.5, 934, 514, 1029, 172, 124, 1},
        // Portrait: the scene reaches past both side edges.
        {768, 1024, true, -128, 845, 0, 973, 973 / 6.0, 358, 486, 973, 163, 247, 24},
        {768, 1024, false, -128, 845, 0, 973, 973 / 6.0, 358, 486, 973, 163, 118, 1},
        // An odd negative difference: the halving truncates towards zero.
        {768, 1023, true, -127, 845, 0, 972, 162, 359, 486, 972, 162, 247, 23},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.outer ? " outer" : " inner"));
        ResizeConsole(c.width, c.height);
        ChooseOptions(c.outer, true, true);
        InitDefaults();
        InitScene();
        EXPECT_EQ(ViewportLeft, c.left);
        EXPECT_EQ(ViewportRight, c.right);
        EXPECT_EQ(ViewportTop, c.top);
        EXPECT_EQ(ViewportBottom, c.bottom);
        EXPECT_EQ(WorldLeft, -3.0);
        EXPECT_EQ(WorldRight, 3.0);
        EXPECT_EQ(WorldBottom, -3.0);
        EXPECT_EQ(WorldTop, 3.0);
        // Compared with a small tolerance because 973 / 6 has no exact binary form.
        EXPECT_DOUBLE_EQ(ScaleX, c.pxPerAu);
        EXPECT_DOUBLE_EQ(ScaleY, c.pxPerAu);
        EXPECT_EQ(ToScreenX(0), c.sunX);
        EXPECT_EQ(ToScreenY(0), c.sunY);
        EXPECT_EQ(ToScreenY(-3), c.bottomRow);
        EXPECT_EQ(EarthOrbitPx, c.earthPx);
        EXPECT_EQ(PlanetOrbitPx, c.planetPx);
        // Outer and inner go by size, not by body: with the inner planet chosen, the Earth's orbit
        // becomes the outer one.
        EXPECT_EQ(OuterOrbitPx, c.outer ? c.planetPx : c.earthPx);
        EXPECT_EQ(InnerOrbitPx, c.outer ? c.earthPx : c.planetPx);
        EXPECT_EQ(CentreOffsetPx, c.centrePx);
    }
}

TEST_F(Scene, OnlyTheExactWordBerechnungLiftsTheWorldWindow) {
    struct Case {
        std::vector<std::string> args;
        bool forceNoParameter;
        bool lifted;
    };
    // The comparison is exact and looks at the first parameter alone: letter case, a trailing
    // blank, extra letters or a place in second position all keep the normal window.
    const Case cases[] = {
        {{"prog", "Berechnung"}, false, true},
        {{"prog", "Berechnung", "x"}, false, true},
        {{"prog", "berechnung"}, false, false},
        {{"prog", "BERECHNUNG"}, false, false},
        {{"prog", "Berechnung2"}, false, false},
        {{"prog", "Berechnung "}, false, false},
        {{"prog", "xBerechnung"}, false, false},
        {{"prog", "Berech"}, false, false},
        {{"prog", "x", "Berechnung"}, false, false},
        {{"prog"}, false, false},
        // The word counts only together with the preset flag.
        {{"prog", "Berechnung"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : std::string("(none)"));
        FakeArguments args(c.args);
        InitDefaults();
        // Must stand between the two calls: InitDefaults would overwrite the flag if it came
        // later, and InitScene has already used it by the end.
        if (c.forceNoParameter) HasParameter = false;
        InitScene();
        EXPECT_EQ(WorldLeft, -3.0);
        EXPECT_EQ(WorldRight, 3.0);
        // The lifted window is still 6 units high, so the scale stays at 119.5 and only the rows
        // move: y = 0 lands at 4.5 * 119.5 = 537.75, row 538. The old lower edge y = -3 falls to
        // row 896, below the window itself.
        EXPECT_EQ(WorldBottom, c.lifted ? -1.5 : -3.0);
        EXPECT_EQ(WorldTop, c.lifted ? 4.5 : 3.0);
        EXPECT_EQ(ToScreenX(0), 486);
        EXPECT_EQ(ToScreenY(0), c.lifted ? 538 : 358);
        EXPECT_EQ(ToScreenY(-3), c.lifted ? 896 : 717);
        // The radii are measured along x and do not move with the window.
        EXPECT_EQ(EarthOrbitPx, 120);
        EXPECT_EQ(PlanetOrbitPx, 182);
    }
}

TEST_F(Scene, PlanetConstants) {
    struct Case {
        bool outer, eccentricity, inclination;
        double a, e, centre, incl, latScale, speed;
    };
    const double mars = 1.85 * M_PI / 180, venus = 3.395 * M_PI / 180;
    // The centre offset is eccentricity times semi-major axis, about 0.142 for the outer planet,
    // and drops to zero when eccentricity is switched off. Inclinations are given in degrees and
    // converted to radians.
    const Case cases[] = {
        {true, true, true, 1.523, 0.0934, 0.0934 * 1.523, mars, M_PI / 12, 3.3429510190633067},
        {true, false, false, 1.523, 0.0934, 0, 0, M_PI / 12, 3.3429510190633067},
        {true, true, false, 1.523, 0.0934, 0.0934 * 1.523, 0, M_PI / 12, 3.3429510190633067},
        {true, false, true, 1.523, 0.0934, 0, mars, M_PI / 12, 3.3429510190633067},
        {false, true, true, 0.723, 0.0068, 0.0068 * 0.723, venus, M_PI / 9, 10.220506585954439},
        {false, false, false, 0.723, 0.0068, 0, 0, M_PI / 9, 10.220506585954439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.outer ? "outer" : "inner") << " e=" << c.eccentricity << " i=" << c.inclination);
        ChooseOptions(c.outer, c.eccentricity, c.inclination);
        InitDefaults();
        InitScene();
        EXPECT_EQ(SemiMajorAxis, c.a);
        EXPECT_EQ(Eccentricity, c.e) << "kept whether or not it is used";
        EXPECT_DOUBLE_EQ(CentreOffset, c.centre);
        // The tolerance scales with the expected value, so for a switched-off inclination it is
        // zero and the result must be exactly 0.
        EXPECT_NEAR(Inclination, c.incl, 4e-15 * c.incl);
        EXPECT_NEAR(LatitudeScale, c.latScale, 4e-15 * c.latScale);
        EXPECT_NEAR(AngularSpeed, c.speed, 4e-15 * c.speed);
        if (c.inclination) {
            EXPECT_NEAR(SinInclination, std::sin(c.incl), 1e-16);
            // Doubles just below 1 lie about 1.1e-16 apart, more than this tolerance, so the
            // cosine must match exactly.
            EXPECT_NEAR(CosInclination, std::cos(c.incl), 1e-16);
        } else {
            // A flat orbit must give exactly 0 and 1, leaving no rounding residue to tilt it.
            EXPECT_EQ(SinInclination, 0.0);
            EXPECT_EQ(CosInclination, 1.0);
        }
        if (!c.eccentricity) {
            EXPECT_EQ(CentreOffsetPx, 0);
        }
    }
}

TEST_F(Scene, ANewRunStartsFromTheSameStateWhateverTheLastOneLeft) {
    InitDefaults();
    InitScene();
    // Each value differs from what InitScene sets, so a forgotten reset shows. The trace entries,
    // the epicycle position and the text are changed to show the reverse, that InitScene leaves
    // them alone.
    Time = -12.5;
    Direction = -1.0;
    StepDelay = 1677721600;
    StepCount = 9876;
    FirstStep = false;
    TimeStep = 0.5;  // belongs to the defaults, not to the scene
    EpicycleX = 0.25;
    PlanetTrace[3] = {11, 12};
    StripTrace[10000] = {13, 14};
    DaysText = std::string("  42");
    InitScene();
    EXPECT_EQ(Time, 0.0);
    EXPECT_EQ(Direction, 1.0);
    EXPECT_EQ(StepDelay, 200);
    EXPECT_EQ(StepCount, 0);
    EXPECT_TRUE(FirstStep);
    EXPECT_EQ(TimeStep, 0.5);
    // The step's own values carry over into the new run.
    EXPECT_EQ(EpicycleX, 0.25);
    EXPECT_EQ(PlanetTrace[3].x, 11);
    EXPECT_EQ(PlanetTrace[3].y, 12);
    EXPECT_EQ(StripTrace[10000].x, 13);
    EXPECT_EQ(StripTrace[10000].y, 14);
    EXPECT_EQ(DaysText, std::string("  42"));
    // InitScene does not reset this value, so it is cleared by hand for later tests; TimeStep
    // comes back through InitDefaults in the teardown.
    EpicycleX = 0;
}

TEST_F(Scene, ClearsTheScreenAndShowsThePromptOnlyWithAPreset) {
    for (bool preset : {false, true}) {
        SCOPED_TRACE(preset ? "preset" : "questions");
        FakeArguments args(preset ? std::vector<std::string>{"prog", "x"} : std::vector<std::string>{"prog"});
        InitDefaults();
        // The canvas is blackened after InitDefaults, so that the white found later can come only
        // from InitScene. A scene that skipped its clear would leave the whole canvas black.
        SetFill(255, Black, Black);
        Canvas->FillRect(0, 0, Canvas->Width(), Canvas->Height());
        InitScene();
        if (!preset) {
            EXPECT_EQ(NonWhitePixels(), 0);
            continue;
        }
        // The prompt, black on its white box with the bottom-left corner at
        // (100, 100), and nothing else.
        const Frame drawn = CopyFrame();
        // Draws the expected picture from scratch on a cleared canvas and compares whole frames.
        // The text is converted because ü takes two bytes in UTF-8 but one in the console's
        // character set.
        ClearScreen();
        DrawText(100, 100, runtime::Utf8ToCp1252("Taste drücken ! "), Black);
        EXPECT_TRUE(drawn == CopyFrame());
        const int w = Canvas->TextWidth(runtime::Utf8ToCp1252("Taste drücken ! "));
        int black = 0;
        // The text stands on its lower edge, so its box covers the CharHeight rows above row 100.
        // The minimum of 40 black pixels rules out two equally empty frames, and the equal total
        // shows that nothing lies outside the box or has another colour.
        for (int y = 100 - CharHeight; y < 100; ++y)
            for (int x = 100; x < 100 + w; ++x) black += PixelColorIndex(x, y) == Black;
        EXPECT_GT(black, 40);
        EXPECT_EQ(NonWhitePixels(), black);
    }
}

}  // namespace
