// The part of EditedPath that makes control points obey their node's kind, angle and ratio.
#include "lvdesk/modeler/edit/edited_path.h"

#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/geometry/angles.h"
#include "lvdesk/geometry/path_edit.h"

namespace {

constexpr int kStraightAngle = 180;
constexpr int kControlPoints = kCubicPoints - 1;

// A control point as seen from its anchor.
struct Handle {
    double direction;
    double length;
};

Handle HandleOf(POINT anchor, POINT control)
{
    return {Direction(anchor, control), PointDistance(anchor, control)};
}

POINT ControlOf(POINT anchor, Handle handle)
{
    // Ratios multiply, and would soon carry a control point beyond all coordinates.
    const double length = std::min<double>(handle.length, INT16_MAX);
    return {RoundHalfUp(anchor.x + length * std::cos(handle.direction)),
            RoundHalfUp(anchor.y + length * std::sin(handle.direction))};
}

// How far the incoming handle's direction lies beyond the outgoing one's.
double Opening(const VertexEditInfo& record)
{
    return record.kind == NODE_SMOOTH ? kPi : record.angle * kPi / kStraightAngle;
}

} // namespace

void EditedPath::PlaceControl(int nodeIndex, int control, POINT at)
{
    POINT* const points = path_->points;
    const PathNode& node = nodes_[nodeIndex];
    points[control] = at;
    if (!node.incoming || !node.outgoing)
        return;

    const VertexEditInfo& record = path_->nodes[node.arrival];
    const bool incoming = control == *node.incoming;
    const POINT anchor = points[node.anchor];
    POINT& other = points[incoming ? *node.outgoing : *node.incoming];
    const Handle leader = HandleOf(anchor, at);
    Handle follower = HandleOf(anchor, other);
    // The incoming direction is the outgoing one plus the opening, so the sign depends on which
    // handle was dragged. For a smooth node either sign gives the opposite direction.
    if (record.kind == NODE_SMOOTH || record.fixedAngle)
        follower.direction = leader.direction + (incoming ? -Opening(record) : Opening(record));
    // The ratio is incoming length to outgoing length. At a ratio of 2, dragging the incoming
    // handle to 60 sets the outgoing one to 30, while dragging the outgoing handle to 60 sets the
    // incoming one to 120. Zero stands for no ratio and must not reach the division.
    if (record.fixedLength && record.ratio > 0)
        follower.length = incoming ? leader.length / record.ratio : leader.length * record.ratio;
    other = ControlOf(anchor, follower);
}

VertexEditInfo EditedPath::Describe(int nodeIndex, double shortestHandle) const
{
    const PathNode& node = nodes_[nodeIndex];
    VertexEditInfo record = path_->nodes[node.arrival];
    if (!node.incoming || !node.outgoing) {
        // Beside a line there is nothing to measure, but a ratio that the user fixed stays.
        const bool keepsRatio = record.fixedLength && (record.kind == NODE_SMOOTH ||
                                                       (record.kind == NODE_CUSP && record.fixedAngle));
        if (record.kind == NODE_SMOOTH)
            record.angle = kStraightAngle;
        else if (!keepsRatio)
            record.angle = 0;
        if (!keepsRatio)
            record.ratio = 0;
        return record;
    }

    const POINT anchor = path_->points[node.anchor];
    const POINT incoming = path_->points[*node.incoming];
    const POINT outgoing = path_->points[*node.outgoing];
    const double inLength = PointDistance(anchor, incoming);
    const double outLength = PointDistance(anchor, outgoing);
    // Both handles must reach the limit, which is never under 1, so the division below cannot meet
    // zero. Handles of 60 and 30 give a ratio of 2.
    const bool measurable = std::min(inLength, outLength) >= std::max(shortestHandle, 1.0);
    if (!record.fixedLength)
        record.ratio = measurable ? static_cast<float>(inLength / outLength) : 0;
    if (record.kind == NODE_SMOOTH) {
        record.angle = kStraightAngle;
    } else if (!record.fixedAngle) {
        const double opening = AngleBetweenVectors(incoming, anchor, outgoing);
        record.angle = measurable ? Truncate(opening * kStraightAngle / kPi) : 0;
    }
    return record;
}

bool EditedPath::Reshape(int nodeIndex, const VertexEditInfo& after, double shortestHandle)
{
    const PathNode node = nodes_[nodeIndex];
    // The comparison uses measured values and not the stored record, so handing back what Describe
    // returned asks for no change of angle or ratio.
    const VertexEditInfo before = Describe(nodeIndex, shortestHandle);
    if (after.kind != before.kind) {
        // Changes of kind that remove or add control points return early. They rebuild the node
        // list, which also clears the selection.
        if (after.kind == NODE_LINE && node.incoming) {
            StraightenCurve(nodeIndex);
            return true;
        }
        if (after.kind != NODE_LINE && path_->IsLine(node.arrival))
            return BendLine(nodeIndex, after, shortestHandle);
    }
    if (node.incoming && node.outgoing)
        AdjustHandles(node, before, after);
    SetRecord(node, after);
    DeselectAll();
    return true;
}

void EditedPath::SetRecord(const PathNode& node, const VertexEditInfo& record)
{
    // Both ends of a closed subpath carry the record, and Describe reads it at the arrival.
    path_->nodes[node.anchor] = path_->nodes[node.arrival] = record;
    if (record.kind == NODE_SMOOTH)
        path_->nodes[node.anchor].angle = path_->nodes[node.arrival].angle = kStraightAngle;
}

// The incoming handle gives way, except that both share the turn that makes a cusp smooth.
void EditedPath::AdjustHandles(const PathNode& node, const VertexEditInfo& before,
                               const VertexEditInfo& after)
{
    const POINT anchor = path_->points[node.anchor];
    POINT& incoming = path_->points[*node.incoming];
    POINT& outgoing = path_->points[*node.outgoing];
    Handle in = HandleOf(anchor, incoming);
    Handle out = HandleOf(anchor, outgoing);

    if (after.kind == NODE_SMOOTH && before.kind != NODE_SMOOTH) {
        // Handles 120 degrees apart lack 60: each turns by 30, away from the other, and they end
        // up opposite.
        const double turn = (kPi - AngleBetweenVectors(incoming, anchor, outgoing)) / 2;
        in.direction += turn;
        out.direction -= turn;
    } else if (after.angle != before.angle) {
        in.direction = out.direction + Opening(after);
    }
    // The outgoing length stays: at 20, a new ratio of 3 makes the incoming handle 60 long.
    if (after.ratio != before.ratio)
        in.length = out.length * after.ratio;

    incoming = ControlOf(anchor, in);
    outgoing = ControlOf(anchor, out);
}

// The node at which the segment before this one starts.
int EditedPath::PreviousNode(int nodeIndex) const
{
    const PathNode& node = nodes_[nodeIndex];
    if (node.arrival == node.anchor)
        return nodeIndex - 1;
    // The start of a closed subpath follows that subpath's last node. For a closed square at
    // points 0 to 4, node 0 arrives at 4; the search stops at the first node beyond point 4, or at
    // the end of the list, and one step back is node 3.
    const auto beyond = std::ranges::upper_bound(nodes_, node.arrival, {}, &PathNode::anchor);
    return static_cast<int>(beyond - nodes_.begin()) - 1;
}

bool EditedPath::BendLine(int nodeIndex, VertexEditInfo record, double shortestHandle)
{
    if (!LineToCurve(*path_, nodes_[nodeIndex].arrival))
        return false;
    // Point indices have shifted by the two new control points, but no anchor was added, so
    // nodeIndex still names the same node.
    FindNodes();

    const PathNode& node = nodes_[nodeIndex];
    const int previous = PreviousNode(nodeIndex);
    POINT* const points = path_->points;
    const POINT anchor = points[node.anchor];
    const bool smooth = record.kind == NODE_SMOOTH;
    // A ratio of 0 means that none is known, as beside a line; the smooth node then starts with
    // equal handles.
    if (smooth && record.ratio == 0)
        record.ratio = 1;

    // The next point serves as the outgoing handle, whether it is a control point or, before a
    // line, the next vertex.
    const Handle out = HandleOf(anchor, points[node.next]);
    Handle in = HandleOf(anchor, points[*node.incoming]);
    if (smooth || record.angle != 0)
        in.direction = out.direction + Opening(record);
    if (record.ratio != 0)
        in.length = out.length * record.ratio;
    points[*node.incoming] = ControlOf(anchor, in);
    SetRecord(node, record);

    if (smooth) {
        points[*node.incoming - 1] = ThirdOfTheWay(points[nodes_[previous].anchor], points[*node.incoming]);
        if (nodes_[previous].incoming) {
            // The previous node now has a curve on both sides. It is stored as a cusp first,
            // because Describe starts from the stored record and then fills in the angle and ratio
            // it measures.
            SetRecord(nodes_[previous], kCuspNode);
            SetRecord(nodes_[previous], Describe(previous, shortestHandle));
        }
    }
    return true;
}

void EditedPath::StraightenCurve(int nodeIndex)
{
    const PathNode& previous = nodes_[PreviousNode(nodeIndex)];
    if (previous.incoming)
        SetRecord(previous, kCuspNode);
    SetRecord(nodes_[nodeIndex], kLineNode);

    const int end = nodes_[nodeIndex].arrival;
    // The close bit shares this byte with the point type and has to survive the change.
    path_->types[end] = PT_LINETO | (path_->types[end] & PT_CLOSEFIGURE);
    const auto dropControls = [&](auto items) {
        // For a curve ending at point 6, everything from 6 on moves down by two, over the control
        // points 4 and 5. All three arrays must shift alike, and before the path is shortened, or
        // its tail would be lost.
        std::shift_left(items.begin() + end - kControlPoints, items.end(), kControlPoints);
    };
    dropControls(path_->Points());
    dropControls(path_->Types());
    dropControls(path_->Nodes());
    ResizePath(*path_, path_->count - kControlPoints);
    FindNodes();
}
