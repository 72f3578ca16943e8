/*
 * Edits a path whose last segment is a rubber band, then turns it into the data of a bezier or
 * polygon element. PlaceVertex comes first, since the other edits read the band and the vertex
 * where it starts. PullHandle and MoveBand shape the band, and TakeBackVertex drops it and frees
 * the segment before it. StoreDraft ends the work by making the points relative to their centre
 * and giving them to the element.
 */
#include "lvdesk/modeler/build/path_draft.h"

#include "common/numeric.h"
#include "lvdesk/geometry/angles.h"
#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/path_edit.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/view.h"

namespace {

// The vertex at which a closed path starts and ends: a cusp that remembers how its handles stand.
VertexEditInfo ClosingNode(HDC dc, const PolyDrawPath& path)
{
    // Stays a plain cusp unless the first segment is a curve and both handles are long enough on
    // screen. Handles of 30 units in and 60 out give a ratio of 0.5.
    VertexEditInfo node = kCuspNode;
    const POINT vertex = path.points[0];
    const POINT incoming = path.points[path.count - 2];
    const POINT outgoing = path.points[1];
    const double lengthIn = PointDistance(incoming, vertex);
    const double lengthOut = PointDistance(outgoing, vertex);
    const SIZE pixels = LengthsLPtoDP(dc, {Truncate(std::ceil(lengthIn)), Truncate(std::ceil(lengthOut))});
    if (path.IsBezier(1) && std::min(pixels.cx, pixels.cy) >= kShortestHandlePixels) {
        node.angle = Truncate(AngleBetweenVectors(incoming, vertex, outgoing) * 180 * kStoredInversePi);
        node.ratio = static_cast<float>(lengthIn / lengthOut);
    }
    return node;
}

void DescribeNodes(const PolyDrawPath& path)
{
    const int last = path.count - 1;
    // Node 0 ends no segment and is not written here. Two curves in a row, 7 points, give a smooth
    // node at 3 and a cusp at 6.
    for (int anchor = 0; anchor < last;) {
        anchor = path.SegmentEnd(anchor);
        if (path.IsLine(anchor))
            path.nodes[anchor] = kLineNode;
        else
            path.nodes[anchor] = anchor < last && path.IsBezier(anchor + 1) ? kSmoothNode : kCuspNode;
    }
}

void StoreBezier(HDC dc, BezierData& bezier, OwnedPath draft, bool closed)
{
    DescribeNodes(*draft);
    if (closed) {
        draft->Types().back() |= PT_CLOSEFIGURE;
        // Replaces the end node that DescribeNodes has just set, so it must come after that call.
        draft->Nodes().front() = draft->Nodes().back() = ClosingNode(dc, *draft);
    }
    bezier.closed = closed;
    bezier.path = draft.Release();
}

// A closed polygon does not repeat its first point.
void StorePolygon(PolyData& polygon, OwnedPath draft, bool closed)
{
    polygon = {closed, closed ? draft->count - 1 : draft->count, std::exchange(draft->points, nullptr)};
}

} // namespace

int LastVertex(const PolyDrawPath& path)
{
    // Of 7 points, the band starts at 3 when it is curved and at 5 when it is straight.
    return path.count - 1 - (IsBandCurved(path) ? kCubicPoints : 1);
}

bool PlaceVertex(PolyDrawPath& path, POINT at)
{
    const int vertex = std::max(path.count - 1, 0);
    if (!ResizePath(path, vertex + 2))
        return false;
    path.types[0] = PT_MOVETO;
    path.types[vertex + 1] = PT_LINETO;
    path.points[vertex] = path.points[vertex + 1] = at;
    return true;
}

void TakeBackVertex(PolyDrawPath& path, POINT cursor)
{
    // With the band cut off, the segment before it is the band, and the next line tests that one's
    // type. A curve keeps its first control point.
    ResizePath(path, LastVertex(path) + 1);
    std::ranges::fill(path.Points().last(IsBandCurved(path) ? 2 : 1), cursor);
}

void MoveBand(PolyDrawPath& path, POINT cursor)
{
    path.Points().back() = cursor;
    if (IsBandCurved(path)) {
        const std::span<POINT> curve = path.Points().last(kCubicPoints);
        curve[1] = ThirdOfTheWay(cursor, curve[0]);
    }
}

bool PullHandle(PolyDrawPath& path, POINT cursor)
{
    // Must be read before the resize, which moves the end of the path that LastVertex counts back
    // from.
    const int vertex = LastVertex(path);
    if (!ResizePath(path, vertex + 1 + kCubicPoints))
        return false;
    std::ranges::fill(path.Types().last(kCubicPoints), PT_BEZIERTO);
    std::ranges::fill(path.Points().last(kCubicPoints), cursor);
    // Mirrors the cursor at the vertex: with the vertex at (100, 100) and the cursor at (130,
    // 110), the earlier curve's handle goes to (70, 90).
    if (path.IsBezier(vertex))
        path.points[vertex - 1] = path.points[vertex] - (cursor - path.points[vertex]);
    return true;
}

void StoreDraft(HDC dc, GE* ge, OwnedPath draft, bool closed)
{
    if (closed) {
        // Precedes the bounds, so that the last cursor position does not shift the centre.
        draft->Points().back() = draft->Points().front();
    } else {
        ge->attr.fillKind = FILL_PLAIN;
        ge->attr.brush.lbStyle = BS_HOLLOW;
        ge->attr.pen.lopnStyle = PS_SOLID;
    }
    ge->SetPosition(Center(GetPointsBounds(draft->Points())));
    for (POINT& point : draft->Points())
        point = point - ge->Position();

    if (ge->type == GE_BEZIER)
        StoreBezier(dc, ge->data.bezier, std::move(draft), closed);
    else
        StorePolygon(ge->data.poly, std::move(draft), closed);
}
