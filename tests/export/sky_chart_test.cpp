// The star chart read back: the SVG's stars stand where ERFA carries the
// catalogue's places to the ecliptic of date, on the scale its own degree
// labels give; the GIF, decoded by giflib, shows the same chart in the
// demonstration's red, and the worksheet shows no path.
#include "ErfaSky.h"
#include "console/BaseColors.h"
#include "export/ChartFiles.h"
#include "export/SkyChart.h"
#include "sky/Calendar.h"
#include "sky/Stars.h"
#include "support/FileBytes.h"
#include "support/GifReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

namespace {

// Builds the chart for one planetary loop per test case, writes it as SVG or GIF and checks what
// can be read back from the result. For the SVG, ReadAxes turns the degree labels into two Fit
// lines, so expected pixels come from the chart's own labelling and not from its drawing code.
// Longitudes go through Axes::Unwrap before Scale::Pixel, because the fitted line only holds on
// the branch of the first label. ReadStars keys the discs by tooltip, which lets the tests find
// them by catalogue label. The fixture recomputes the loop in each test and holds the folder for
// the files.
struct Scale {
    double Offset = 0, Slope = 0;  // pixel = Offset + Slope * degrees
    double Pixel(double degrees) const { return Offset + Slope * degrees; }
};

// A least-squares line through (degrees, pixel) pairs.
Scale Fit(const std::vector<std::pair<double, double>>& pairs) {
    // Solves the normal equations, which need at least two different degree values, or the
    // denominator is zero. For (0, 10) and (10, 30): n = 2, sx = 10, sy = 40, sxx = 100, sxy =
    // 300, so the slope is (600 - 400) / (200 - 100) = 2 and the offset (40 - 20) / 2 = 10.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : pairs) {
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {(sy - slope * sx) / n, slope};
}

// The chart's scales from its degree labels: longitudes along the bottom
// (unwrapped across 0 degrees, they fall to the right), latitudes on the left.
struct Axes {
    Scale Longitude, Latitude;
    double FirstLongitude = 0;
    // Picks the turn of lon within 180 degrees of the first label: with a first label of 20, 345
    // becomes 20 - 35 = -15.
    double Unwrap(double lon) const { return FirstLongitude + std::remainder(lon - FirstLongitude, 360.0); }
};

// Works on its own copy: cuts at the degree sign and turns the decimal comma into a point for
// stod, so "12,5°" gives 12.5.
double Degrees(std::string text) {
    text = text.substr(0, text.find("°"));
    for (char& c : text)
        if (c == ',') c = '.';
    return std::stod(text);
}

Axes ReadAxes(const std::string& svg) {
    Axes axes;
    std::vector<std::pair<double, double>> lon, lat;
    // Class, x and y must follow one another in exactly this order; if the SVG writer reorders
    // them, nothing matches and the label counts below fail.
    const std::regex label(
        R"re(<text class="(laenge|breite)" x="([-\d.]+)" y="([-\d.]+)"[^>]*>([^<]+)</text>)re");
    for (std::sregex_iterator i(svg.begin(), svg.end(), label), end; i != end; ++i) {
        const double value = Degrees((*i)[4]);
        if ((*i)[1] == "laenge") {
            // Must be set before the first Unwrap, which measures from it.
            if (lon.empty()) axes.FirstLongitude = value;
            lon.push_back({axes.Unwrap(value), std::stod((*i)[2])});
        } else {
            lat.push_back({value, std::stod((*i)[3]) - 4.5});  // the labels sit 4.5 px below their lines
        }
    }
    // The ASSERT macros need a void function, so too few labels are only recorded here and the
    // fits still run.
    EXPECT_GE(lon.size(), 3u);
    EXPECT_GE(lat.size(), 3u);
    axes.Longitude = Fit(lon);
    axes.Latitude = Fit(lat);
    return axes;
}

struct Circle {
    double x, y, r;
};

// The stars' discs by the name their tooltip begins with.
std::multimap<std::string, Circle> ReadStars(const std::string& svg) {
    // A multimap, since double stars may share a tooltip and each disc has to be kept.
    std::multimap<std::string, Circle> stars;
    const std::regex star(
        R"re(<circle class="stern" cx="([-\d.]+)" cy="([-\d.]+)" r="([\d.]+)" fill="#000000"><title>([^<]+)</title>)re");
    for (std::sregex_iterator i(svg.begin(), svg.end(), star), end; i != end; ++i)
        stars.insert({(*i)[4], {std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])}});
    return stars;
}

// Returns null if no catalogue star has the name. ProperName can itself return null, so that is
// tested before a std::string is made from it.
const sky::CatalogueStar* Named(const char* name) {
    for (int i = 0; i < sky::CatalogueStarCount; ++i)
        if (const char* n = sky::ProperName(sky::CatalogueStars[i]); n && std::string(n) == name)
            return &sky::CatalogueStars[i];
    return nullptr;
}

// The loop under test is the first one LoopsFrom gives for From. Stars must not be empty: the GIF
// test samples the disc of its first entry.
struct Case {
    sky::Planet Planet;
    sky::CalendarDate From;
    std::vector<const char*> Stars;  // named stars the chart must show
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << sky::PlanetName(c.Planet) << " " << c.From.Year;
}

class StarChart : public testing::TestWithParam<Case> {
protected:
    sky::Loop Loop() const {
        // at(0) throws if no loop was found, which fails the test instead of reading past an empty
        // vector.
        return sky::LoopsFrom(GetParam().Planet, sky::JulianDay(GetParam().From), 1).at(0);
    }
    ScratchFolder folder;
};

TEST_P(StarChart, SvgStarsStandWhereErfaPutsTheCatalogue) {
    const sky::Loop loop = Loop();
    // The last argument of SkyChart chooses between the full chart (false) and the worksheet
    // without a path (true).
    WriteChart(folder.File("karte.svg"), SkyChart(GetParam().Planet, loop, false));
    const Bytes bytes = ReadAll(folder.File("karte.svg"));
    const std::string svg(bytes.begin(), bytes.end());
    const Axes axes = ReadAxes(svg);
    // Equal scales, longitude growing to the left.
    EXPECT_LT(axes.Longitude.Slope, 0);
    // Both slopes are negative, latitude's because pixel y grows downwards, so comparing them with
    // their signs also catches a mirrored axis.
    EXPECT_NEAR(axes.Longitude.Slope, axes.Latitude.Slope, 1e-4 * std::fabs(axes.Latitude.Slope));

    const std::multimap<std::string, Circle> stars = ReadStars(svg);
    EXPECT_GT(stars.size(), 10u);
    const double tt = sky::TerrestrialTime(loop.MiddleJulianDay);
    std::size_t checked = 0;
    for (int i = 0; i < sky::CatalogueStarCount; ++i) {
        const sky::CatalogueStar& star = sky::CatalogueStars[i];
        const sky::Vector d =
            sky::FromSpherical({star.RightAscension * sky::Degree, star.Declination * sky::Degree});
        const double direction[3] = {d.x, d.y, d.z};
        double lon, lat;
        erfasky::StarOfDate(direction, tt, lon, lat);
        const double x = axes.Longitude.Pixel(axes.Unwrap(lon)), y = axes.Latitude.Pixel(lat);
        // Keys with the same beginning are neighbours in the sorted map, so the walk starts at the
        // first and stops at the first without it. The comma keeps a label from matching a longer
        // one that starts alike. Stars outside the chart find no key and are passed over.
        for (auto s = stars.lower_bound(sky::StarLabel(star) + ","); s != stars.end(); ++s) {
            if (s->first.rfind(sky::StarLabel(star) + ",", 0) != 0) break;
            SCOPED_TRACE(s->first);
            EXPECT_NEAR(s->second.x, x, 0.6);
            EXPECT_NEAR(s->second.y, y, 0.6);
            // Counts pairs of star and disc: two stars sharing a label with two discs add four, so
            // the total may exceed the number of discs.
            ++checked;
        }
    }
    // Every disc is a catalogue star (a few double stars share a label).
    EXPECT_GE(checked, stars.size());
    for (const char* name : GetParam().Stars) {
        ASSERT_NE(Named(name), nullptr) << name;
        // The closing text tag limits the match to a visible label; the name in a disc's tooltip
        // ends in a title tag.
        EXPECT_NE(svg.find(std::string(">") + name + "</text>"), std::string::npos)
            << name << " is not named";
    }
    // The path, both turns and the middle.
    EXPECT_NE(svg.find("class=\"bahn\""), std::string::npos);
    EXPECT_NE(svg.find("Stillstand " + sky::GermanDateHour(loop.Begin.JulianDay)), std::string::npos);
    EXPECT_NE(svg.find("Stillstand " + sky::GermanDateHour(loop.End.JulianDay)), std::string::npos);
    EXPECT_NE(svg.find(sky::GermanDate(loop.MiddleJulianDay)), std::string::npos);
}

TEST_P(StarChart, GifShowsTheStarsAndThePathInTheDemonstrationsRed) {
    const sky::Loop loop = Loop();
    const Chart chart = SkyChart(GetParam().Planet, loop, false);
    WriteChart(folder.File("karte.gif"), chart);
    const DecodedGif gif = DecodeGif(folder.File("karte.gif"));
    ASSERT_EQ(gif.width, chart.Width);
    ASSERT_EQ(gif.height, chart.Height);
    const unsigned red = basecolor::ColorValue(basecolor::LightRed);
    std::map<unsigned, int> colours;
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) ++colours[gif.Color(x, y)];
    EXPECT_EQ(gif.Color(0, 0), 0xFFFFFFu);
    EXPECT_GT(colours[red], 2000);
    EXPECT_GT(colours[0x000000], 2000);
    // Only these five colours may occur, so smoothed edges with blended shades would fail too.
    for (const auto& [c, n] : colours)
        EXPECT_TRUE(c == 0xFFFFFF || c == red || c == basecolor::ColorValue(basecolor::Black) ||
                    c == basecolor::ColorValue(basecolor::DarkGray) ||
                    c == basecolor::ColorValue(basecolor::LightGray))
            << std::hex << c;
    // The first named star black at its disc's centre, as the SVG places it.
    const std::multimap<std::string, Circle> stars = ReadStars(ChartSvg(chart));
    // Both outputs come from the same Chart object, so the SVG's centre can be used as a GIF pixel
    // once rounded.
    const auto bright = stars.lower_bound(sky::StarLabel(*Named(GetParam().Stars[0])) + ",");
    ASSERT_NE(bright, stars.end());
    EXPECT_EQ(gif.Color(int(std::lround(bright->second.x)), int(std::lround(bright->second.y))), 0u);
}

TEST_P(StarChart, WorksheetHasNoPathButTheDatesToPlot) {
    const sky::Loop loop = Loop();
    const Chart sheet = SkyChart(GetParam().Planet, loop, true);
    const std::string svg = ChartSvg(sheet);
    EXPECT_EQ(svg.find("class=\"bahn\""), std::string::npos);
    EXPECT_EQ(svg.find("Stillstand"), std::string::npos);
    for (double jd : SkyChartMarks(loop))
        EXPECT_NE(svg.find(">" + sky::GermanDate(jd) + "</text>"), std::string::npos) << sky::GermanDate(jd);
    WriteChart(folder.File("blatt.gif"), sheet);
    const DecodedGif gif = DecodeGif(folder.File("blatt.gif"));
    const unsigned red = basecolor::ColorValue(basecolor::LightRed);
    // ASSERT stops at the first red pixel; EXPECT would report each one of a drawn path.
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) ASSERT_NE(gif.Color(x, y), red) << x << "," << y;
}

// Planet and year form the test name, which must be unique, so a second case with the same pair
// needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Loops, StarChart,
                         testing::Values(Case{sky::Planet::Mars, {2026, 6, 1}, {"Regulus", "Algieba"}},
                                         // across the equinox: longitudes from 345 to 20 degrees
                                         Case{sky::Planet::Venus, {2025, 1, 1}, {"Algenib"}}),
                         [](const testing::TestParamInfo<Case>& p) {
                             return sky::PlanetName(p.param.Planet) + std::to_string(p.param.From.Year);
                         });

}  // namespace
