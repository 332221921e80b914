// The star table: labels as charts print them, and the brightest neighbour
// of a loop.
#include "sky/Calendar.h"
#include "sky/Stars.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const sky::CatalogueStar& Star(int hr) {
    for (int i = 0; i < sky::CatalogueStarCount; ++i)
        if (sky::CatalogueStars[i].Hr == hr) return sky::CatalogueStars[i];
    throw std::runtime_error("HR " + std::to_string(hr) + " is not in the table");
}

TEST(StarTable, HoldsTheCatalogueToMagnitudeFiveBrightestFirst) {
    ASSERT_GT(sky::CatalogueStarCount, 1500);
    EXPECT_STREQ(sky::ProperName(sky::CatalogueStars[0]), "Sirius");
    for (int i = 1; i < sky::CatalogueStarCount; ++i) {
        ASSERT_LE(sky::CatalogueStars[i - 1].Magnitude, sky::CatalogueStars[i].Magnitude);
        ASSERT_LE(sky::CatalogueStars[i].Magnitude, 5.0);
    }
    // Regulus where the catalogue has it: 10h 08m 22.3s, +11° 58' 02" (J2000).
    const sky::CatalogueStar& regulus = Star(3982);
    EXPECT_NEAR(regulus.RightAscension, (10 + 8 / 60.0 + 22.3 / 3600) * 15, 0.002);
    EXPECT_NEAR(regulus.Declination, 11 + 58 / 60.0 + 2 / 3600.0, 0.001);
}

struct Label {
    int Hr;
    const char* Text;
};

TEST(StarLabels, NameBayerLetterFlamsteedNumberOrCatalogueNumber) {
    const Label labels[] = {
        {3982, "Regulus (α Leo)"},         // named
        {5531, "Zubenelgenubi (α² Lib)"},  // named, with the letter's superscript
        {4057, "Algieba (γ¹ Leo)"},
        {6527, "Shaula (λ Sco)"},
        {1165, "Alkyone (η Tau)"},
        {8699, "15 Lac"},   // no Bayer letter
        {2959, "HR 2959"},  // neither
    };
    for (const Label& l : labels) EXPECT_EQ(sky::StarLabel(Star(l.Hr)), l.Text);
    EXPECT_EQ(sky::Designation(Star(3982)), "α Leo");
}

// Each of the 64 names belongs to one star of the table: a misspelt key
// would leave its star unnamed without a word, a double star listed twice
// would be named twice.
TEST(StarLabels, EveryNameFindsOneStar) {
    int named = 0;
    for (int i = 0; i < sky::CatalogueStarCount; ++i)
        named += sky::ProperName(sky::CatalogueStars[i]) != nullptr;
    EXPECT_EQ(named, 64);
}

TEST(BrightestNear, FindsRegulusBesideMarsAtItsOppositionOf2027) {
    // Mars at opposition on 19.02.2027: λ 150,6°, β +4,1° (of date).
    const double jd = sky::JulianDay({2027, 2, 19}, 16);
    const sky::NearbyStar near = sky::BrightestNear(150.6, 4.1, jd, 10);
    ASSERT_NE(near.Star, nullptr);
    EXPECT_STREQ(sky::ProperName(*near.Star), "Regulus");
    EXPECT_NEAR(near.Distance, 3.9, 0.3);
    // Within one degree only fainter stars, if any; none within a tenth of one.
    const sky::NearbyStar close = sky::BrightestNear(150.6, 4.1, jd, 1);
    if (close.Star) {
        EXPECT_GT(close.Star->Magnitude, 3);
    }
    EXPECT_EQ(sky::BrightestNear(150.6, 4.1, jd, 0.01).Star, nullptr);
}

}  // namespace
