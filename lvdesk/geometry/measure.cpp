/*
 * Measures lines, cubics and paths, the curves by sampling rather than by closed formulas. A
 * nearest point comes from 101 samples of each line or cubic, while a cubic's length and the
 * positions along it come from 500 chords. Length and position must share that chord count, since
 * a distance reckoned from one is walked off again in the other. PathSegmentLengths measures a
 * path once, and PointAtPathFraction uses the result to find first the segment and then the spot
 * in it.
 */
#include "lvdesk/geometry/measure.h"

#include "common/numeric.h"
#include "lvdesk/geometry/vec.h"

#include <cmath>

namespace {

constexpr int kNearestSteps = 100;
constexpr int kChords = 500;

POINT Rounded(Vec spot)
{
    return {RoundHalfUp(spot.x), RoundHalfUp(spot.y)};
}

double SquaredDistance(Vec a, Vec b)
{
    return Dot(b - a, b - a);
}

double Distance(Vec a, Vec b)
{
    return Length(b - a);
}

double Direction(Vec from, Vec to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// The spot `step` of `steps` along a line. Dividing last keeps whole coordinates exact.
Vec OnLine(Vec from, Vec to, double step, double steps)
{
    return {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

// In powers of t, so that the end points and a constant coordinate come out exact.
Vec OnCubic(Cubic cubic, double t)
{
    const auto at = [t](double p0, double p1, double p2, double p3) {
        return p0 + t * (3 * (p1 - p0) + t * (3 * (p0 + p2) - 6 * p1 + t * (p3 - p0 + 3 * (p1 - p2))));
    };
    return {at(cubic[0].x, cubic[1].x, cubic[2].x, cubic[3].x),
            at(cubic[0].y, cubic[1].y, cubic[2].y, cubic[3].y)};
}

double ChordParameter(int chord)
{
    return static_cast<double>(chord) / kChords;
}

Vec ChordEnd(Cubic cubic, int chord)
{
    return OnCubic(cubic, ChordParameter(chord));
}

// Compares squared distances and takes a single root at the end. The distance is that of the real
// sample, not of the truncated point stored beside it.
template <class Sampler>
NearestPoint NearestSample(POINT target, Sampler sampleAt)
{
    NearestPoint best;
    for (int step = 0; step <= kNearestSteps; ++step) {
        const Vec sample = sampleAt(step);
        if (const double squared = SquaredDistance(ToVec(target), sample); squared < best.distance)
            best = {squared,
                    {Truncate(sample.x), Truncate(sample.y)},
                    0,
                    static_cast<double>(step) / kNearestSteps};
    }
    best.distance = std::sqrt(best.distance);
    return best;
}

void KeepNearer(NearestPoint& best, const NearestPoint& candidate, int segment)
{
    if (candidate.distance < best.distance) {
        best = candidate;
        best.segment = segment;
    }
}

// Needs at least two points, as SegmentEnd reads the type after `start`. With lines of 10 and 20,
// a distance of 15 passes the first and lies 5 into the second, at t = 0.25. A distance that falls
// just on an anchor stays with the segment that ends there, and the last segment takes whatever is
// left over.
PathPosition PositionAtDistance(const PolyDrawPath& path, double distance, const SegmentLengths& lengths)
{
    int start = 0;
    double before = 0;
    for (int end = path.SegmentEnd(start); end < path.count - 1 && distance > before + lengths.at[end];
         end = path.SegmentEnd(start)) {
        start = end;
        before += lengths.at[end];
    }
    const double along = distance - before;
    const double length = lengths.at[path.SegmentEnd(start)];
    // A line without length would mean dividing by zero, so its end is taken instead.
    PathPosition position =
        path.IsBezier(start + 1)
            ? PointAtCubicDistance(along, CubicAt(path, start))
            : PointOnLine(length > 0 ? along / length : 1, path.points[start], path.points[start + 1]);
    position.segment = start;
    return position;
}

} // namespace

double PointDistance(POINT a, POINT b)
{
    return Distance(ToVec(a), ToVec(b));
}

NearestPoint NearestPointOnLine(POINT target, POINT from, POINT to)
{
    return NearestSample(target,
                         [=](int step) { return OnLine(ToVec(from), ToVec(to), step, kNearestSteps); });
}

NearestPoint NearestPointOnCubic(POINT target, Cubic cubic)
{
    // `step` is a double here so that the division is real; in whole numbers each step but the
    // last would give 0.
    return NearestSample(target, [=](double step) { return OnCubic(cubic, step / kNearestSteps); });
}

NearestPoint NearestPointOnPath(POINT target, const PolyDrawPath& path)
{
    NearestPoint best;
    // A move point is stepped over unmeasured, so the gap between two subpaths never counts as
    // near.
    for (int start = 0; start + 1 < path.count; start = path.SegmentEnd(start)) {
        if (path.IsBezier(start + 1))
            KeepNearer(best, NearestPointOnCubic(target, CubicAt(path, start)), start);
        else if (path.IsLine(start + 1))
            KeepNearer(best, NearestPointOnLine(target, path.points[start], path.points[start + 1]), start);
    }
    return best;
}

double CubicLength(Cubic cubic)
{
    double length = 0;
    Vec from = ToVec(cubic.front());
    for (int chord = 1; chord <= kChords; ++chord) {
        const Vec to = ChordEnd(cubic, chord);
        length += Distance(from, to);
        from = to;
    }
    return length;
}

SegmentLengths PathSegmentLengths(const PolyDrawPath& path)
{
    SegmentLengths lengths{std::vector<double>(path.count)};
    for (int start = 0; start + 1 < path.count; start = path.SegmentEnd(start)) {
        if (path.IsMove(start + 1))
            continue;
        // A line and a cubic's first handle are measured alike.
        lengths.at[start + 1] = PointDistance(path.points[start], path.points[start + 1]);
        if (path.IsBezier(start + 1)) {
            const Cubic cubic = CubicAt(path, start);
            lengths.at[start + 2] = PointDistance(cubic[2], cubic[3]);
            lengths.at[start + 3] = CubicLength(cubic);
        }
        // For a cubic this is the entry at its end anchor, so the handle lengths stay out of the
        // total.
        lengths.total += lengths.at[path.SegmentEnd(start)];
    }
    return lengths;
}

PathPosition PointOnLine(double t, POINT from, POINT to)
{
    t = std::clamp(t, 0.0, 1.0);
    return {Rounded(OnLine(ToVec(from), ToVec(to), t, 1)), 0, t, Direction(ToVec(from), ToVec(to))};
}

PathPosition PointAtCubicDistance(double distance, Cubic cubic)
{
    Vec from = ToVec(cubic.front());
    if (distance <= 0)
        return {cubic.front(), 0, 0, Direction(from, ChordEnd(cubic, 1))};

    double before = 0;
    for (int chord = 1; chord <= kChords; ++chord) {
        const Vec to = ChordEnd(cubic, chord);
        const double length = Distance(from, to);
        if (before + length >= distance) {
            double angle = Direction(from, to);
            // Halfway to the next chord's direction by the shorter turn: a plain mean of two directions on
            // either side of -x would point backwards.
            if (before + length == distance && chord + 1 < kChords)
                angle += std::remainder(Direction(to, ChordEnd(cubic, chord + 1)) - angle, 2 * kPi) / 2;
            // The spot is not interpolated: the nearer chord end is taken. For a chord of length 2
            // that begins at 10, a distance of 11.5 gives its end and 11 its start.
            if (length / 2 < distance - before)
                return {Rounded(to), 0, ChordParameter(chord), angle};
            return {Rounded(from), 0, ChordParameter(chord - 1), angle};
        }
        before += length;
        from = to;
    }
    // Reached when the distance exceeds the sum of the chords; `from` is by now the end of the
    // curve.
    return {cubic.back(), 0, 1, Direction(ChordEnd(cubic, kChords - 1), from)};
}

PathPosition PointAtPathFraction(double fraction, const PolyDrawPath& path, const SegmentLengths& lengths)
{
    if (path.count < 2)
        return {path.count == 0 ? POINT{} : path.points[0]};
    // Looked up before the ends are handled, because they return the stored points exactly but
    // still take their angle from here.
    const PathPosition found = PositionAtDistance(path, lengths.total * fraction, lengths);
    if (fraction <= 0)
        return {path.points[0], 0, 0, found.angle};
    if (fraction < 1)
        return found;
    const int last = path.count - 1;
    return {path.points[last], last - (path.IsBezier(last) ? kCubicPoints : 1), 1, found.angle};
}
