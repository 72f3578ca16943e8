// Inserting, deleting and reordering the points of paths.
//
// A function that fails for lack of memory leaves everything as it was. Subpath tables, lengths, handle
// rectangles and anchor flags all follow from the points: derive them again after a change.
#pragma once

#include "lvdesk/geometry/subpath.h"

#include <optional>
#include <vector>

// Where a control point goes that is to pull no harder than a straight line would.
constexpr POINT ThirdOfTheWay(POINT from, POINT to)
{
    return {from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3};
}

// Splits the segment that starts at the anchor `segment` at its parameter `t`, with a new anchor at `point`,
// and answers that anchor's index. The path grows by that index minus `segment`: 1 for a line, 3 for a cubic.
std::optional<int> InsertPathPoint(PolyDrawPath& path, int segment, POINT point, double t);

// Turns the line that ends at the anchor `end` into a straight cubic, which ends at `end` + 2.
bool LineToCurve(PolyDrawPath& path, int end);

// For each subpath, the number of points that DeleteMarkedPathPoints would leave of it.
std::vector<int> CountRemainingPoints(const PolyDrawPath& path, const std::vector<bool>& marked,
                                      bool elementClosed);

// Deletes the marked anchors (one flag per point) with the control points that lead to them, and every
// subpath that has no anchor left. Marking the first point of a closed subpath marks its last too.
void DeleteMarkedPathPoints(PolyDrawPath& path, const std::vector<bool>& marked, bool elementClosed);

// Makes the anchor `start` the first point of its closed subpath; the shape stays the same.
void RotateSubpathStart(PolyDrawPath& path, const SubpathInfo& subpath, int start);

// The same for a path that is one closed subpath.
void RotateClosedPath(PolyDrawPath& path, int start);
