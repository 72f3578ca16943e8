#include "lvdesk/geometry/path_edit.h"

#include "common/numeric.h"
#include "common/rect.h"

#include <algorithm>

namespace {

// Makes room for `added` points of one type before the point `at`. Their coordinates are left to the caller.
bool OpenGap(PolyDrawPath& path, int at, int added, BYTE type)
{
    if (!ResizePath(path, path.count + added))
        return false;
    const auto open = [=](auto array, auto filling) {
        std::copy_backward(array.begin() + at, array.end() - added, array.end());
        std::fill_n(array.begin() + at, added, filling);
    };
    open(path.Points(), POINT{});
    open(path.Types(), type);
    open(path.Nodes(), VertexEditInfo{});
    return true;
}

POINT Between(POINT a, POINT b, double t)
{
    const auto between = [t](LONG from, LONG to) {
        return from + Truncate(t * (static_cast<double>(to) - from));
    };
    return {between(a.x, b.x), between(a.y, b.y)};
}

bool SplitLine(PolyDrawPath& path, int start, POINT point)
{
    if (!OpenGap(path, start + 1, 1, PT_LINETO))
        return false;
    path.points[start + 1] = point;
    path.nodes[start + 1] = kLineNode;
    return true;
}

// De Casteljau's construction: the two halves trace the same curve.
bool SplitCubic(PolyDrawPath& path, int start, POINT point, double t)
{
    const POINT* const old = path.points + start;
    const POINT first = Between(old[0], old[1], t);
    const POINT middle = Between(old[1], old[2], t);
    const POINT last = Between(old[2], old[3], t);
    if (!OpenGap(path, start + 2, kCubicPoints, PT_BEZIERTO))
        return false;
    const POINT inner[] = {first, Between(first, middle, t), point, Between(middle, last, t), last};
    std::ranges::copy(inner, path.points + start + 1);
    path.nodes[start + kCubicPoints] = kSmoothNode;
    return true;
}

struct Anchor {
    int index;
    bool deleted;
};

// The anchors of a subpath with their fates; none when nothing is left of it. A closed subpath keeps its
// move point in any case, and loses its start by losing the copy at its end.
std::vector<Anchor> PlanDeletion(const PolyDrawPath& path, const SubpathInfo& subpath,
                                 const std::vector<bool>& marked)
{
    std::vector<Anchor> anchors;
    CubicCounter counter;
    for (int i = subpath.first; i <= subpath.last; ++i) {
        if (counter.Next(path.types[i]) == PointRole::Anchor)
            anchors.push_back({i, marked[i]});
    }
    if (subpath.closed)
        anchors.front().deleted = anchors.back().deleted = anchors.front().deleted || anchors.back().deleted;
    if (std::ranges::all_of(anchors, &Anchor::deleted))
        return {};
    if (subpath.closed)
        anchors.front().deleted = false;
    return anchors;
}

// How many points stay with a kept anchor: itself, and the control points before it unless it comes first.
int PointsKeptWith(const PolyDrawPath& path, int anchor, bool comesFirst)
{
    return path.IsBezier(anchor) && !comesFirst ? kCubicPoints : 1;
}

void CopyPoint(PolyDrawPath& path, int from, int to)
{
    path.points[to] = path.points[from];
    path.types[to] = path.types[from];
    path.nodes[to] = path.nodes[from];
}

void ReleaseHandles(VertexEditInfo& node)
{
    node.fixedLength = node.fixedAngle = FALSE;
    if (node.kind == NODE_SMOOTH)
        node.kind = NODE_CUSP;
}

// A curve that starts at the anchor `from` will start at `to` instead, with the same first handle.
void CarryHandle(PolyDrawPath& path, int from, int last, POINT to)
{
    if (from < last && path.IsBezier(from + 1))
        path.points[from + 1] = to + (path.points[from + 1] - path.points[from]);
}

// Moves what is left of a subpath down to the index `first`, and answers the index after it.
int CompactSubpath(PolyDrawPath& path, const SubpathInfo& subpath, const std::vector<Anchor>& anchors,
                   int first)
{
    const BYTE moveType = path.types[subpath.first];
    const BYTE closeBit = path.types[subpath.last] & PT_CLOSEFIGURE;
    int end = first;
    for (const auto [index, deleted] : anchors) {
        if (!deleted) {
            for (int i = index + 1 - PointsKeptWith(path, index, end == first); i <= index; ++i)
                CopyPoint(path, i, end++);
        } else if (end > first) {
            CarryHandle(path, index, subpath.last, path.points[end - 1]);
            ReleaseHandles(path.nodes[end - 1]);
        }
    }

    const int last = end - 1;
    if (subpath.closed && anchors.back().deleted) {
        CarryHandle(path, first, last, path.points[last]);
        path.points[first] = path.points[last];
        path.types[last] |= closeBit;
    } else if (anchors.front().deleted) {
        ReleaseHandles(path.nodes[first]);
        path.nodes[first].kind = NODE_NONE;
    }
    path.types[first] = moveType;
    return end;
}

} // namespace

std::optional<int> InsertPathPoint(PolyDrawPath& path, int segment, POINT point, double t)
{
    const bool split =
        path.IsBezier(segment + 1) ? SplitCubic(path, segment, point, t) : SplitLine(path, segment, point);
    return split ? std::optional{path.SegmentEnd(segment)} : std::nullopt;
}

bool LineToCurve(PolyDrawPath& path, int end)
{
    const POINT from = path.points[end - 1];
    const POINT to = path.points[end];
    if (!OpenGap(path, end, 2, PT_BEZIERTO))
        return false;
    path.points[end] = ThirdOfTheWay(from, to);
    path.points[end + 1] = ThirdOfTheWay(to, from);
    path.types[end + 2] = (path.types[end + 2] & ~PT_LINETO) | PT_BEZIERTO;
    path.nodes[end + 2].kind = NODE_CUSP;
    return true;
}

std::vector<int> CountRemainingPoints(const PolyDrawPath& path, const std::vector<bool>& marked,
                                      bool elementClosed)
{
    std::vector<int> counts;
    for (const SubpathInfo& subpath : BuildSubpathTable(path, elementClosed)) {
        int count = 0;
        for (const auto [index, deleted] : PlanDeletion(path, subpath, marked))
            count += deleted ? 0 : PointsKeptWith(path, index, count == 0);
        counts.push_back(count);
    }
    return counts;
}

void DeleteMarkedPathPoints(PolyDrawPath& path, const std::vector<bool>& marked, bool elementClosed)
{
    int count = 0;
    for (const SubpathInfo& subpath : BuildSubpathTable(path, elementClosed)) {
        if (const auto anchors = PlanDeletion(path, subpath, marked); !anchors.empty())
            count = CompactSubpath(path, subpath, anchors, count);
    }
    ResizePath(path, count);
}

void RotateSubpathStart(PolyDrawPath& path, const SubpathInfo& subpath, int start)
{
    const int first = subpath.first;
    const int last = subpath.last;
    if (start == first)
        return;
    const BYTE moveType = path.types[first];

    // The old start becomes an inner anchor: the last point knows how it is reached and what node it is.
    path.types[first] = PointKind(path.types[last]);
    path.nodes[first] = path.nodes[last];
    std::rotate(path.points + first, path.points + start, path.points + last);
    std::rotate(path.types + first, path.types + start, path.types + last);
    std::rotate(path.nodes + first, path.nodes + start, path.nodes + last);

    CopyPoint(path, first, last);
    path.types[last] |= PT_CLOSEFIGURE;
    path.types[first] = moveType;
}

void RotateClosedPath(PolyDrawPath& path, int start)
{
    RotateSubpathStart(path, {0, path.count - 1, true}, start);
}
