/*
 * Grows a chain of cubics one segment at a time and closes it, turning control points into handles
 * relative to their anchors.
 */
#include "lvdesk/geometry/curve_list.h"

namespace {

constexpr double kCoincidence = 0.00001;
constexpr double kStraightRadians = 0.1;

bool Coincide(Vec a, Vec b)
{
    return std::abs(a.x - b.x) < kCoincidence && std::abs(a.y - b.y) < kCoincidence;
}

void JoinStraight(CurveNode& from, CurveNode& to)
{
    // Handles a third of the chord long keep the cubic straight and evenly paced: from (0, 0) to
    // (9, 0) they are (3, 0) and (-3, 0).
    from.out = (to.anchor - from.anchor) * (1.0 / 3);
    to.in = from.out * -1;
}

bool PointsAlong(Vec handle, Vec chord)
{
    // The angle is signed and spans a full turn, so a handle that points backwards comes out near
    // pi and fails.
    return handle == Vec{} ||
           std::abs(std::atan2(Cross(chord, handle), Dot(chord, handle))) < kStraightRadians;
}

} // namespace

void AppendBezierSegment(CurveList& list, const RealCubic& cubic)
{
    std::vector<CurveNode>& nodes = list.nodes;
    if (nodes.empty() || !Coincide(nodes.back().anchor, cubic[0])) {
        CurveNode start{.anchor = cubic[0]};
        if (!nodes.empty())
            JoinStraight(nodes.back(), start);
        nodes.push_back(start);
    }
    nodes.back().out = cubic[1] - cubic[0];
    nodes.push_back({.anchor = cubic[3], .in = cubic[2] - cubic[3]});
}

void CloseCurveList(CurveList& list)
{
    std::vector<CurveNode>& nodes = list.nodes;
    list.closed = true;
    if (nodes.size() < 2)
        return;
    if (!Coincide(nodes.back().anchor, nodes.front().anchor))
        return JoinStraight(nodes.back(), nodes.front());
    // The last node repeats the first, so its incoming handle must be saved before it goes.
    nodes.front().in = nodes.back().in;
    nodes.pop_back();
}

bool IsStraightSegment(const CurveNode& from, const CurveNode& to)
{
    const Vec chord = to.anchor - from.anchor;
    return chord != Vec{} && PointsAlong(from.out, chord) && PointsAlong(to.in, chord * -1);
}
