// "--help" (also "--hilfe" and "-h") and "--version": what they print, that
// the usage stays true to the preset words, and that every other word is left
// to the preset.
#include "demo/CommandLine.h"
#include "demo/Options.h"
#include "demo/Setup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string InfoFor(const std::string& word, bool& answered) {
    std::ostringstream out;
    answered = PrintInfoFor(word, out);
    return out.str();
}

std::string Help() {
    bool answered = false;
    const std::string text = InfoFor("--help", answered);
    EXPECT_TRUE(answered);
    return text;
}

// Number of characters if the text is well-formed UTF-8 of at most three
// bytes a character; -1 otherwise.
int Utf8Length(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 0;
        if (len == 0 || i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        if (len == 2 && b < 0xC2) return -1;
        i += len;
    }
    return n;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first word of each indented line between the line that introduces
// the word parts and the example.
std::vector<std::string> ListedPresetParts(const std::string& help) {
    std::vector<std::string> parts;
    bool inList = false;
    for (const std::string& line : Lines(help)) {
        if (line.rfind("Beispiel:", 0) == 0) break;
        if (inList && line.rfind("  ", 0) == 0) parts.push_back(line.substr(2, line.find(' ', 2) - 2));
        if (line.find("Wortteile") != std::string::npos) inList = true;
    }
    return parts;
}

std::vector<bool> OptionsAfterPreset(const std::string& word) {
    ApplyPreset(word);
    return {Geocentric,  WithEccentricity, WithInclination, DrawOrbit,
            OuterPlanet, EclipticOnly,     Continuous,      SingleStep};
}

TEST(CommandLine, HelpIsGermanUtf8ForATerminal) {
    const std::string help = Help();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    EXPECT_GT(Utf8Length(help), 0) << "not UTF-8";
    // The umlauts arrive as UTF-8, not as single Windows-1252 bytes.
    EXPECT_NE(help.find("\xC3\xA4"), std::string::npos);
    EXPECT_NE(help.find("\xC3\xBC"), std::string::npos);
    for (const std::string& line : Lines(help)) EXPECT_LE(Utf8Length(line), 80) << line;
    for (const char* mention : {"Aufruf: planetenschleifen [WORT]", "Esc", "Strg+C", "planetenschleifen0.gif",
                                "--hilfe", "-h", "--version", "man planetenschleifen"})
        EXPECT_NE(help.find(mention), std::string::npos) << mention;
}

// Each word part the usage lists must change an option, so the usage
// cannot keep a word that the preset has dropped or misspell one.
TEST(CommandLine, EveryListedWordPartActsAsAPreset) {
    const std::vector<std::string> parts = ListedPresetParts(Help());
    ASSERT_EQ(parts.size(), 5u);
    const std::vector<bool> none = OptionsAfterPreset("x");
    for (const std::string& part : parts) EXPECT_NE(OptionsAfterPreset(part), none) << part;
}

// A German user types "--hilfe", a terse one "-h": the same usage.
TEST(CommandLine, HilfeAndHGiveTheUsage) {
    const std::string help = Help();
    for (const char* word : {"--hilfe", "-h"}) {
        bool answered = false;
        EXPECT_EQ(InfoFor(word, answered), help) << word;
        EXPECT_TRUE(answered) << word;
    }
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    bool answered = false;
    EXPECT_EQ(InfoFor("--version", answered), "planetenschleifen " PLANETEN_EXPECTED_VERSION "\n");
    EXPECT_TRUE(answered);
}

// Only the exact words are taken; anything else is a preset word and
// the program must not print a thing for it.
TEST(CommandLine, EveryOtherWordIsLeftToThePreset) {
    const std::vector<std::vector<const char*>> groups{
        // Near the help words.
        {"-H", "-hilfe", "-hMars", "-h ", "help", "hilfe", "--Help", "--HELP", "--Hilfe", " --help",
         "--help ", "--help=1", "--hilfe=1", "--helpMars", "--hilfeMars"},
        // Near the version word.
        {"-v", "-V", "version", "--versionen", "--version2"},
        // Nothing at all, and preset words.
        {"", "--", "Marsgeozentrisch", "Berechnung"}};
    for (const std::vector<const char*>& group : groups) {
        for (const char* word : group) {
            bool answered = true;
            EXPECT_EQ(InfoFor(word, answered), "") << "'" << word << "'";
            EXPECT_FALSE(answered) << "'" << word << "'";
        }
    }
}

}  // namespace
