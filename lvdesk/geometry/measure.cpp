#include "lvdesk/geometry/measure.h"

#include "common/numeric.h"

#include <cmath>

namespace {

constexpr int kNearestSteps = 100;
constexpr int kChords = 500;

struct Spot {
    double x;
    double y;
};

Spot SpotOf(POINT point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

POINT Rounded(Spot spot)
{
    return {RoundHalfUp(spot.x), RoundHalfUp(spot.y)};
}

double SquaredDistance(Spot a, Spot b)
{
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

double Distance(Spot a, Spot b)
{
    return std::sqrt(SquaredDistance(a, b));
}

double Direction(Spot from, Spot to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// The spot `step` of `steps` along a line. Dividing last keeps whole coordinates exact.
Spot OnLine(Spot from, Spot to, double step, double steps)
{
    return {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

// In powers of t, so that the end points and a constant coordinate come out exact.
Spot OnCubic(Cubic cubic, double t)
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

Spot ChordEnd(Cubic cubic, int chord)
{
    return OnCubic(cubic, ChordParameter(chord));
}

template <class Sampler>
NearestPoint NearestSample(POINT target, Sampler sampleAt)
{
    NearestPoint best;
    for (int step = 0; step <= kNearestSteps; ++step) {
        const Spot sample = sampleAt(step);
        if (const double squared = SquaredDistance(SpotOf(target), sample); squared < best.distance)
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

// Polylines are walked as paths without types, in which every point after the first ends a line.
struct Segments {
    std::span<const POINT> points;
    const BYTE* types;

    int Last() const { return static_cast<int>(points.size()) - 1; }
    bool IsJump(int start) const { return types && PointKind(types[start + 1]) == PT_MOVETO; }

    bool IsCubic(int start) const
    {
        return types && PointKind(types[start + 1]) == PT_BEZIERTO && start + kCubicPoints <= Last();
    }

    int End(int start) const { return start + (IsCubic(start) ? kCubicPoints : 1); }
    Cubic CubicFrom(int start) const { return points.subspan(start).first<Cubic::extent>(); }
};

NearestPoint NearestPointOn(const Segments& path, POINT target)
{
    NearestPoint best;
    for (int start = 0; start < path.Last(); start = path.End(start)) {
        if (path.IsCubic(start))
            KeepNearer(best, NearestPointOnCubic(target, path.CubicFrom(start)), start);
        else if (!path.IsJump(start))
            KeepNearer(best, NearestPointOnLine(target, path.points[start], path.points[start + 1]), start);
    }
    return best;
}

SegmentLengths LengthsOf(const Segments& path)
{
    SegmentLengths lengths{std::vector<double>(path.points.size())};
    for (int start = 0; start < path.Last(); start = path.End(start)) {
        if (path.IsJump(start))
            continue;
        // A line and a cubic's first handle are measured alike.
        lengths.at[start + 1] = PointDistance(path.points[start], path.points[start + 1]);
        if (path.IsCubic(start)) {
            const Cubic cubic = path.CubicFrom(start);
            lengths.at[start + 2] = PointDistance(cubic[2], cubic[3]);
            lengths.at[start + 3] = CubicLength(cubic);
        }
        lengths.total += lengths.at[path.End(start)];
    }
    return lengths;
}

PathPosition PositionAtDistance(const Segments& path, double distance, const SegmentLengths& lengths)
{
    int start = 0;
    double before = 0;
    while (path.End(start) < path.Last() && distance > before + lengths.at[path.End(start)]) {
        start = path.End(start);
        before += lengths.at[start];
    }
    const double along = distance - before;
    const double length = lengths.at[path.End(start)];
    PathPosition position = path.IsCubic(start) ? PointAtCubicDistance(along, path.CubicFrom(start))
                                                : PointOnLine(length > 0 ? along / length : 1,
                                                              path.points[start], path.points[start + 1]);
    position.segment = start;
    return position;
}

PathPosition PositionAtFraction(const Segments& path, double fraction, const SegmentLengths& lengths)
{
    if (path.points.size() < 2)
        return {path.points.empty() ? POINT{} : path.points.front()};
    const PathPosition found = PositionAtDistance(path, lengths.total * fraction, lengths);
    if (fraction <= 0)
        return {path.points.front(), 0, 0, found.angle};
    if (fraction < 1)
        return found;

    int lastSegment = found.segment;
    while (path.End(lastSegment) < path.Last())
        lastSegment = path.End(lastSegment);
    return {path.points.back(), lastSegment, 1, found.angle};
}

} // namespace

double PointDistance(POINT a, POINT b)
{
    return Distance(SpotOf(a), SpotOf(b));
}

NearestPoint NearestPointOnLine(POINT target, POINT from, POINT to)
{
    return NearestSample(target,
                         [=](int step) { return OnLine(SpotOf(from), SpotOf(to), step, kNearestSteps); });
}

NearestPoint NearestPointOnCubic(POINT target, Cubic cubic)
{
    return NearestSample(target, [=](double step) { return OnCubic(cubic, step / kNearestSteps); });
}

NearestPoint NearestPointOnPolyline(POINT target, std::span<const POINT> points)
{
    return NearestPointOn({points, nullptr}, target);
}

NearestPoint NearestPointOnPath(POINT target, const PolyDrawPath& path)
{
    return NearestPointOn({path.Points(), path.types}, target);
}

double CubicLength(Cubic cubic)
{
    double length = 0;
    Spot from = SpotOf(cubic.front());
    for (int chord = 1; chord <= kChords; ++chord) {
        const Spot to = ChordEnd(cubic, chord);
        length += Distance(from, to);
        from = to;
    }
    return length;
}

SegmentLengths PolylineSegmentLengths(std::span<const POINT> points)
{
    return LengthsOf({points, nullptr});
}

SegmentLengths PathSegmentLengths(const PolyDrawPath& path)
{
    return LengthsOf({path.Points(), path.types});
}

PathPosition PointOnLine(double t, POINT from, POINT to)
{
    t = std::clamp(t, 0.0, 1.0);
    return {Rounded(OnLine(SpotOf(from), SpotOf(to), t, 1)), 0, t, Direction(SpotOf(from), SpotOf(to))};
}

PathPosition PointAtCubicDistance(double distance, Cubic cubic)
{
    Spot from = SpotOf(cubic.front());
    if (distance <= 0)
        return {cubic.front(), 0, 0, Direction(from, ChordEnd(cubic, 1))};

    double before = 0;
    for (int chord = 1; chord <= kChords; ++chord) {
        const Spot to = ChordEnd(cubic, chord);
        const double length = Distance(from, to);
        if (before + length >= distance) {
            double angle = Direction(from, to);
            // Halfway to the next chord's direction by the shorter turn: a plain mean of two directions on
            // either side of -x would point backwards.
            if (before + length == distance && chord + 1 < kChords)
                angle += std::remainder(Direction(to, ChordEnd(cubic, chord + 1)) - angle, 2 * kPi) / 2;
            if (length / 2 < distance - before)
                return {Rounded(to), 0, ChordParameter(chord), angle};
            return {Rounded(from), 0, ChordParameter(chord - 1), angle};
        }
        before += length;
        from = to;
    }
    return {cubic.back(), 0, 1, Direction(ChordEnd(cubic, kChords - 1), from)};
}

PathPosition PointAtPolylineFraction(double fraction, std::span<const POINT> points,
                                     const SegmentLengths& lengths)
{
    return PositionAtFraction({points, nullptr}, fraction, lengths);
}

PathPosition PointAtPathFraction(double fraction, const PolyDrawPath& path, const SegmentLengths& lengths)
{
    return PositionAtFraction({path.Points(), path.types}, fraction, lengths);
}
