// A chain of cubics in real coordinates, held as anchors with their handles.
#pragma once

#include "lvdesk/geometry/vec.h"

#include <array>
#include <vector>

// Start anchor, two control points, end anchor.
using RealCubic = std::array<Vec, 4>;

struct CurveNode {
    Vec anchor;
    Vec in, out; // from the anchor; zero where there is no handle
};

// A segment runs from each node to the next, and in a closed list also from the last to the first.
struct CurveList {
    std::vector<CurveNode> nodes;
    bool closed = false;
};

// A straight segment bridges any gap between the end of the list and the start of the cubic.
void AppendBezierSegment(CurveList& list, const RealCubic& cubic);

// Ends that coincide become one node; others are joined by a straight segment.
void CloseCurveList(CurveList& list);

// Whether both handles of the segment point along its chord.
bool IsStraightSegment(const CurveNode& from, const CurveNode& to);
