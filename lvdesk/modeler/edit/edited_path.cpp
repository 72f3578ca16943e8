/*
 * Holds a polygon or bezier as a path in one common form and derives a list of nodes from it,
 * which moving, closing, inserting and deleting work on. The subpath table and the nodes hold
 * point indices, and the selection runs parallel to the nodes. A change to the number of points or
 * to the close bits is therefore followed by FindNodes, which rebuilds the nodes and clears the
 * selection; CloseMeetingEnds restores the selection afterwards.
 */
#include "lvdesk/modeler/edit/edited_path.h"

#include "common/rect.h"
#include "lvdesk/geometry/path_edit.h"

#include <algorithm>

namespace {

// A triangle with its closing copy, or a loop of one cubic.
constexpr int kFewestClosedPoints = 4;
constexpr int kFewestOpenPoints = 2;
// Ends that meet close anything longer than a single side, which would fold onto a point.
constexpr int kFewestClosingPoints = 3;

bool AppendVertex(PolyDrawPath& path, POINT point, BYTE type)
{
    VertexEditInfo record = PointKind(type) == PT_MOVETO ? VertexEditInfo{} : kLineNode;
    return AppendPath(path, {1, &point, &type, &record});
}

// Files may leave the closing side of a subpath to its close bit, or to the element's flag.
bool AppendSubpath(PathBuilder& path, const PolyDrawPath& subpath, bool closed)
{
    if (!path.Append(subpath))
        return false;
    if (!closed)
        return true;
    const POINT start = subpath.Points().front();
    // Three points A, B, C with the close bit on C become A, B, C, A, and the bit moves to the new
    // last point. A single point gets a copy too, so that first and last are separate points.
    if (subpath.count == 1 || subpath.Points().back() != start) {
        path.Path().Types().back() &= static_cast<BYTE>(~PT_CLOSEFIGURE);
        if (!path.Add(start, PT_LINETO, kLineNode))
            return false;
    }
    path.Path().Types().back() |= PT_CLOSEFIGURE;
    return true;
}

PathNode NodeAt(const PolyDrawPath& path, const SubpathInfo& subpath, int anchor)
{
    // In a closed subpath of two cubics, points 0 to 6, the node at 0 arrives at 6, so its control
    // points are 5 and 1; the node at 3 has 2 and 4.
    const int arrival = subpath.closed && anchor == subpath.first ? subpath.last : anchor;
    PathNode node{anchor, arrival, {}, {}, std::min(anchor + 1, subpath.last)};
    const NodeSegments curves = GetNodeSegmentKinds(path, subpath, anchor);
    if (curves & CURVE_BEFORE)
        node.incoming = arrival - 1;
    if (curves & CURVE_AFTER)
        node.outgoing = anchor + 1;
    return node;
}

} // namespace

std::optional<EditedPath> EditedPath::FromBezier(const PolyDrawPath& path, bool closed)
{
    PathBuilder gathered;
    for (const SubpathInfo& subpath : BuildSubpathTable(path, closed)) {
        if (!AppendSubpath(gathered, path.Section(subpath.first, subpath.last), subpath.closed))
            return std::nullopt;
    }
    EditedPath edited;
    edited.path_ = gathered.Finish();
    edited.FindNodes();
    if (edited.nodes_.empty())
        return std::nullopt;
    return edited;
}

std::optional<EditedPath> EditedPath::FromPolygon(std::span<const POINT> vertices, bool closed)
{
    EditedPath edited;
    edited.polygon_ = true;
    PolyDrawPath& path = *edited.path_;
    if (vertices.empty() || !ResizePath(path, static_cast<int>(vertices.size())))
        return std::nullopt;
    std::ranges::copy(vertices, path.points);
    std::ranges::fill(path.Types(), PT_LINETO);
    path.types[0] = PT_MOVETO;
    if (closed && !AppendVertex(path, vertices.front(), PT_LINETO | PT_CLOSEFIGURE))
        return std::nullopt;
    edited.FindNodes();
    return edited;
}

void EditedPath::FindNodes()
{
    // Closed subpaths carry their close bit by now, so the table needs no flag from the element.
    subpaths_ = BuildSubpathTable(*path_, false);
    nodes_.clear();
    for (const SubpathInfo& subpath : subpaths_) {
        // The last point of a closed subpath repeats the first and gets no node: a closed square
        // of five points has four. Nodes come out in rising order of anchor, which PreviousNode
        // relies on.
        const int end = subpath.closed ? subpath.last : subpath.last + 1;
        CubicCounter counter;
        for (int index = subpath.first; index < end; ++index) {
            if (counter.Next(path_->types[index]) == PointRole::Anchor)
                nodes_.push_back(NodeAt(*path_, subpath, index));
        }
    }
    DeselectAll();
}

bool EditedPath::IsClosed() const
{
    return std::ranges::all_of(subpaths_, &SubpathInfo::closed);
}

std::optional<int> EditedPath::FirstSelected() const
{
    const auto found = std::find(selected_.begin(), selected_.end(), true);
    if (found == selected_.end())
        return std::nullopt;
    return static_cast<int>(found - selected_.begin());
}

void EditedPath::PlaceAnchor(const PathNode& node, POINT at)
{
    path_->points[node.anchor] = path_->points[node.arrival] = at;
}

void EditedPath::MoveSelected(POINT offset)
{
    POINT* const points = path_->points;
    for (size_t index = 0; index < nodes_.size(); ++index) {
        if (!selected_[index])
            continue;
        const PathNode& node = nodes_[index];
        PlaceAnchor(node, points[node.anchor] + offset);
        // A control point belongs to one node, the end of the cubic next to it, so none moves
        // twice when neighbouring nodes are selected together.
        for (const std::optional<int> control : {node.incoming, node.outgoing}) {
            if (control)
                points[*control] = points[*control] + offset;
        }
    }
}

bool EditedPath::CloseMeetingEnds(const RECT& reach, ClosingEnd moving)
{
    // Remembered by point and not by node: closing turns two end nodes into one and shifts the
    // places of later nodes, while the points keep their indices.
    std::vector<bool> selectedPoints(path_->count);
    for (size_t index = 0; index < nodes_.size(); ++index)
        selectedPoints[nodes_[index].anchor] = selected_[index];

    bool closedAny = false;
    for (const auto& [first, last, closed] : subpaths_) {
        POINT& start = path_->points[first];
        POINT& end = path_->points[last];
        if (closed || last - first + 1 < kFewestClosingPoints || !Contains(reach, start - end))
            continue;
        if (moving == ClosingEnd::Last || selectedPoints[last] || polygon_)
            end = start;
        else
            start = end;
        // The last point loses its own node here, so its selection passes to the node at the
        // first.
        if (selectedPoints[last])
            selectedPoints[first] = true;
        path_->types[last] |= PT_CLOSEFIGURE;
        closedAny = true;
    }

    FindNodes();
    for (size_t index = 0; index < nodes_.size(); ++index)
        selected_[index] = selectedPoints[nodes_[index].anchor];
    return closedAny;
}

bool EditedPath::Insert(const NearestPoint& place)
{
    if (!InsertPathPoint(*path_, place.segment, place.point, place.t))
        return false;
    FindNodes();
    return true;
}

bool EditedPath::DeleteSelected()
{
    std::vector<bool> marked(path_->count);
    // Both ends of a closed subpath are marked, or a copy of the deleted vertex would stay behind.
    for (size_t index = 0; index < nodes_.size(); ++index)
        marked[nodes_[index].anchor] = marked[nodes_[index].arrival] = selected_[index];

    const std::vector<int> remaining = CountRemainingPoints(*path_, marked, false);
    if (std::ranges::max(remaining) == 0)
        return false;
    for (size_t row = 0; row < subpaths_.size(); ++row) {
        const int fewest = subpaths_[row].closed ? kFewestClosedPoints : kFewestOpenPoints;
        // Zero is allowed, since that subpath vanishes whole while another remains. A closed
        // triangle has four points with its copy, so losing a single corner is refused.
        if (remaining[row] != 0 && remaining[row] < fewest)
            return false;
    }

    // Read before the deletion, while the subpath table still describes the path.
    const bool closed = IsClosed();
    DeleteMarkedPathPoints(*path_, marked, false);
    // A lone subpath may lose its close bit there.
    if (closed)
        path_->Types().back() |= PT_CLOSEFIGURE;
    // The path now starts at the last vertex that was kept, but a polygon keeps its vertices in order.
    if (polygon_ && closed && marked.front())
        RotateClosedPath(*path_, 1);
    FindNodes();
    return true;
}
