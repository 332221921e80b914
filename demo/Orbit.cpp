#include "demo/Orbit.h"

#include "geometry/Geometry.h"

#include <cmath>

namespace {

constexpr double Degree = M_PI / 180;

}  // namespace

OrbitModel MakeOrbit(bool outerPlanet, bool withEccentricity, bool withInclination) {
    OrbitModel m;
    if (outerPlanet) {
        m.SemiMajorAxis = 1.523;
        m.Eccentricity = 0.0934;
        m.Inclination = 1.85 * Degree;
        m.LatitudeScale = 15 * Degree;
    } else {
        m.SemiMajorAxis = 0.723;
        m.Eccentricity = 0.0068;
        m.Inclination = 3.395 * Degree;
        m.LatitudeScale = 20 * Degree;
    }
    m.CentreOffset = withEccentricity ? m.Eccentricity * m.SemiMajorAxis : 0;
    if (!withInclination) m.Inclination = 0;
    m.SinInclination = std::sin(m.Inclination);
    m.CosInclination = std::cos(m.Inclination);
    // Kepler's third law relative to the Earth: the period is a^1.5 years.
    m.AngularSpeed = 2 * M_PI * std::sqrt(std::exp(-3 * std::log(m.SemiMajorAxis / 1)));
    return m;
}

OrbitState OrbitAt(const OrbitModel& m, double time) {
    OrbitState s;
    s.EarthAngle = 2 * M_PI * time + M_PI / 2;
    s.EarthX = std::cos(s.EarthAngle) * 1;
    s.EarthY = std::sin(s.EarthAngle) * 1;
    s.PlanetAngle = m.AngularSpeed * time + M_PI / 2;
    s.PlanetX = m.SemiMajorAxis * std::cos(s.PlanetAngle) + m.CentreOffset;
    s.PlanetY = m.SemiMajorAxis * std::sin(s.PlanetAngle);
    // Tilting about the x axis, the line of nodes, affects only the ecliptic
    // coordinates; the scene shows the untilted orbit.
    s.PlanetTiltedX = s.PlanetX;
    s.PlanetTiltedY = s.PlanetY;
    s.PlanetTiltedZ = 0;
    RotatePair(s.PlanetTiltedY, s.PlanetTiltedZ, m.SinInclination, m.CosInclination);
    ToSpherical(s.Distance, s.Longitude, s.Latitude, s.PlanetTiltedX - s.EarthX, s.PlanetTiltedY - s.EarthY,
                s.PlanetTiltedZ);
    return s;
}

double LongitudeRate(const OrbitModel& m, double time) {
    const OrbitState s = OrbitAt(m, time);
    // Velocities: the Earth turns at 2pi per year on its unit circle, the
    // planet at AngularSpeed on its circle; the tilt turns the planet's y part.
    const double earthVx = -2 * M_PI * s.EarthY;
    const double earthVy = 2 * M_PI * s.EarthX;
    const double planetVx = -m.AngularSpeed * m.SemiMajorAxis * std::sin(s.PlanetAngle);
    const double planetVy = m.AngularSpeed * m.SemiMajorAxis * std::cos(s.PlanetAngle) * m.CosInclination;
    const double dx = s.PlanetTiltedX - s.EarthX, dy = s.PlanetTiltedY - s.EarthY;
    const double vx = planetVx - earthVx, vy = planetVy - earthVy;
    return (dx * vy - dy * vx) / (dx * dx + dy * dy);
}
