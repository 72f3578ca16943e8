// Distances, lengths and positions along lines, cubics and paths. Angles are radians from +x
// toward +y; a parameter t runs from 0 at the start of a segment to 1 at its end.
#pragma once

#include "lvdesk/geometry/path.h"

#include <limits>
#include <span>
#include <vector>

// Start anchor, two control points, end anchor.
using Cubic = std::span<const POINT, 4>;

// The cubic that starts at the anchor `start`.
inline Cubic CubicAt(const PolyDrawPath& path, int start)
{
    return Cubic{path.points + start, Cubic::extent};
}

double PointDistance(POINT a, POINT b);

// ---- Nearest points ----
// Each segment is sampled at t = 0, 0.01, ... 1, and of equally near samples the earliest wins.

// As initialised here when there is no segment to measure.
struct NearestPoint {
    double distance = std::numeric_limits<double>::max();
    POINT point{};   // the sample, truncated toward zero
    int segment = 0; // the index of the anchor at which its segment starts
    double t = 1;
};

NearestPoint NearestPointOnLine(POINT target, POINT from, POINT to);
NearestPoint NearestPointOnCubic(POINT target, Cubic cubic);
NearestPoint NearestPointOnPath(POINT target, const PolyDrawPath& path);

// ---- Lengths ----

struct SegmentLengths {
    // One entry per point: at an anchor the length of the segment that ends there (0 at a move point), at a
    // control point the length of its handle.
    std::vector<double> at;
    double total = 0; // of the segments, without the handles
};

double CubicLength(Cubic cubic);
SegmentLengths PathSegmentLengths(const PolyDrawPath& path);

// ---- Positions ----

struct PathPosition {
    POINT point{};
    int segment = 0; // the index of the anchor at which its segment starts
    double t = 0;
    double angle = 0; // the direction of travel
};

// These three stop at the ends: an argument beyond them gives the first or the last point.
PathPosition PointOnLine(double t, POINT from, POINT to);
PathPosition PointAtCubicDistance(double distance, Cubic cubic);
// `lengths` must have been measured on the same points.
PathPosition PointAtPathFraction(double fraction, const PolyDrawPath& path, const SegmentLengths& lengths);
