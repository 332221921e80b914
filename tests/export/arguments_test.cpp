// Command lines the export tool takes, and what it makes of them. (Wrong ones,
// their messages and exit codes are the command-line test's.)
#include "export/Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    std::vector<std::string> args;
    std::string word;
    int days, width, height, every;
    std::string csv, gif;
    bool help;
    bool version = false;
    int tempo = 30;
    bool keys = false;
};

class GoodLines : public ::testing::TestWithParam<Line> {};

TEST_P(GoodLines, GiveTheirValues) {
    const Line& l = GetParam();
    const ExportRequest r = ParseArguments(l.args);
    EXPECT_EQ(r.Word, l.word);
    EXPECT_EQ(r.Days, l.days);
    EXPECT_EQ(r.Width, l.width);
    EXPECT_EQ(r.Height, l.height);
    EXPECT_EQ(r.Every, l.every);
    EXPECT_EQ(r.CsvFile, l.csv);
    EXPECT_EQ(r.GifFile, l.gif);
    EXPECT_EQ(r.Help, l.help);
    EXPECT_EQ(r.Version, l.version);
    EXPECT_EQ(r.Tempo, l.tempo);
    EXPECT_EQ(r.Keys, l.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodLines,
    ::testing::Values(Line{{"Mars"}, "Mars", 800, 800, 600, 1, "", "", false},
                      // Options before and after the word, both spellings of a value.
                      Line{{"--tage=90", "MarsexzNeigung", "--gif", "a.gif", "--groesse=640X480", "--jeder",
                            "3", "--csv=b.csv"},
                           "MarsexzNeigung",
                           90,
                           640,
                           480,
                           3,
                           "b.csv",
                           "a.gif",
                           false},
                      // The limits themselves are allowed.
                      Line{{"x", "--tage", "36525", "--groesse", "100x4096", "--jeder", "1000"},
                           "x",
                           36525,
                           100,
                           4096,
                           1000,
                           "",
                           "",
                           false},
                      // After "--" a word may look like an option; an empty word is a word.
                      Line{{"--tage", "5", "--", "--geoz"}, "--geoz", 5, 800, 600, 1, "", "", false},
                      Line{{""}, "", 800, 800, 600, 1, "", "", false},
                      // A later value wins; a file name may hold "=" after the first.
                      Line{{"w", "--tage", "10", "--tage", "20", "--gif=a=b.gif"},
                           "w",
                           20,
                           800,
                           600,
                           1,
                           "",
                           "a=b.gif",
                           false},
                      // A value may begin with "--" when given with "="; "-" is a value.
                      Line{{"w", "--csv=--x.csv", "--gif", "-"}, "w", 800, 800, 600, 1, "--x.csv", "-", false},
                      Line{{"--hilfe"}, "", 800, 800, 600, 1, "", "", true},
                      Line{{"-h"}, "", 800, 800, 600, 1, "", "", true},
                      Line{{"Mars", "--help"}, "Mars", 800, 800, 600, 1, "", "", true},
                      // The version needs no word either.
                      Line{{"--version"}, "", 800, 800, 600, 1, "", "", false, true},
                      Line{{"Mars", "--version"}, "Mars", 800, 800, 600, 1, "", "", false, true}));

// The film's pace and its texts of the keys: the fastest pace a frame of one
// step allows, and of a thousand; the slowest for 218.
INSTANTIATE_TEST_SUITE_P(
    Film, GoodLines,
    ::testing::Values(
        Line{{"M", "--tasten", "--tempo", "45"}, "M", 800, 800, 600, 1, "", "", false, false, 45, true},
        Line{{"x", "--tempo=150"}, "x", 800, 800, 600, 1, "", "", false, false, 150},
        Line{{"x", "--tempo", "36525", "--jeder", "1000"},
             "x",
             800,
             800,
             600,
             1000,
             "",
             "",
             false,
             false,
             36525},
        Line{{"x", "--jeder", "218", "--tempo", "1"}, "x", 800, 800, 600, 218, "", "", false, false, 1}));

TEST(HelpText, NamesEveryOptionAndItsLimits) {
    const std::string help = HelpText();
    for (const char* part :
         {"--tage N", "--csv DATEI", "--gif DATEI", "--groesse BxH", "--jeder N", "--hilfe", "36525",
          "100 bis 4096", "800x600", "--himmel Mars|Venus", "--von TT.MM.JJJJ", "--bis TT.MM.JJJJ",
          "--karte DATEI", "--arbeitsblatt", "01.01.1900 bis 31.12.2100", "200 Jahre", "--tempo N",
          "--tasten", "--version", "Vorgabe 30", "höchstens\n                     150,"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The real sky's lines: planet, span and chart; without --von the span
// starts on the day given as today.
struct SkyLine {
    std::vector<std::string> args;
    sky::Planet planet;
    sky::CalendarDate from;
    bool hasTo;
    sky::CalendarDate to;
    std::string csv, chart;
    bool worksheet;
};

void PrintTo(const SkyLine& l, std::ostream* os) {
    for (const std::string& a : l.args) *os << a << " ";
}

class SkyLines : public ::testing::TestWithParam<SkyLine> {};

TEST_P(SkyLines, GiveTheirValues) {
    const SkyLine& l = GetParam();
    const ExportRequest r = ParseArguments(l.args, {2026, 6, 15});
    EXPECT_TRUE(r.Sky);
    EXPECT_EQ(r.Planet, l.planet);
    EXPECT_EQ(sky::JulianDay(r.From), sky::JulianDay(l.from));
    EXPECT_EQ(r.HasTo, l.hasTo);
    if (l.hasTo) {
        EXPECT_EQ(sky::JulianDay(r.To), sky::JulianDay(l.to));
    }
    EXPECT_EQ(r.CsvFile, l.csv);
    EXPECT_EQ(r.ChartFile, l.chart);
    EXPECT_EQ(r.Worksheet, l.worksheet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkyLines,
    ::testing::Values(
        SkyLine{{"--himmel", "Mars"}, sky::Planet::Mars, {2026, 6, 15}, false, {}, "", "", false},
        // Any case; both spellings of a value; a one-digit day.
        SkyLine{{"--himmel=venus", "--von=1.2.2025", "--bis", "31.12.2026", "--csv", "v.csv"},
                sky::Planet::Venus,
                {2025, 2, 1},
                true,
                {2026, 12, 31},
                "v.csv",
                "",
                false},
        // The span's limits themselves, and exactly 200 years.
        SkyLine{{"--himmel", "MARS", "--von", "01.01.1900", "--bis", "01.01.2100"},
                sky::Planet::Mars,
                {1900, 1, 1},
                true,
                {2100, 1, 1},
                "",
                "",
                false},
        // --bis alone runs from today; one day is a span.
        SkyLine{{"--bis", "15.06.2026", "--himmel", "Mars", "--karte", "k.GIF", "--arbeitsblatt"},
                sky::Planet::Mars,
                {2026, 6, 15},
                true,
                {2026, 6, 15},
                "",
                "k.GIF",
                true}));

TEST(Today, IsADateOfTheCalendar) {
    const sky::CalendarDate today = Today();
    EXPECT_GE(today.Year, 2024);
    EXPECT_GE(today.Day, 1);
    EXPECT_LE(today.Day, sky::DaysInMonth(today.Year, today.Month));
}

// For a terminal of 80 columns; characters, not bytes.
TEST(HelpText, FitsEightyColumns) {
    std::size_t column = 0;
    for (unsigned char c : HelpText()) {
        column = c == '\n' ? 0 : column + ((c & 0xC0) != 0x80);
        ASSERT_LE(column, 80u);
    }
}

}  // namespace
