// The console's state and values: start-up and hook slots, the ticks, the
// window's caption and size, font and clearing, the palette, the fill, the
// world mapping, number formatting and the wait.
#include "console/Backend.h"
#include "console/Draw.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/KeyCodes.h"
#include "console/Palette.h"
#include "console/ProgramEnd.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "runtime/Program.h"
#include "support/Frame.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Drives the console through its free functions and then reads back the globals, the key buffer or
// single canvas pixels. That state is shared by the whole process, so tests that change the window
// size, the font or the pen style put them back before they end. The window tests also count on a
// 1024 by 768 canvas being in place when they start. The palette and mapping fixtures load their
// own starting state instead. Expected colours are packed with red in the lowest byte, then green,
// then blue: Rgb(1, 2, 3) is 1 + 512 + 196608 = 197121.
constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
    return r + 256u * g + 65536u * b;
}

// ---------------------------------------------------------------- start-up, hooks

TEST(StartUp, ProgramNameIsTheFileNameWithoutFolderAndExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Only the last dot of the last path part starts an extension: loops.old.exe keeps its first
    // dot, and the dot in the folder /a.b must not cut the name prog.
    const Case cases[] = {
        {"/opt/x/loops.old.exe", "loops.old"},
        {"/a.b/prog", "prog"},
        {"/usr/bin/planetenschleifen", "planetenschleifen"},
        {"/home/u/Planeten Schleifen.bin", "Planeten Schleifen"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramNameFromPath(c.path), c.name) << c.path;
}

TEST(StartUp, StartConsoleFillsBothHookSlotsWithDoNothing) {
    // The slots and the buffer first get values that StartConsole must replace. A lambda without
    // captures converts to a function pointer of its own, so the comparisons with DoNothing fail
    // if a slot is left as it was.
    SetupProcedure = [] {};
    TickProcedure = [] {};
    KeyBuffer = "xyz";
    StartConsole();
    EXPECT_EQ(SetupProcedure, &DoNothing);
    EXPECT_EQ(TickProcedure, &DoNothing);
    EXPECT_TRUE(KeyBuffer.empty());
    EXPECT_EQ(ProgramName, "console_state_test");
}

// A process that runs the console again (the export page makes one film
// after another) starts each run un-ended; an old end would end it at once.
TEST(StartUp, StartConsoleForgetsAnEarlierEnd) {
    StartConsole();
    console::RequestEnd();
    // An assertion that stops the test: if the request had not registered, the last check would
    // pass without showing that StartConsole resets anything. The second start also leaves the
    // process un-ended for the tests that follow.
    ASSERT_TRUE(console::Ending());
    StartConsole();
    EXPECT_FALSE(console::Ending());
}

// ---------------------------------------------------------------- keyboard handlers

// What a platform hands over, straight into the handlers: the key table
// without any window system.
TEST(KeyHandlers, FillTheBufferDirectly) {
    // Nine calls leave four codes. The first gives 32 and the last 255, while the 13 passed to
    // OnKeyPressed does not appear in the buffer. Pressing C alone, or with Shift and Ctrl
    // together, must not request the end, which the check of Ending covers.
    KeyBuffer.clear();
    OnKeyDown(console::keys::F1 + 4, console::keys::Shift);  // Shift+F5: 32, like the space bar
    OnKeyDown(console::keys::F1 + 4, console::keys::Ctrl | console::keys::Shift);
    OnKeyDown(console::keys::Home, console::keys::Alt | console::keys::Ctrl);
    OnKeyDown(console::keys::Other, 0);
    OnKeyDown(console::keys::C, 0);
    OnKeyDown(console::keys::C, console::keys::Shift | console::keys::Ctrl);
    OnKeyPressed(13);
    OnKeyPressed(0);  // NUL: NextKey's 0 means "no key", so it is not stored
    OnKeyPressed(255);
    std::vector<int> unsignedCodes;
    // Where char is signed, code 255 would read back as -1; going through unsigned char keeps the
    // codes in 0 to 255.
    for (char c : KeyBuffer) unsignedCodes.push_back(static_cast<unsigned char>(c));
    EXPECT_EQ(unsignedCodes, (std::vector<int>{32, 17, 23, 255}));
    EXPECT_FALSE(console::Ending());
    KeyBuffer.clear();
}

// A held key repeats faster than slow steps take its codes: a repeat adds
// its codes only once the last ones have been taken, or something else
// came after them; a press that is no repeat always adds.
TEST(KeyHandlers, ARepeatAddsNothingWhileItsCodesWaitAtTheEnd) {
    KeyBuffer.clear();
    const console::KeyPress left{console::keys::Left, 0, "", false};
    // Each held press is a copy that differs from the first press only in its repeat flag, so a
    // different result can come from that flag alone.
    console::KeyPress leftHeld = left;
    leftHeld.repeat = true;
    const console::KeyPress x{console::keys::Other, 0, "x", false};
    console::KeyPress xHeld = x;
    xHeld.repeat = true;
    // Each row gives a press and the whole buffer expected after it. The buffer carries over from
    // row to row, so the rows cannot be reordered or run singly. Left adds code 13; its repeats
    // add nothing until x stands at the end, then one more 13 goes in and the next repeat is
    // dropped again. In "\x0dx" the escape ends before the x, which is no hexadecimal digit; a
    // letter from a to f there would be read as part of the number.
    const std::vector<std::pair<const console::KeyPress*, std::string>> steps = {
        {&left, "\x0d"},          {&leftHeld, "\x0d"},         {&leftHeld, "\x0d"},
        {&x, "\x0dx"},            {&leftHeld, "\x0dx\x0d"},     {&leftHeld, "\x0dx\x0d"},
        {&left, "\x0dx\x0d\x0d"}, {&xHeld, "\x0dx\x0d\x0dx"}, {&xHeld, "\x0dx\x0d\x0dx"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DeliverKey(*steps[i].first);
        EXPECT_EQ(KeyBuffer, steps[i].second) << "after step " << i;
    }
    // The buffer holds just one code here, so NextKey empties it and the repeat that follows has
    // nothing waiting in front of it.
    KeyBuffer = "\x0d";
    EXPECT_EQ(NextKey(), 13);
    DeliverKey(leftHeld);
    EXPECT_EQ(KeyBuffer, "\x0d") << "the last code taken, the next repeat counts";
    KeyBuffer.clear();
}

// ---------------------------------------------------------------- window, font, clearing

TEST(Window, MaxXAndMaxYAreTheLastColumnAndRow) {
    // The limits are the size less one, 1024 - 1 = 1023, and must follow a resize at once. The
    // last resize restores the size that the other window tests draw on.
    EXPECT_EQ(MaxX(), 1023);
    EXPECT_EQ(MaxY(), 767);
    ResizeConsole(800, 600);
    EXPECT_EQ(MaxX(), 799);
    EXPECT_EQ(MaxY(), 599);
    ResizeConsole(1024, 768);
    EXPECT_EQ(MaxX(), 1023);
}

// The cell size is taken from a single letter, which stands for the whole font only if its letters
// share one width. The comparisons below establish that with strings of 17 characters.
TEST(Window, ConsoleFontIsFixedPitch) {
    EXPECT_EQ(CharWidth, Canvas->TextWidth(std::string("T")));
    EXPECT_EQ(CharHeight, Canvas->TextHeight(std::string("T")));
    // Fixed pitch: texts of equal length line up, whatever their letters.
    const int title = Canvas->TextWidth(std::string("Planetenschleifen"));
    EXPECT_EQ(Canvas->TextWidth(std::string("=================")), title);
    // In a proportional font i and W would lie far apart in width, so these two strings are the
    // strictest check of the pitch.
    EXPECT_EQ(Canvas->TextWidth(std::string("iiiiiiiiiiiiiiiii")), title);
    EXPECT_EQ(Canvas->TextWidth(std::string("WWWWWWWWWWWWWWWWW")), title);
    // The screens of the demonstration are laid out for these metrics.
    EXPECT_EQ(CharWidth, 8);
    EXPECT_EQ(CharHeight, 15);
}

// The surface has the one console font: no request changes the text grid
// the screens are laid out for, nor the pixels of a text.
TEST(Window, EveryFontRequestKeepsTheConsoleFont) {
    // The same text is drawn again at the same place without clearing between, so a changed width,
    // height or weight would show up as a difference from the first frame. The palette is loaded
    // first because Black is an index into it.
    LoadDefaultPalette();
    DrawText(100, 100, "Planetenschleifen", Black);
    const Frame regular = CopyFrame();
    struct Case {
        const char* name;
        int size, bold;
    };
    // Varies the weight, the size and the font name in turn, including a name that usually stands
    // for a proportional font.
    const Case cases[] = {
        {"Courier", 10, 1}, {"Courier", 10, 2}, {"Courier", 12, 0}, {"MS Sans Serif", 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.size << " bold " << c.bold);
        SetFont(c.name, c.size, c.bold);
        EXPECT_EQ(CharWidth, 8);
        EXPECT_EQ(CharHeight, 15);
        DrawText(100, 100, "Planetenschleifen", Black);
        EXPECT_TRUE(CopyFrame() == regular);
    }
    SetFont("Courier", 10, 0);
    ClearScreen();
}

// Gives the font, pen, brush and pen style values of their own before the clear, because a clear
// that painted with the canvas's own tools and forgot to restore them would be caught only by
// values other than the usual ones.
TEST(Window, ClearScreenWhitensAllButKeepsFontPenAndBrush) {
    LoadDefaultPalette();
    SetFont("Courier", 12, 1);
    const int charWidth = CharWidth, charHeight = CharHeight;
    DrawText(300, 300, std::string("Text"), Red);
    // The two diagonals run from corner to corner, so a strip left unpainted at an edge would keep
    // blue pixels. They also leave the pen at Palette[Blue], which is checked after the clear.
    DrawLine(0, 0, 1023, 767, Blue);
    DrawLine(1023, 0, 0, 767, Blue);
    SetFill(255, Yellow, Black);
    // With a clear pen, outlines are not drawn, so the clear must reach the border pixels without
    // help from the pen.
    Canvas->SetPenStyle(surface::Surface::PenStyle::Clear);

    ClearScreen();

    EXPECT_EQ(CharWidth, charWidth);
    EXPECT_EQ(CharHeight, charHeight);
    EXPECT_EQ(Canvas->PenColor(), Palette[Blue]);
    EXPECT_EQ(Canvas->BrushColor(), Palette[Yellow]);
    EXPECT_EQ(Canvas->GetPenStyle(), surface::Surface::PenStyle::Clear);
    int notWhite = 0;
    // Counts the mismatches and asserts once, rather than making 1024 * 768 = 786432 separate
    // assertions that could flood the log.
    for (int y = 0; y < Canvas->Height(); ++y)
        for (int x = 0; x < Canvas->Width(); ++x) notWhite += Canvas->Pixel(x, y) != Rgb(255, 255, 255);
    EXPECT_EQ(notWhite, 0);

    // A clear pen left behind would make lines in later tests invisible.
    Canvas->SetPenStyle(surface::Surface::PenStyle::Solid);
    SetFont("Courier", 10, 0);
}

// ---------------------------------------------------------------- palette

class PaletteTest : public ::testing::Test {
protected:
    // Reloads the table before each test, so a change made to an entry elsewhere cannot reach
    // these expectations.
    void SetUp() override { LoadDefaultPalette(); }
};

TEST_F(PaletteTest, DefaultPaletteRepeatsTheBaseColoursWithPureWhiteAt15) {
    EXPECT_EQ(Palette[15], Rgb(255, 255, 255));
    EXPECT_EQ(PaletteComponents[15].Red, 255);
    EXPECT_EQ(PaletteComponents[15].Green, 255);
    EXPECT_EQ(PaletteComponents[15].Blue, 255);
    EXPECT_EQ(Palette[31], Rgb(252, 252, 252));
    EXPECT_EQ(Palette[255], Rgb(252, 252, 252));
    EXPECT_EQ(PaletteComponents[31].Red, 252);
    EXPECT_EQ(Palette[4], Rgb(160, 28, 28));
    EXPECT_EQ(Palette[20], Rgb(160, 28, 28));
    EXPECT_EQ(PaletteComponents[6].Blue, 0);
    EXPECT_EQ(PaletteComponents[6].Green, 120);
    EXPECT_EQ(PaletteComponents[6].Red, 160);
    EXPECT_EQ(PaletteComponents[6].Zero, 0);
    EXPECT_EQ(Palette[7], Rgb(196, 196, 196));
    EXPECT_EQ(Palette[14], Rgb(252, 252, 72));
    // Entries repeat with a period of 16, except that entry 15 is pure white while 31, 47 and so
    // on up to 255 hold 252 in each channel. The index therefore folds to 31 for those: entry 20
    // is compared with 4, entry 47 with 31. The loop compares just the red component, but the
    // packed colour covers all three channels.
    for (int i = 16; i < 256; ++i) {
        EXPECT_EQ(Palette[i], Palette[i % 16 == 15 ? 31 : i % 16]) << "entry " << i;
        EXPECT_EQ(PaletteComponents[i].Red, PaletteComponents[i % 16 == 15 ? 31 : i % 16].Red) << i;
    }
    EXPECT_EQ(TextBackground, 15);
    // The colour names must equal their palette positions, since drawing calls take the name as an
    // index.
    const int named[16] = {Black,    Blue,         Green,    Cyan,      Red,        Magenta,
                           Brown,    LightGray,    DarkGray, LightBlue, LightGreen, LightCyan,
                           LightRed, LightMagenta, Yellow,   White};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(named[i], i);
    EXPECT_EQ(Canvas->Pixel(0, 0), Rgb(255, 255, 255));
}

TEST_F(PaletteTest, PixelColorIndexFindsTheFirstEntryOr255) {
    struct Case {
        std::uint32_t colour;
        int index;
    };
    // The lowest matching index wins: (160, 28, 28) stands at 4, 20, 36 and so on, and gives 4.
    // The result 255 means no match. It stays distinct from a real hit here because entry 255 has
    // the same colour as entry 31, which is found first. The last case is entry 4 with red and
    // blue exchanged, and would match if the byte order were mixed up.
    const Case cases[] = {
        {Rgb(252, 252, 252), 31}, {Rgb(255, 255, 255), 15}, {Rgb(0, 0, 0), 0},       {Rgb(1, 2, 3), 255},
        {Rgb(160, 28, 28), 4},    {Rgb(252, 252, 72), 14},  {Rgb(196, 196, 196), 7}, {Rgb(28, 28, 160), 255},
    };
    for (const Case& c : cases) {
        Canvas->SetPixel(17, 23, c.colour);
        EXPECT_EQ(PixelColorIndex(17, 23), c.index) << std::hex << c.colour;
    }
    Canvas->SetPixel(17, 23, Rgb(255, 255, 255));
}

// FAULT (reported to the lead): intensities 10 and 130 give k one too high
// (12 and 150); 10 * 1.15 and 130 * 1.15 come out as exact halves in double
// precision, so they round up instead of down.
TEST_F(PaletteTest, FillIntensityScalesTheColour) {
    // Through pure white the brush shows k itself: k = round(intensity * 1.15), at most 255.
    struct Case {
        int intensity;
        unsigned k;
    };
    // The cases around the limit show the clamp: 221 * 1.15 = 254.15 gives 254, 222 * 1.15 = 255.3
    // gives 255, and 1000 would give 1150 but stays at 255. Without the clamp a channel would run
    // over into its neighbour in the packed colour.
    const Case cases[] = {{0, 0},     {10, 11},   {16, 18},   {30, 34},   {50, 57},   {100, 115},
                          {130, 149}, {221, 254}, {222, 255}, {255, 255}, {1000, 255}};
    for (const Case& c : cases) {
        SetFill(c.intensity, White, Red);
        EXPECT_EQ(Canvas->BrushColor(), Rgb(c.k, c.k, c.k)) << "intensity " << c.intensity;
    }
    // A channel is scaled by k / 255 and rounded: intensity 16 gives k = 18, and 196 * 18 / 255 =
    // 13.8 becomes 14. Cutting off the fraction would give 13.
    SetFill(16, LightGray, LightGray);
    EXPECT_EQ(Canvas->BrushColor(), Rgb(14, 14, 14));
    EXPECT_EQ(CurrentColor, LightGray);
}

// At intensity 255 k is clamped to 255, so the scale is exactly one and the palette colour must
// come through unchanged.
TEST_F(PaletteTest, FullIntensityFillIsThePaletteColour) {
    for (int i = 0; i < 16; ++i) {
        SetFill(255, i, i);
        EXPECT_EQ(Canvas->BrushColor(), Palette[i]) << i;
        EXPECT_EQ(CurrentColor, i);
    }
    // The loop passes the same index twice and cannot tell the arguments apart. Here they differ:
    // the second sets the brush, the third becomes CurrentColor.
    SetFill(255, Yellow, Black);
    EXPECT_EQ(Canvas->BrushColor(), Palette[14]);
    EXPECT_EQ(CurrentColor, 0);
}

// ---------------------------------------------------------------- world mapping

class Mapping : public ::testing::Test {
protected:
    // The screen rectangle must be set before the world rectangle, because setting the screen
    // rectangle does not recompute the scales. The result is 600 pixels over 6 units, or 100
    // pixels per unit on both axes.
    void SetUp() override {
        SetScreenRect(100, 700, 0, 600);
        SetWorldRect(-3, 3, -3, 3);
    }
};

// The x offset counts from the world's left edge, the y offset from its top: x = 1.5 gives 100 +
// 4.5 * 100 = 550, and y = 1.5 gives (3 - 1.5) * 100 = 150.
TEST_F(Mapping, WorldWindowMapsOntoTheViewportWithYTurnedOver) {
    EXPECT_EQ(ToScreenX(-3), 100);
    EXPECT_EQ(ToScreenX(3), 700);
    EXPECT_EQ(ToScreenX(0), 400);
    EXPECT_EQ(ToScreenY(3), 0);
    EXPECT_EQ(ToScreenY(-3), 600);
    EXPECT_EQ(ToScreenY(0), 300);
    EXPECT_EQ(ToScreenX(1.5), 550);
    EXPECT_EQ(ToScreenY(1.5), 150);
}

// The scale is 1, so the rounding shows by itself. Exact halves go to the even integer, 2.5 to 2
// and 3.5 to 4, and the negative side mirrors this. The negative inputs also show that the mapping
// does not clip to the screen rectangle.
TEST_F(Mapping, HalvesGoToTheEvenNeighbour) {
    SetScreenRect(0, 10, 0, 10);
    SetWorldRect(0, 10, 0, 10);
    const std::pair<double, int> xs[] = {{2.5, 2},   {3.5, 4},    {-2.5, -2},
                                         {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& [x, px] : xs) EXPECT_EQ(ToScreenX(x), px) << x;
    // v = 10 - y: 7.5 maps to 2.5, 6.5 to 3.5.
    EXPECT_EQ(ToScreenY(7.5), 2);
    EXPECT_EQ(ToScreenY(6.5), 4);
}

// A result at or beyond plus or minus 2147483647, or not a number, becomes 2147483647, so a point
// far to the left also lands on the positive side. The limit applies before rounding:
// -2147483646.6 is still inside and rounds to -2147483647, while exactly -2147483647.0 is already
// clamped.
TEST_F(Mapping, ValuesBeyondTheIntegerRangeGiveThePositiveClamp) {
    SetScreenRect(0, 1, 0, 1);
    SetWorldRect(0, 1, 0, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        int px;
    };
    const Case cases[] = {
        {1e300, 2147483647},         {-1e300, 2147483647},
        {nan, 2147483647},           {inf, 2147483647},
        {-inf, 2147483647},          {2147483647.0, 2147483647},
        {-2147483647.0, 2147483647}, {-2147483648.0, 2147483647},
        {2147483646.4, 2147483646},  {-2147483646.4, -2147483646},
        {2147483646.5, 2147483646},  {-2147483646.6, -2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(ToScreenX(c.x), c.px) << std::fixed << c.x;
    // y runs the other way: v = 1 - y.
    EXPECT_EQ(ToScreenY(1e300), 2147483647);
    EXPECT_EQ(ToScreenY(-1e300), 2147483647);
    EXPECT_EQ(ToScreenY(nan), 2147483647);
    EXPECT_EQ(ToScreenY(-2147483645.4), 2147483646);
}

// The new rectangle is just 20 by 10 pixels, yet 100 pixels per unit stay in force: x = 0 maps to
// 200 + 3 * 100 = 500, well outside it. A caller who wants the world fitted to a new rectangle
// must set the world rectangle again.
TEST_F(Mapping, ScreenRectAloneMovesTheOffsetsButKeepsTheScales) {
    const double sx = ScaleX, sy = ScaleY;
    EXPECT_DOUBLE_EQ(sx, 100);
    EXPECT_DOUBLE_EQ(sy, 100);
    SetScreenRect(200, 220, 50, 60);
    EXPECT_EQ(ScaleX, sx);
    EXPECT_EQ(ScaleY, sy);
    EXPECT_EQ(ToScreenX(-3), 200);
    EXPECT_EQ(ToScreenX(0), 500);
    EXPECT_EQ(ToScreenY(3), 50);
    EXPECT_EQ(ToScreenY(0), 350);
}

// The screen rectangle lists top before bottom, the world rectangle bottom before top. Exchanging
// the last two world values would turn the picture upside down. The scales differ, 10 across and
// 100 down, so a mix-up of the axes shows as well.
TEST_F(Mapping, WorldRectTakesBottomBeforeTop) {
    SetScreenRect(0, 100, 0, 200);
    SetWorldRect(10, 20, -1, 1);  // left, right, bottom, top
    EXPECT_EQ(ToScreenX(10), 0);
    EXPECT_EQ(ToScreenX(20), 100);
    EXPECT_EQ(ToScreenY(1), 0);
    EXPECT_EQ(ToScreenY(-1), 200);
}

// ---------------------------------------------------------------- number format and wait

TEST(Format, FormatRealPacksWidthAndDecimalsInTheCode) {
    struct Case {
        double value, code;
        const char* text;
    };
    // The whole part of the code is the width and its first decimal the number of places. With no
    // places the field has just that width; with places the rows fit width + places + 2, so 5.2
    // gives 5 + 2 + 2 = 9 characters. 4.04 still means no places. Halves round to even, 730.5 to
    // 730 and 731.5 to 732. A number too long for its field is printed whole, and -0.4 rounds to a
    // zero without a sign.
    const Case cases[] = {
        {730.5, 4, " 730"},          {731.5, 4, " 732"}, {12345, 4, "12345"},    {-2, 3, " -2"},
        {3.14159, 5.2, "     3.14"}, {7, 4.04, "   7"},  {0, 4, "   0"},         {-0.4, 4, "   0"},
        {-12345.6, 4, "-12346"},     {2.5, 1, "2"},      {99.999, 1.1, "100.0"}, {-1.5, 2.1, " -1.5"},
        {365.25, 4, " 365"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatReal(c.value, c.code), c.text) << c.value << " : " << c.code;
}

TEST(Wait, NeverReturnsEarly) {
    using Clock = std::chrono::steady_clock;
    // Only a lower bound is checked, since the system may resume a thread as late as it likes. The
    // steady clock cannot be set back during the wait.
    for (int ms : {0, 1, 20, 120}) {
        const auto start = Clock::now();
        Wait(ms);
        // The cast cuts off fractions of a microsecond, so a wait that ends slightly early is not
        // rounded up to a pass: 19999.9 counts as 19999, short of 20000.
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        EXPECT_GE(took.count(), ms * 1000) << "Wait(" << ms << ")";
    }
}

}  // namespace
