// The orbit model as a pure function of time: the Earth and one planet on
// circles around the Sun, the planet's circle shifted by the eccentricity and
// tilted about the x axis. The animation step draws from it, and the export
// tool computes its tables from it, so both see the same positions.
#pragma once

// Model time is in years of this many days; the day counter shows time · DaysPerYear.
constexpr double DaysPerYear = 365.25;

struct OrbitModel {
    double SemiMajorAxis = 0;   // AU, radius of the planet's circle
    double Eccentricity = 0;    // kept also when the orbit is drawn as a centred circle
    double CentreOffset = 0;    // AU, x of the circle's centre
    double Inclination = 0;     // radians, about the x axis (the line of nodes)
    double SinInclination = 0;  // of the Inclination in force
    double CosInclination = 1;
    double LatitudeScale = 0;  // radians drawn 50 pixels off the strip's centre line
    double AngularSpeed = 0;   // radians per year
};

// Mars values for an outer planet, Venus values for an inner one; without
// eccentricity the circle is centred on the Sun, without inclination it lies
// in the ecliptic.
OrbitModel MakeOrbit(bool outerPlanet, bool withEccentricity, bool withInclination);

// Where everything stands at one moment, all in AU and radians.
struct OrbitState {
    double EarthAngle = 0, PlanetAngle = 0;
    double EarthX = 0, EarthY = 0;
    // Heliocentric and untilted: what the scene shows.
    double PlanetX = 0, PlanetY = 0;
    // Heliocentric, tilted by the inclination.
    double PlanetTiltedX = 0, PlanetTiltedY = 0, PlanetTiltedZ = 0;
    // Geocentric ecliptic coordinates of the planet: Longitude in [0, 2pi).
    double Distance = 0, Longitude = 0, Latitude = 0;
};

OrbitState OrbitAt(const OrbitModel& model, double time);

// Time derivative of the geocentric longitude, radians per year; negative
// while the planet runs backwards. From the same positions and their exact
// derivatives, so its zeros are the stationary points of OrbitAt's longitude.
double LongitudeRate(const OrbitModel& model, double time);
