// Points and vectors in real coordinates.
#pragma once

#include "common/win32.h"

#include <cmath>

struct Vec {
    double x = 0;
    double y = 0;

    bool operator==(const Vec&) const = default;
};

// Every LONG is exact as a double, and sums or products formed after the conversion cannot
// overflow as LONG arithmetic could.
constexpr Vec ToVec(POINT point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

constexpr Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}

constexpr Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}

constexpr Vec operator*(Vec a, double factor)
{
    return {a.x * factor, a.y * factor};
}

constexpr double Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}

// Positive when the shorter turn from `a` to `b` goes from +x toward +y: (1, 0) and (0, 1) give 1.
constexpr double Cross(Vec a, Vec b)
{
    return a.x * b.y - a.y * b.x;
}

inline double Length(Vec a)
{
    return std::sqrt(Dot(a, a));
}

// Turns `a` by the angle of the unit vector `turn`.
constexpr Vec Turned(Vec a, Vec turn)
{
    return {a.x * turn.x - a.y * turn.y, a.x * turn.y + a.y * turn.x};
}

// A unit vector, fit to be the `turn` of Turned. Positive angles turn +x toward +y here, the
// opposite of RotatePoint.
inline Vec Direction(double radians)
{
    return {std::cos(radians), std::sin(radians)};
}
