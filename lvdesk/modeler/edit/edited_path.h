// The working copy of a polygon or a bezier while its vertices are edited. Knows no window.
#pragma once

#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/subpath.h"

#include <optional>
#include <vector>

// An anchor and its control points, as indices into the path. The two ends of a closed subpath are one node.
struct PathNode {
    int anchor;  // of a closed subpath, the first point
    int arrival; // where the segment before it ends and its record lies; of a closed subpath, the last point
    std::optional<int> incoming;
    std::optional<int> outgoing;
    int next; // the point that follows it; `anchor` at the end of an open subpath

    NodeSegments Curves() const
    {
        return static_cast<NodeSegments>((incoming ? CURVE_BEFORE : 0) | (outgoing ? CURVE_AFTER : 0));
    }
};

// Which end of a subpath goes onto the other when the two meet.
enum class ClosingEnd {
    Dragged, // the last end of a polygon, or when it is selected; else the first
    Last,
};

// Every closed subpath repeats its first point and has the close bit. Failure leaves everything as it was.
class EditedPath {
public:
    // Nothing when memory runs out or there is no point to edit.
    static std::optional<EditedPath> FromBezier(const PolyDrawPath& path, bool closed);
    static std::optional<EditedPath> FromPolygon(std::span<const POINT> vertices, bool closed);

    const PolyDrawPath& Path() const { return *path_; }
    std::span<POINT> Points() { return path_->Points(); }
    const std::vector<PathNode>& Nodes() const { return nodes_; }
    bool IsClosed() const;

    // ---- The selection. Nodes are named by their place in Nodes().

    bool IsSelected(int node) const { return selected_[node]; }
    std::optional<int> FirstSelected() const;
    void Select(int node, bool selected = true) { selected_[node] = selected; }
    void DeselectAll() { selected_.assign(nodes_.size(), false); }

    // ---- Moving

    // Moves the selected nodes with their control points.
    void MoveSelected(POINT offset);
    // Puts one of a node's control points somewhere; the other follows as the node's record demands.
    void PlaceControl(int node, int control, POINT at);
    // Closes the open subpaths whose ends lie within `reach` (a rectangle about the origin) of each other, if
    // they have a point besides their ends. True if any did.
    bool CloseMeetingEnds(const RECT& reach, ClosingEnd moving);

    // ---- Changing the points. Each clears the selection when it succeeds.

    bool Insert(const NearestPoint& place);
    // Refuses to leave nothing, or a subpath too short to be drawn.
    bool DeleteSelected();

    // ---- Node records

    // The node's record with the angle and the ratio that its handles have now, unless they are fixed.
    // Handles shorter than `shortestHandle` have neither.
    VertexEditInfo Describe(int node, double shortestHandle) const;
    // Gives the node the record `after` and reshapes the path by how that differs from Describe's.
    bool Reshape(int node, const VertexEditInfo& after, double shortestHandle);

private:
    void FindNodes();
    void SetRecord(const PathNode& node, const VertexEditInfo& record);
    void PlaceAnchor(const PathNode& node, POINT at);
    void AdjustHandles(const PathNode& node, const VertexEditInfo& before, const VertexEditInfo& after);
    bool BendLine(int node, VertexEditInfo record, double shortestHandle);
    void StraightenCurve(int node);
    int PreviousNode(int node) const;

    OwnedPath path_;
    SubpathTable subpaths_;
    std::vector<PathNode> nodes_;
    std::vector<bool> selected_;
    bool polygon_ = false;
};
