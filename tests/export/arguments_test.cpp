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
    for (const char* part : {"--tage N", "--csv DATEI", "--gif DATEI", "--groesse BxH", "--jeder N",
                             "--tempo N", "--tasten", "--hilfe", "--version", "36525", "100 bis 4096",
                             "800x600", "Vorgabe 30", "höchstens\n                     150,"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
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
