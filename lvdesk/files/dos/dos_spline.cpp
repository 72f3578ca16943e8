/*
 * Rounds polygons by putting two points in place of each free corner, and thins out the result.
 * SmoothSplinePolygon checks the shape and runs CutCorners once per level: first with the cut and
 * tension of the shape, then with the plain divisor and no tension. RemoveRedundantPoints is a
 * separate pass for the caller to run afterwards.
 */
#include "lvdesk/files/dos/dos_spline.h"

#include "common/numeric.h"

namespace {

// A cut takes about three tenths off each side.
constexpr double kPlainDivisor = 3.333;

std::vector<SplinePoint> CutCorners(const std::vector<SplinePoint>& points, bool closed, double divisor,
                                    double tension)
{
    std::vector<SplinePoint> cut;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const SplinePoint& point = points[i];
        if (point.flag == kSplineCorner || (!closed && (i == 0 || i == count - 1))) {
            cut.push_back(point);
            continue;
        }
        const auto offsetFrom = [&](const SplinePoint& other) {
            return POINT{RoundToNearest((point.x - other.x) / divisor),
                         RoundToNearest((point.y - other.y) / divisor)};
        };
        // Adding the count before the subtraction keeps the index from falling below 0 at the
        // first point.
        const POINT before = offsetFrom(points[(i + count - 1) % count]);
        const POINT after = offsetFrom(points[(i + 1) % count]);
        // Moves both new points back towards the corner. For 0,0 - 300,0 - 300,300 with divisor
        // 3.333, the corner 300,0 gives 210,0 and 300,90; full tension shifts them by 45,-45 to
        // 255,-45 and 345,45, whose middle is the corner itself.
        const POINT shift{RoundToNearest(tension * (before.x + after.x) / 2),
                          RoundToNearest(tension * (before.y + after.y) / 2)};
        // Flag 0 lets the next level cut the new points again.
        for (const POINT offset : {before, after})
            cut.push_back({point.x - offset.x + shift.x, point.y - offset.y + shift.y, 0});
    }
    return cut;
}

bool AreInLine(const SplinePoint& a, const SplinePoint& b, const SplinePoint& c)
{
    // The products need 64 bits: differences of up to 2 to the 29th multiply to 2 to the 58th.
    return int64_t{b.x - a.x} * (c.y - b.y) == int64_t{b.y - a.y} * (c.x - b.x);
}

} // namespace

std::vector<SplinePoint> SmoothSplinePolygon(std::vector<SplinePoint> points, const SplineShape& shape)
{
    const auto isPercentage = [](int value) { return value >= 0 && value <= 100; };
    if (!isPercentage(shape.cut) || !isPercentage(shape.tension) || shape.levels < 1 || points.size() < 2)
        return {};
    if (points.size() == 2)
        return points;
    // A cut of 0 divides by 3.333, one of 100 by 13.333.
    points = CutCorners(points, shape.closed, shape.cut * 0.1 + kPlainDivisor, shape.tension * 0.01);
    for (int level = 1; level < shape.levels; ++level)
        points = CutCorners(points, shape.closed, kPlainDivisor, 0);
    return points;
}

std::vector<SplinePoint> RemoveRedundantPoints(std::vector<SplinePoint> points)
{
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<SplinePoint> kept;
    for (size_t i = 0; i < points.size(); ++i) {
        // Compared with the last point kept, not with the one just before, which may have been
        // dropped.
        if (i == 0 || i + 1 == points.size() || !AreInLine(kept.back(), points[i], points[i + 1]))
            kept.push_back(points[i]);
    }
    return kept;
}
