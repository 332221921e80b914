// The stars to magnitude 5 of the Yale Bright Star Catalogue (5th revised
// edition), as BrightStarTable.cpp holds them, with names and labels.
#pragma once

#include "sky/Vector.h"

#include <string>

namespace sky {

struct CatalogueStar {
    int Hr;                     // the catalogue's number
    double RightAscension;      // degrees, J2000
    double Declination;         // degrees, J2000
    double Magnitude;           // visual
    int Flamsteed;              // 0 if none
    const char* Bayer;          // "Alp", "Mu", ... or ""
    int Index;                  // the Bayer letter's superscript, 0 if none
    const char* Constellation;  // IAU abbreviation, "" for a few faint stars
};

// Brightest first.
extern const CatalogueStar CatalogueStars[];
extern const int CatalogueStarCount;

// The star's traditional name as German charts print it, or nullptr.
const char* ProperName(const CatalogueStar& star);

// "α Leo", "α² Lib", "67 Vir" or "HR 2959" (UTF-8).
std::string Designation(const CatalogueStar& star);
// "Regulus (α Leo)" for a named star, else its designation (UTF-8).
std::string StarLabel(const CatalogueStar& star);

// The star's direction in the ecliptic of J2000.
Vector EclipticDirection(const CatalogueStar& star);

struct NearbyStar {
    const CatalogueStar* Star = nullptr;  // none within the radius
    double Distance = 0;                  // degrees
};

// The brightest star within `radius` degrees of a point of ecliptic
// longitude and latitude of date (degrees) at a Julian day (UT).
NearbyStar BrightestNear(double longitude, double latitude, double julianDayUt, double radius);

}  // namespace sky
