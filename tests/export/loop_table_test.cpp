// The table of loops as the tool prints it, on hand-made stretches whose
// rounded values do not add up: the duration and the arc come from the
// unrounded points, and the table says so.
#include "export/LoopTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const RoundingNote =
    "Dauer und Bogen sind vor dem Runden berechnet; sie können in der letzten Stelle\n"
    "von der Differenz der gerundeten Werte abweichen.\n";

// Days 0,004 to 10,006 print as 0,00 and 10,01, but last 10,002 days;
// longitudes 20,004° to 10,006° as 20,00° and 10,01°, an arc of 9,998°.
RetrogradeStretch Stretch() {
    RetrogradeStretch s;
    s.Begin = {0.004, 20.004, 0.0};
    s.End = {10.006, 10.006, 0.0};
    s.MiddleDay = 5.0;
    s.Duration = s.End.Day - s.Begin.Day;
    s.Arc = s.Begin.Longitude - s.End.Longitude;
    return s;
}

TEST(LoopTable, DurationAndArcComeUnroundedAndTheTableSaysSo) {
    const std::string table = LoopTable("Titel", true, 100, {Stretch()});
    EXPECT_NE(
        table.find(
            "      0,00    20,00°   +0,00°        5,00      10,01    10,01°   +0,00°   10,00  10,00°\n"),
        std::string::npos)
        << table;
    // After the rows, once.
    const std::size_t note = table.find(RoundingNote);
    ASSERT_NE(note, std::string::npos) << table;
    EXPECT_EQ(note + std::string(RoundingNote).size(), table.size());
    EXPECT_GT(note, table.find("10,00°\n"));
}

// A loop that reaches past the span keeps its own note, above.
TEST(LoopTable, TheRoundingNoteFollowsTheStarNote) {
    RetrogradeStretch s = Stretch();
    s.End.Day = 120;
    const std::string table = LoopTable("Titel", true, 100, {s});
    const std::size_t star = table.find("* Die Schleife reicht über den Zeitraum hinaus");
    const std::size_t note = table.find(RoundingNote);
    ASSERT_NE(star, std::string::npos) << table;
    ASSERT_NE(note, std::string::npos) << table;
    EXPECT_GT(note, star);
}

// Without a loop there are no figures to note.
TEST(LoopTable, NoLoopNoNote) {
    const std::string table = LoopTable("Titel", true, 10, {});
    EXPECT_NE(table.find("Im Zeitraum läuft der Planet nicht rückläufig."), std::string::npos);
    EXPECT_EQ(table.find("Runden"), std::string::npos);
}

}  // namespace
