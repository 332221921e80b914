// Three-component vectors in astronomical units, and the few operations the
// ephemeris needs.
#pragma once

#include <cmath>

namespace sky {

struct Vector {
    double x = 0, y = 0, z = 0;
};

inline Vector operator+(Vector a, Vector b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector operator*(double k, Vector a) {
    return {k * a.x, k * a.y, k * a.z};
}
inline double Dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double Length(Vector a) {
    return std::sqrt(Dot(a, a));
}
// The angle between two directions, accurate for small and large angles alike.
inline double AngleBetween(Vector a, Vector b) {
    const Vector c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(Length(c), Dot(a, b));
}

// A direction as longitude (radians, [0, 2 pi)) and latitude (radians).
struct Spherical {
    double Longitude = 0, Latitude = 0;
};

inline Spherical ToSpherical(Vector v) {
    double lon = std::atan2(v.y, v.x);
    if (lon < 0) lon += 2 * M_PI;
    return {lon, std::atan2(v.z, std::hypot(v.x, v.y))};
}

inline Vector FromSpherical(Spherical s, double r = 1) {
    return {r * std::cos(s.Latitude) * std::cos(s.Longitude),
            r * std::cos(s.Latitude) * std::sin(s.Longitude), r * std::sin(s.Latitude)};
}

constexpr double Degree = M_PI / 180;
constexpr double ArcSecond = Degree / 3600;

}  // namespace sky
