// The command-line word as raw bytes: empty, huge, not UTF-8, full of
// control characters, every combination of the five words with and without
// junk around them, and near misses. Each goes through the real set-up; the
// options and the world window must follow the word's substrings, and the
// run that follows must go on without fault.
//
// PLANETEN_WORD_TICKS sets the ticks run after a set-up (a tenth for a word
// whose options and world window an earlier word already ran with).
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/ProgramEnd.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"

#include "support/FakeArguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

int TicksPerWord() {
    const char* s = std::getenv("PLANETEN_WORD_TICKS");
    return s != nullptr && *s != '\0' ? std::atoi(s) : 1000;
}

// The five words, in the order of the bits of a combination.
const char* const Words[5] = {"geoz", "exz", "Neigung", "Mars", "Berechnung"};
enum Bit { Geo = 1, Exz = 2, Neigung = 4, Mars = 8, Berechnung = 16 };

struct Case {
    std::string name;
    std::vector<std::string> params;  // the process's arguments after its own name
    int words;                        // which of the five the first parameter holds
    bool exactBerechnung;             // the first parameter is "Berechnung" itself
};

bool Holds(const std::string& s, const char* part) {
    return std::search(s.begin(), s.end(), part, part + std::char_traits<char>::length(part)) != s.end();
}

int WordsIn(const std::string& s) {
    int bits = 0;
    for (int i = 0; i < 5; ++i)
        if (Holds(s, Words[i])) bits |= 1 << i;
    return bits;
}

// Junk that cannot make or break one of the words: no ASCII letter, no NUL.
std::string Junk(std::mt19937& rng, int maxLength) {
    std::string j;
    const int n = std::uniform_int_distribution<int>(0, maxLength)(rng);
    std::uniform_int_distribution<int> byte(1, 255);
    while (int(j.size()) < n) {
        const int b = byte(rng);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) continue;
        j.push_back(char(b));
    }
    return j;
}

std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 60)) {
        if (c >= 32 && c < 127) {
            out.push_back(char(c));
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (s.size() > 60) out += "... (" + std::to_string(s.size()) + " bytes)";
    return out;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    auto one = [&cases](const std::string& name, const std::string& word) {
        cases.push_back({name, {word}, WordsIn(word), word == "Berechnung"});
    };
    std::mt19937 rng(1234);

    // Every combination of the five words: in order, reversed, and shuffled
    // with junk before, between and after.
    for (int mask = 0; mask < 32; ++mask) {
        std::vector<std::string> parts;
        for (int i = 0; i < 5; ++i)
            if (mask & (1 << i)) parts.push_back(Words[i]);
        std::string inOrder, reversed, mixed;
        for (const std::string& p : parts) inOrder += p;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) reversed += *it;
        std::shuffle(parts.begin(), parts.end(), rng);
        mixed = Junk(rng, 8);
        for (const std::string& p : parts) mixed += p + Junk(rng, 8);
        const std::string m = "combination " + std::to_string(mask);
        cases.push_back({m + " in order", {inOrder}, mask, inOrder == "Berechnung"});
        cases.push_back({m + " reversed", {reversed}, mask, reversed == "Berechnung"});
        cases.push_back({m + " shuffled with junk", {mixed}, mask, mixed == "Berechnung"});
    }

    // Near misses: letter case, a blank inside, a letter short.
    for (const char* w : {"mars",       "MARS",       "mArs",      "Mar",         "ars",    "GEOZ",
                          "Geoz",       "geo z",      "geo",       "EXZ",         "Exz",    "ex z",
                          "Neig ung",   "neigung",    "NEIGUNG",   "Neigun",      "eigung", "Berechnun",
                          "berechnung", "BERECHNUNG", "erechnung", "Berech nung", "Ma rs",  "g e o z"})
        one(std::string("near miss ") + w, w);

    // "Berechnung" with anything around it is a word of the preset, but not
    // the word that selects the second world window.
    for (const char* w : {"Berechnung", "Berechnung ", " Berechnung", "BerechnungBerechnung", "Berechnung\n",
                          "MarsBerechnung",
                          "\xe4"
                          "Berechnung\xfc"})
        one(std::string("with Berechnung: ") + Printable(w), w);

    one("empty", "");

    // Not UTF-8: lone continuation bytes, overlong forms, surrogates, cut sequences.
    one("invalid UTF-8 around words", "\xc3\x28Mars\xa0\xa1geoz\xe2\x28\xa1");
    one("invalid UTF-8 only", "\xff\xfe\xfd\xc0\xaf\xed\xa0\x80\xf8\x88\x80\x80\x80");
    one("overlong and surrogate before words",
        "\xc0\xaf"
        "exz\xed\xa0\x80Neigung");
    one("cut sequence after a word", "Mars\xe2\x82");
    one("cut sequence inside a word", "Ma\xe2\x82rs");
    one("UTF-8 umlauts around a word", "\xc3\xa4\xc3\xb6geoz\xc3\xbc\xc3\x9f");

    // Control characters, and every byte from 128 to 255.
    std::string controls;
    for (int b = 1; b < 32; ++b) controls.push_back(char(b));
    controls.push_back(char(127));
    one("control characters", controls);
    one("control characters between all words",
        "\x01geoz\x02"
        "exz\x7fNeigung\tMars\rBerechnung\x1b");
    std::string high;
    for (int b = 128; b < 256; ++b) high.push_back(char(b));
    one("bytes 128 to 255", high);
    one("bytes 128 to 255 around Mars", high + "Mars" + high);

    // 1 MiB: no real process argument can be that long (Linux caps a single
    // argument at 128 KiB, MAX_ARG_STRLEN), so only an in-process run can
    // hand it over.
    {
        std::mt19937 big(99);
        std::uniform_int_distribution<int> byte(1, 255);
        std::string random(1 << 20, ' ');
        for (char& c : random) c = char(byte(big));
        one("1 MiB of random bytes", random);
        std::string words = random;
        words.replace(1000, 4, "geoz");
        words.replace(words.size() - 7, 7, "Neigung");
        one("1 MiB of random bytes with words at both ends", words);
    }
    {
        std::string mars;
        mars.reserve(1 << 20);
        while (mars.size() < (1u << 20)) mars += "Mars";
        one("1 MiB of Mars", mars);
    }

    // Only the first parameter counts; an empty first parameter still
    // counts as a word, so no question is asked.
    cases.push_back({"second parameter ignored", {"geoz", "Mars"}, Geo, false});
    cases.push_back(
        {"empty first parameter, words in the second", {"", "geozexzNeigungMarsBerechnung"}, 0, false});
    cases.push_back({"Berechnung then more parameters", {"Berechnung", "x", "Mars"}, Berechnung, true});
    return cases;
}

class PresetWords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MainWindowActive());
        ASSERT_EQ(MaxX(), 1023);
        ASSERT_EQ(MaxY(), 767);
        WaitHolds = false;
        SetupProcedure = RunSetup;
    }
    void TearDown() override {
        WaitHolds = true;
        SetupProcedure = DoNothing;
        KeyBuffer.clear();
        SingleStep = false;
        Paused = false;
        SetupDone = false;
        runtime::SetArguments(0, nullptr);
    }
};

TEST_F(PresetWords, OptionsFollowTheWordAndTheRunGoesOn) {
    const int ticks = TicksPerWord();
    ASSERT_GE(ticks, 1);
    ASSERT_LT(ticks, TraceLength) << "the step count below assumes no trace restart";
    // The steps read the word only through the options and the world window:
    // a word with an outcome already run for the full count gets a tenth.
    std::set<int> outcomesRun;
    for (const Case& c : AllCases()) {
        SCOPED_TRACE(c.name + ": " + Printable(c.params[0]));
        std::vector<std::string> args = {"preset_words_test"};
        args.insert(args.end(), c.params.begin(), c.params.end());
        const FakeArguments commandLine(args);
        ASSERT_EQ(runtime::ParamCount(), int(c.params.size()));

        // The opposite of what the word asks for, so that every option must be set.
        const bool single = (c.words & Berechnung) != 0;
        Geocentric = !(c.words & Geo);
        WithEccentricity = !(c.words & Exz);
        WithInclination = !(c.words & Neigung);
        OuterPlanet = !(c.words & Mars);
        SingleStep = !single;
        DrawOrbit = Continuous = false;
        EclipticOnly = true;
        Paused = true;
        KeyBuffer.clear();
        SetupDone = false;

        RunSetup();
        ASSERT_TRUE(SetupDone);
        EXPECT_TRUE(HasParameter);
        EXPECT_FALSE(Paused);
        EXPECT_EQ(Geocentric, (c.words & Geo) != 0);
        EXPECT_EQ(WithEccentricity, (c.words & Exz) != 0);
        EXPECT_EQ(WithInclination, (c.words & Neigung) != 0);
        EXPECT_EQ(OuterPlanet, (c.words & Mars) != 0);
        EXPECT_EQ(SingleStep, single);
        EXPECT_TRUE(DrawOrbit);
        EXPECT_TRUE(Continuous);
        EXPECT_FALSE(EclipticOnly);
        EXPECT_EQ(PlanetLabel, OuterPlanet ? runtime::Utf8ToCp1252("Äußerer Planet, z.B. Mars")
                                           : std::string("Innerer Planet, zB. Venus"));
        EXPECT_EQ(WorldLeft, -3.0);
        EXPECT_EQ(WorldRight, 3.0);
        EXPECT_EQ(WorldBottom, c.exactBerechnung ? -1.5 : -3.0);
        EXPECT_EQ(WorldTop, c.exactBerechnung ? 4.5 : 3.0);
        EXPECT_EQ(StepCount, 0);
        EXPECT_EQ(CentreOffset == 0, !WithEccentricity);
        EXPECT_EQ(SinInclination == 0, !WithInclination);

        const bool newOutcome = outcomesRun.insert(c.words | (c.exactBerechnung ? 32 : 0)).second;
        const int run = newOutcome ? ticks : std::max(1, ticks / 10);
        double time = 0;
        for (int i = 0; i < run; ++i) {
            if (SingleStep) {
                // Single-step mode draws a step for each key; "x" has no action.
                OnKeyPressed('x');
            }
            Tick();
            time += TimeStep;
        }
        EXPECT_EQ(StepCount, run) << "one step per tick";
        EXPECT_EQ(Time, time);
        EXPECT_TRUE(KeyBuffer.empty());
        EXPECT_FALSE(Paused);
        EXPECT_TRUE(Longitude >= 0 && Longitude < 2 * M_PI);
        EXPECT_TRUE(StripX >= 0 && StripX <= MaxX());
        ASSERT_FALSE(console::Ending());
        if (HasFatalFailure()) return;
    }
}

// What a real process hands over: its argument ends at the first NUL.
TEST_F(PresetWords, AnArgumentEndsAtItsFirstNul) {
    char word[] = "geoz\0Mars\0Neigung";
    char name[] = "preset_words_test";
    char* argv[] = {name, word};
    runtime::SetArguments(2, argv);
    SetupDone = false;
    RunSetup();
    ASSERT_TRUE(SetupDone);
    EXPECT_TRUE(Geocentric);
    EXPECT_FALSE(OuterPlanet);
    EXPECT_FALSE(WithInclination);
}

}  // namespace
