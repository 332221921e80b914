#include "sky/Ephemeris.h"

#include "sky/Calendar.h"
#include "sky/EclipticOfDate.h"

#include <cmath>

namespace sky {

namespace {

// The speed of light in AU per day.
constexpr double LightSpeed = 173.1446327;
// Half the step of the central difference for the Earth's velocity, days.
constexpr double VelocityStep = 0.05;

// A direction moved by the annual aberration: u unit vector, beta the
// Earth's velocity in units of the speed of light (to first order, which
// leaves errors below 0.01").
Vector Aberrated(Vector u, Vector beta) {
    const Vector moved = u + beta - Dot(u, beta) * u;
    return (1 / Length(moved)) * moved;
}

// A J2000 ecliptic direction as the true ecliptic longitude and latitude of date.
Spherical OfDate(Vector j2000, double T) {
    Spherical s = ToSpherical(PrecessEcliptic(j2000, T));
    s.Longitude = std::fmod(s.Longitude + NutationInLongitude(T) + 2 * M_PI, 2 * M_PI);
    return s;
}

}  // namespace

SkyPosition PlanetAtTt(Planet planet, double julianDayTt) {
    const double T = Centuries(julianDayTt);
    const double h = VelocityStep / 36525;
    const Vector earth = EarthPosition(T);
    const Vector velocity =
        (1 / (2 * VelocityStep)) * (EarthMoonBarycentre(T + h) - EarthMoonBarycentre(T - h));
    const Vector beta = (1 / LightSpeed) * velocity;

    // The planet where it was when the light left it: one step of the
    // light-time iteration is good to a millisecond of time.
    Vector toPlanet = PlanetPosition(planet, T) - earth;
    const double lightDays = Length(toPlanet) / LightSpeed;
    toPlanet = PlanetPosition(planet, T - lightDays / 36525) - earth;

    const double distance = Length(toPlanet);
    const Vector planetSeen = Aberrated((1 / distance) * toPlanet, beta);
    const Vector sunSeen = Aberrated((-1 / Length(earth)) * earth, beta);

    const Spherical p = OfDate(planetSeen, T);
    SkyPosition result;
    result.Longitude = p.Longitude / Degree;
    result.Latitude = p.Latitude / Degree;
    result.Distance = distance;
    result.Elongation = AngleBetween(planetSeen, sunSeen) / Degree;
    result.SunLongitude = OfDate(sunSeen, T).Longitude / Degree;
    return result;
}

SkyPosition PlanetAt(Planet planet, double julianDayUt) {
    return PlanetAtTt(planet, TerrestrialTime(julianDayUt));
}

Spherical StarOfDate(Vector eclipticJ2000, double julianDayUt) {
    const Spherical s = OfDate(eclipticJ2000, Centuries(TerrestrialTime(julianDayUt)));
    return {s.Longitude / Degree, s.Latitude / Degree};
}

const char* PlanetName(Planet planet) {
    return planet == Planet::Venus ? "Venus" : "Mars";
}

}  // namespace sky
