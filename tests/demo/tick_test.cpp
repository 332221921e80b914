// The tick procedure: when it draws, what each run-time key does, the
// pause and single-step modes, restarts and snapshots.
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/Palette.h"
#include "console/ProgramEnd.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/StatusLine.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "gif/Gif.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

#include "support/Frame.h"
#include "support/GifReader.h"
#include "support/ScratchFolder.h"
#include "support/StartRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

int SetupCalls = 0;

// Stands in for the set-up questions: a geocentric outer planet with every
// option, as the proposed answers give it.
void FakeSetup() {
    ++SetupCalls;
    StartRun(LessonRun);
}

// Counts the call but starts no run, so SetupDone stays false and the next tick has to ask again.
void NeverActive() {
    ++SetupCalls;
}

// Appends to the end of the buffer, while Tick takes one key from the front, so the codes act in
// the order given, one tick each.
void Keys(const std::vector<int>& codes) {
    for (int c : codes) KeyBuffer.push_back(char(c));
}

class TickTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. SetupDone must be false and FakeSetup installed before
    // Tick is called, since that tick starts the run and draws its first step.
    void SetUp() override {
        KeyBuffer.clear();
        SetupDone = false;
        SingleStep = false;
        SetupCalls = 0;
        SetupProcedure = FakeSetup;
        Tick();  // set-up and first step
        ASSERT_TRUE(SetupDone);
        SetupCalls = 0;
        // Keeps the many ticks of the tests from waiting between steps.
        StepDelay = 0;
    }
    void TearDown() override {
        // The procedure, the buffer and the flags are globals that outlive the fixture, so they
        // are put back for tests that do not set them themselves.
        SetupProcedure = DoNothing;
        KeyBuffer.clear();
        SingleStep = false;
        Paused = false;
    }
};

TEST(TickBeforeSetup, DrawsNothingWhileTheSetupDoesNotComplete) {
    SetupDone = false;
    SetupProcedure = NeverActive;
    SetupCalls = 0;
    // A value that a started run or a drawn step would change.
    StepCount = 7;
    Keys({'s'});
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(SetupCalls, 5);
    EXPECT_FALSE(SetupDone);
    EXPECT_EQ(StepCount, 7);
    EXPECT_EQ(KeyBuffer.size(), 1u) << "keys wait until the run has started";
    KeyBuffer.clear();
    SetupProcedure = DoNothing;
}

TEST_F(TickTest, FreeRunningDrawsOneStepPerTick) {
    const int before = StepCount;
    const double t = Time;
    for (int i = 0; i < 4; ++i) Tick();
    EXPECT_EQ(StepCount, before + 4);
    // Four separate additions may round differently from one multiplication, hence the comparison
    // with a small tolerance.
    EXPECT_DOUBLE_EQ(Time, t + 4 * TimeStep);
    EXPECT_EQ(SetupCalls, 0);
}

TEST_F(TickTest, SingleStepDrawsOneStepPerKey) {
    Keys({'e'});
    Tick();  // switches single step on and still draws
    ASSERT_TRUE(SingleStep);
    const int before = StepCount;
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(StepCount, before) << "no key, no step";
    // Two keys for three ticks: the first two use one key and draw one step each, the third finds
    // the buffer empty and draws nothing. "x" has no action of its own but still releases a step.
    Keys({'x', '+'});
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(StepCount, before + 2);
    Keys({'p'});
    Tick();
    EXPECT_FALSE(Paused) << "p does nothing in single-step mode";
    EXPECT_EQ(StepCount, before + 3);
    // The tick that switches the mode off draws too, giving before + 4; the next one runs freely
    // without a key and gives before + 5.
    Keys({'e'});
    Tick();
    EXPECT_FALSE(SingleStep);
    Tick();
    EXPECT_EQ(StepCount, before + 5);
}

TEST_F(TickTest, PauseHoldsFromTheNextTickAndAnyKeyEndsItUnused) {
    Keys({'p'});
    const int before = StepCount;
    Tick();
    EXPECT_TRUE(Paused);
    EXPECT_EQ(StepCount, before + 1) << "the tick that pauses still draws";
    Tick();
    Tick();
    EXPECT_EQ(StepCount, before + 1);
    // Esc and "s" end the pause without their actions.
    for (int key : {27, int('s')}) {
        Keys({key});
        const int n = StepCount;
        Tick();
        EXPECT_FALSE(Paused);
        EXPECT_EQ(StepCount, n + 1) << "the same tick draws a step";
        EXPECT_EQ(SetupCalls, 0);
        EXPECT_EQ(SnapshotNumber, 0);
        // Pauses again, so that the next key of the loop also meets a paused run.
        Keys({'p'});
        Tick();
        ASSERT_TRUE(Paused);
    }
    EXPECT_FALSE(Paused && SingleStep);
}

TEST_F(TickTest, SpeedKeys) {
    ASSERT_EQ(StepDelay, 0);
    StepDelay = 200;
    // Integer halving drops the remainder, as in 25 to 12 and 3 to 1. At 1 the delay stays put
    // instead of falling to 0.
    std::vector<int> expected = {100, 50, 25, 12, 6, 3, 1, 1};
    for (int e : expected) {
        Keys({14});
        Tick();
        EXPECT_EQ(StepDelay, e);
    }
    StepDelay = 1;  // so the steps below do not wait
    HandleKey(13);
    EXPECT_EQ(StepDelay, 2);
    HandleKey(13);
    EXPECT_EQ(StepDelay, 4);
    // The slowest pace is a step every 3.2 s, however long the key is held:
    // from 200 four doublings, from 1 the twelfth doubling stops there.
    for (const auto& [from, presses, slowest] : {std::tuple{200, 4, 3200}, std::tuple{1, 12, 3200},
                                                 std::tuple{200, 300, 3200}, std::tuple{3, 11, 3200}}) {
        // From 3, ten presses give 3072 and the eleventh would give 6144, so it stops at 3200.
        // Without the limit, 300 doublings would overflow an int.
        StepDelay = from;
        for (int i = 0; i < presses; ++i) HandleKey(13);
        EXPECT_EQ(StepDelay, slowest) << from << " after " << presses;
    }
    StepDelay = 200;
    HandleKey(13);
    HandleKey(13);
    HandleKey(13);
    EXPECT_EQ(StepDelay, 1600) << "below the slowest pace every press doubles";
    StepDelay = 3200;
    HandleKey(14);
    EXPECT_EQ(StepDelay, 1600) << "the right arrow halves the slowest pace";
    StepDelay = 0;
}

TEST_F(TickTest, DirectionKeysTakeEffectAfterTheCurrentFrame) {
    const double t = Time;
    Keys({'-'});
    Tick();
    EXPECT_EQ(Direction, -1.0);
    // The key is taken before Time moves on, so this same tick already steps backwards.
    EXPECT_DOUBLE_EQ(Time, t - TimeStep);
    Keys({'-', '+', '+'});
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(Direction, 1.0);
}

TEST_F(TickTest, OnlyTheListedLowerCaseCodesAct) {
    for (int code : {int('E'), int('P'), int('S'), int('q'), 23, 1, 255, 0}) {
        const int delay = StepDelay;
        Keys({code});
        Tick();
        EXPECT_FALSE(Paused) << code;
        EXPECT_FALSE(SingleStep) << code;
        EXPECT_EQ(StepDelay, delay) << code;
        EXPECT_EQ(SnapshotNumber, 0) << code;
        EXPECT_EQ(SetupCalls, 0) << code;
    }
}

TEST_F(TickTest, TraceCountStartsAgainAtTenThousand) {
    // The tick that finds the count at its limit begins again and draws a step, which leaves 1 and
    // not 0.
    StepCount = TraceLength;
    Tick();
    EXPECT_EQ(StepCount, 1);
}

TEST_F(TickTest, EscRunsANewSetupInTheSameTickKeepingSingleStepAndKeys) {
    SingleStep = true;
    Direction = -1.0;
    // Esc is at the front and is the only key this tick takes. The other two must survive the new
    // set-up in their order, while Direction and StepCount start afresh.
    Keys({27, '+', 'x'});
    Tick();
    EXPECT_EQ(SetupCalls, 1);
    EXPECT_TRUE(SingleStep);
    EXPECT_EQ(StepCount, 1) << "the first step of the new run is drawn";
    EXPECT_EQ(Direction, 1.0);
    EXPECT_EQ(KeyBuffer, std::string("+x"));
}

TEST_F(TickTest, StatusLineTexts) {
    Keys({'p'});
    Tick();
    // The step ends with the help line on the status line again.
    Keys({'e'});
    // This "e" is spent on ending the pause, so single step is not switched on.
    Tick();
    EXPECT_EQ(HelpLine.size(), 71);
    EXPECT_EQ(HelpLineLong.size(), 81);
    EXPECT_EQ(PauseText.size(), 71);
    EXPECT_EQ(SingleStepText.size(), 71);
}

class SnapshotTest : public TickTest {
protected:
    std::string Name(const std::string& middle) { return ProgramName + middle + ".gif"; }
    ScratchFolder dir;
    // Built from dir.Path(), so dir must be declared first; members are destroyed in the reverse
    // order.
    WorkingFolder inside{dir.Path()};
};

TEST_F(SnapshotTest, SavesTheScreenAsThePreviousStepLeftIt) {
    // Copied before the tick, because the snapshot is taken before that tick draws its own step.
    const Frame before = CopyFrame();
    Keys({'s'});
    Tick();
    EXPECT_EQ(SnapshotNumber, 1);
    const DecodedGif gif = DecodeGif(Name("0"));
    ASSERT_EQ(gif.width, before.width);
    ASSERT_EQ(gif.height, before.height);
    // Colours outside the palette (the dim fill of the construction points)
    // are written as entry 255; everything else comes back as it was.
    const PaletteRecord& last = PaletteComponents[255];
    // Packs red into the lowest byte, then green, then blue, to match Pixel: components 1, 2, 3
    // give 0x030201.
    const std::uint32_t unmatched = last.Red | (last.Green << 8) | (unsigned(last.Blue) << 16);
    int differing = 0, outside = 0;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            const std::uint32_t shown = before.Pixel(x, y);
            bool inPalette = false;
            for (std::uint32_t c : Palette) inPalette = inPalette || c == shown;
            if (!inPalette) ++outside;
            if (gif.Color(x, y) != (inPalette ? shown : unmatched)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    // Makes sure the replacement by entry 255 was really exercised by this picture.
    EXPECT_GT(outside, 0) << "the construction points' dim fill is not a palette colour";
}

TEST_F(SnapshotTest, NamesCountUpThroughTheCodeTable) {
    // Eleven snapshots use the numbers 0 to 10. The name is the character with code 48 + number,
    // so 9 gives "9" and 10 gives ":".
    for (int i = 0; i < 11; ++i) {
        Keys({'s'});
        Tick();
    }
    EXPECT_TRUE(std::filesystem::exists(Name("9")));
    EXPECT_TRUE(std::filesystem::exists(Name(":")));
    // 180 + 48 = 228 is "ä" in the Windows-1252 table, and 80 + 48 = 128 is "€".
    EXPECT_EQ(SnapshotFileName(180), Name("ä"));
    EXPECT_EQ(SnapshotFileName(80), Name("€"));
    EXPECT_EQ(SnapshotFileName(207), Name("ÿ"));
    // Control characters and "/" cannot be names: they have none.
    for (int byte : {0, 31, int('/'), 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(SnapshotFileName((byte - 48) & 0xFF), "") << byte;
    // The code wraps at 256: 240 + 48 = 288 becomes 32, the space, and number 256 comes round to
    // "0" again.
    EXPECT_EQ(SnapshotFileName(208 + 32), Name(" "));
    EXPECT_EQ(SnapshotFileName(256), Name("0"));
    // From a number on: its own name first, then every later byte round to
    // the one before, those without a name left out.
    const std::vector<std::string> names = SnapshotFileNames(10);
    // Of 256 bytes 39 have no name: 32 control characters, "/", 0x7F and the five unassigned codes
    // listed above, leaving 217.
    ASSERT_EQ(names.size(), 217u);
    EXPECT_EQ(names.front(), Name(":"));
    EXPECT_EQ(names[1], Name(";"));
    EXPECT_EQ(names.back(), Name("9"));
}

TEST_F(SnapshotTest, AFailedSnapshotLeavesTheNumberAndTheEarlierFile) {
    Keys({'s'});
    Tick();
    ASSERT_EQ(SnapshotNumber, 1);
    // The folder gone: no file can be made.
    std::filesystem::remove(Name("0"));
    // remove deletes a folder only when it is empty, so the first snapshot has to go before it.
    std::filesystem::remove(dir.Path());
    Keys({'s'});
    const int steps = StepCount;
    EXPECT_THROW(Tick(), GifWriteError);
    EXPECT_EQ(SnapshotNumber, 1);
    EXPECT_EQ(StepCount, steps) << "the failed tick draws no step";
    // The folder is still missing, yet this tick succeeds: the "s" was already taken from the
    // buffer before the exception, so the snapshot is not tried again.
    Tick();
    EXPECT_EQ(StepCount, steps + 1) << "the next tick goes on";
}

TEST_F(SnapshotTest, AFolderInTheWayIsPassedOver) {
    ASSERT_TRUE(std::filesystem::create_directory(Name("0")));
    Keys({'s'});
    Tick();
    // The number goes up by one for the snapshot, even though the file had to take the name after
    // the blocked one.
    EXPECT_EQ(SnapshotNumber, 1);
    EXPECT_TRUE(std::filesystem::is_empty(Name("0")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Name("1")));
    EXPECT_EQ(dir.FileCount(), 1u);
}

TEST(Preset, SubstringsSetTheOptions) {
    // Each row gives a word and the flags expected from it. Matching depends on case, and one word
    // may set several flags: "MarsBerechnung" sets both mars and single.
    struct Case {
        const char* word;
        bool geo, exz, neigung, mars, single;
    } cases[] = {
        {"Marsgeozentrisch", true, false, false, true, false},
        {"MarsgeozentrischmNeigung", true, false, true, true, false},
        {"Marsheliozentrisch", false, false, false, true, false},
        {"MarsBerechnung", false, false, false, true, true},
        {"mars", false, false, false, false, false},
        {"", false, false, false, false, false},
        {"geozexzNeigungMarsBerechnung", true, true, true, true, true},
        {"GEOZ EXZ neigung", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // These three start opposite to what is expected, so the last check proves that
        // ApplyPreset sets them for every word. The other flags carry over from the row before, so
        // "Marsheliozentrisch" also shows Geocentric being cleared.
        EclipticOnly = true;
        DrawOrbit = Continuous = false;
        ApplyPreset(c.word);
        EXPECT_EQ(Geocentric, c.geo) << c.word;
        EXPECT_EQ(WithEccentricity, c.exz) << c.word;
        EXPECT_EQ(WithInclination, c.neigung) << c.word;
        EXPECT_EQ(OuterPlanet, c.mars) << c.word;
        EXPECT_EQ(SingleStep, c.single) << c.word;
        EXPECT_TRUE(DrawOrbit && Continuous && !EclipticOnly) << c.word;
    }
    SingleStep = false;
}

// The end cannot be taken back within a process: a child of its own ends.
class ProgramEndTest : public TickTest {};

TEST_F(ProgramEndTest, EscWithAPresetEndsTheProgram) {
    // The block runs in a child process, so HasParameter and the ending state do not reach the
    // other tests. Its exit code is 0 only if the exception came, the ending was noted and no
    // set-up was asked for.
    EXPECT_EXIT(
        {
            HasParameter = true;
            Keys({27});
            bool thrown = false;
            try {
                Tick();
            } catch (const console::ProgramEnd&) {
                thrown = true;
            }
            std::exit(thrown && console::Ending() && SetupCalls == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
