// Julian days, German dates and the time scale.
#include "sky/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(JulianDay, KnownEpochs) {
    EXPECT_DOUBLE_EQ(sky::JulianDay({2000, 1, 1}, 12), 2451545.0);  // J2000
    EXPECT_DOUBLE_EQ(sky::JulianDay({1900, 1, 1}), 2415020.5);
    EXPECT_DOUBLE_EQ(sky::JulianDay({2100, 12, 31}), 2488433.5);
    EXPECT_NEAR(sky::JulianDay({1957, 10, 4}, 0.81 * 24), 2436116.31, 1e-9);  // Meeus, example 7.a
    // 2024 is a leap year, so 29 February lies between; 2100 is divisible by 100 but not by 400
    // and has none, which leaves one day.
    EXPECT_DOUBLE_EQ(sky::JulianDay({2024, 3, 1}) - sky::JulianDay({2024, 2, 28}), 2);
    EXPECT_DOUBLE_EQ(sky::JulianDay({2100, 3, 1}) - sky::JulianDay({2100, 2, 28}), 1);
}

// The expected date is counted on separately with DaysInMonth, so an error shared by JulianDay and
// DateAt cannot cancel out. Midnights end in .5, which a double holds exactly, so adding 1 some
// 73,000 times gathers no error.
TEST(JulianDay, EveryDayOfTheSpanComesBackAsItsDate) {
    sky::CalendarDate expected{1899, 12, 31};
    for (double jd = sky::JulianDay(expected); jd <= sky::JulianDay({2101, 1, 1}); jd += 1) {
        double hours = -1;
        // Midnight plus 0.75 is 18 h. The fraction runs from .5 past the next whole number to .25,
        // yet the date must stay the same.
        const sky::CalendarDate d = sky::DateAt(jd + 0.75, &hours);
        ASSERT_EQ(d.Year, expected.Year);
        ASSERT_EQ(d.Month, expected.Month);
        ASSERT_EQ(d.Day, expected.Day);
        ASSERT_NEAR(hours, 18, 1e-6);
        // From 31.12.1899, day 32 exceeds 31 and becomes 1, month 13 becomes 1, and the year goes
        // to 1900.
        if (++expected.Day > sky::DaysInMonth(expected.Year, expected.Month)) {
            expected.Day = 1;
            if (++expected.Month > 12) {
                expected.Month = 1;
                ++expected.Year;
            }
        }
    }
}

TEST(GermanDate, HoursAreRoundedAcrossMidnightAndTheYear) {
    const double newYear = sky::JulianDay({2026, 12, 31});
    EXPECT_EQ(sky::GermanDateHour(newYear + 13.4 / 24), "31.12.2026 13 Uhr");
    EXPECT_EQ(sky::GermanDateHour(newYear + 13.6 / 24), "31.12.2026 14 Uhr");
    // 23.6 h rounds to 24, which has to appear as 0 Uhr of the next day, here in the next year.
    // GermanDate does not round, so the same instant keeps its own date.
    EXPECT_EQ(sky::GermanDateHour(newYear + 23.6 / 24), "01.01.2027 0 Uhr");
    EXPECT_EQ(sky::GermanDate(newYear + 23.6 / 24), "31.12.2026");
    EXPECT_EQ(sky::ShortGermanDate(newYear + 1), "1.1.");
}

// Date counts only where Result is Fine; the other rows leave it empty and the test skips it.
struct TypedDate {
    const char* Text;
    sky::DateText Result;
    sky::CalendarDate Date;
};

void PrintTo(const TypedDate& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class ReadingDates : public testing::TestWithParam<TypedDate> {};

TEST_P(ReadingDates, GiveTheDateOrSayWhy) {
    const TypedDate c = GetParam();
    sky::CalendarDate d;
    ASSERT_EQ(sky::ReadGermanDate(c.Text, d), c.Result) << c.Text;
    if (c.Result == sky::DateText::Fine) {
        EXPECT_EQ(d.Year, c.Date.Year);
        EXPECT_EQ(d.Month, c.Date.Month);
        EXPECT_EQ(d.Day, c.Date.Day);
    }
}

// NotADate is for a wrong shape, such as a two-digit year, an empty part or a leading blank;
// NoSuchDay is for the right shape with a day or month the calendar lacks, as in 10.13.2027.
INSTANTIATE_TEST_SUITE_P(Texts, ReadingDates,
                         testing::Values(TypedDate{"10.01.2027", sky::DateText::Fine, {2027, 1, 10}},
                                         TypedDate{"1.2.2027", sky::DateText::Fine, {2027, 2, 1}},
                                         TypedDate{"29.02.2024", sky::DateText::Fine, {2024, 2, 29}},
                                         TypedDate{"29.02.2100", sky::DateText::NoSuchDay, {}},
                                         TypedDate{"31.02.2027", sky::DateText::NoSuchDay, {}},
                                         TypedDate{"00.01.2027", sky::DateText::NoSuchDay, {}},
                                         TypedDate{"10.13.2027", sky::DateText::NoSuchDay, {}},
                                         TypedDate{"2027-01-10", sky::DateText::NotADate, {}},
                                         TypedDate{"10.01.27", sky::DateText::NotADate, {}},
                                         TypedDate{"10.01.2027.", sky::DateText::NotADate, {}},
                                         TypedDate{"100.01.2027", sky::DateText::NotADate, {}},
                                         TypedDate{"10..2027", sky::DateText::NotADate, {}},
                                         TypedDate{" 10.01.2027", sky::DateText::NotADate, {}},
                                         TypedDate{"", sky::DateText::NotADate, {}}),
                         [](const testing::TestParamInfo<TypedDate>& p) {
                             // GoogleTest allows no dots or blanks in a test name, so the index
                             // stands in for the text: Case0 is 10.01.2027.
                             return "Case" + std::to_string(p.index);
                         });

// TT - UT moves by well under a second a day everywhere: no jump where the
// measured values end or the long-term curve takes over.
TEST(DeltaT, IsSmoothAndNearTheMeasuredValues) {
    // Neighbouring days are compared, so a step of 0.05 s or more at a join fails even if the
    // values on both sides look plausible.
    for (double jd = sky::JulianDay({1900, 1, 1}); jd < sky::JulianDay({2101, 1, 1}); jd += 1)
        ASSERT_LT(std::fabs(sky::DeltaTSeconds(jd + 1) - sky::DeltaTSeconds(jd)), 0.05)
            << sky::GermanDate(jd);
    EXPECT_NEAR(sky::DeltaTSeconds(sky::JulianDay({2000, 1, 1})), 63.8, 0.5);
}

}  // namespace
