/*
 * Turns catalogue entries into labels and directions, and finds the brightest star near a point.
 * StarLabel joins ProperName and Designation; BrightestNear takes the stars in catalogue order and
 * brings their J2000 directions to the date before measuring.
 */
#include "sky/Stars.h"

#include "sky/EclipticOfDate.h"
#include "sky/Ephemeris.h"

#include <cstring>

namespace sky {

namespace {

// The catalogue's three-letter Bayer letters and the Greek letters (UTF-8).
constexpr const char* Greek[][2] = {
    {"Alp", "α"}, {"Bet", "β"}, {"Gam", "γ"}, {"Del", "δ"}, {"Eps", "ε"}, {"Zet", "ζ"},
    {"Eta", "η"}, {"The", "θ"}, {"Iot", "ι"}, {"Kap", "κ"}, {"Lam", "λ"}, {"Mu", "μ"},
    {"Nu", "ν"},  {"Xi", "ξ"},  {"Omi", "ο"}, {"Pi", "π"},  {"Rho", "ρ"}, {"Sig", "σ"},
    {"Tau", "τ"}, {"Ups", "υ"}, {"Phi", "φ"}, {"Chi", "χ"}, {"Psi", "ψ"}, {"Ome", "ω"},
};
constexpr const char* Superscript[] = {"", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

}  // namespace

std::string Designation(const CatalogueStar& star) {
    const std::string constellation = star.Constellation;
    if (*star.Bayer) {
        for (const auto& g : Greek)
            if (std::strcmp(g[0], star.Bayer) == 0) {
                std::string text = g[1];
                // An index outside 1 to 9 adds nothing, which keeps the lookup inside the table.
                if (star.Index > 0 && star.Index < 10) text += Superscript[star.Index];
                return text + " " + constellation;
            }
    }
    // Reached when the Bayer field is empty or not in the table. A Flamsteed number counts only
    // within its constellation, so without one the HR number serves.
    if (star.Flamsteed > 0 && !constellation.empty())
        return std::to_string(star.Flamsteed) + " " + constellation;
    return "HR " + std::to_string(star.Hr);
}

std::string StarLabel(const CatalogueStar& star) {
    const char* name = ProperName(star);
    return name ? std::string(name) + " (" + Designation(star) + ")" : Designation(star);
}

Vector EclipticDirection(const CatalogueStar& star) {
    return EquatorialToEcliptic(FromSpherical({star.RightAscension * Degree, star.Declination * Degree}));
}

NearbyStar BrightestNear(double longitude, double latitude, double julianDayUt, double radius) {
    const Vector point = FromSpherical({longitude * Degree, latitude * Degree});
    NearbyStar found;
    // The catalogue is ordered by brightness: the first star within reach is it.
    for (int i = 0; i < CatalogueStarCount; ++i) {
        const Spherical s = StarOfDate(EclipticDirection(CatalogueStars[i]), julianDayUt);
        const double d =
            AngleBetween(point, FromSpherical({s.Longitude * Degree, s.Latitude * Degree})) / Degree;
        // Brightness beats nearness: with a radius of 5, a brighter star at 4 degrees wins over a
        // fainter one at 1.
        if (d <= radius) return {&CatalogueStars[i], d};
    }
    // Star is null here; test that, since Distance 0 could also be an exact hit.
    return found;
}

}  // namespace sky
