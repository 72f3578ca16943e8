// Spline polygons: rounded by cutting their corners again and again.
#pragma once

#include "common/win32.h"

#include <vector>

// The flag of a point that smoothing leaves alone.
constexpr BYTE kSplineCorner = 2;

// Coordinates stay within 2 to the 28th.
struct SplinePoint {
    LONG x, y;
    BYTE flag;

    bool operator==(const SplinePoint&) const = default;
};

struct SplineShape {
    int cut;     // 0 to 100; the higher, the less of each corner goes
    int tension; // 0 to 100; at 100 the curve passes through the points
    int levels;  // how often the corners are cut
    bool closed;
};

// Each level doubles the points that are neither corners nor open ends. Empty when a value of the shape is
// out of range, there is no level or there are fewer than two points.
std::vector<SplinePoint> SmoothSplinePolygon(std::vector<SplinePoint> points, const SplineShape& shape);

// Without repeated points and those in line with their neighbours.
std::vector<SplinePoint> RemoveRedundantPoints(std::vector<SplinePoint> points);
