// The path form of bezier elements and outlines, and its memory.
//
// A subpath begins with a PT_MOVETO point. A line is one PT_LINETO point, a cubic three PT_BEZIERTO points:
// two control points and the anchor that ends it. Every segment starts at the anchor before it. A closed
// subpath repeats its first point as its last, which has PT_CLOSEFIGURE added; a path of one subpath may
// leave that to the closed flag of its element. PT_GLYPHSTART is added to the move that starts a glyph.
#pragma once

#include "gdx32/gdx32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

enum NodeKind : std::int32_t {
    NODE_NONE = 0,     // a move point or a control point
    NODE_SMOOTH = 201, // its handles lie on one line
    NODE_CUSP = 202,   // its handles are independent
    NODE_LINE = 203,
};

// How the node editor treats a point.
struct VertexEditInfo {
    NodeKind kind;
    BOOL fixedLength;   // the handles keep `ratio`
    float ratio;        // the incoming handle's length over the outgoing one's
    BOOL fixedAngle;    // the handles keep `angle`
    std::int32_t angle; // degrees between the handles
    std::int32_t reserved;

    bool operator==(const VertexEditInfo&) const = default;
};
static_assert(sizeof(VertexEditInfo) == 24);

constexpr VertexEditInfo kSmoothNode{NODE_SMOOTH, FALSE, 1.0f, FALSE, 180, 0};
constexpr VertexEditInfo kCuspNode{NODE_CUSP, FALSE, 0.0f, FALSE, 0, 0};
constexpr VertexEditInfo kLineNode{NODE_LINE, FALSE, 0.0f, FALSE, 0, 0};

// A handle that looks shorter than this has no angle or ratio worth keeping.
constexpr int kShortestHandlePixels = 2;

// The points that a cubic adds to a path.
constexpr int kCubicPoints = 3;

// PT_MOVETO, PT_LINETO or PT_BEZIERTO: a point's type without its close and glyph bits.
constexpr BYTE PointKind(BYTE type)
{
    return static_cast<BYTE>(type & ~(PT_CLOSEFIGURE | PT_GLYPHSTART));
}

// Three parallel arrays from ZelMemAlloc. Copying the record copies no point: an element or an OwnedPath
// owns the arrays.
struct PolyDrawPath {
    int count;
    POINT* points;
    BYTE* types;
    VertexEditInfo* nodes;

    std::span<POINT> Points() const { return {points, static_cast<size_t>(count)}; }
    std::span<BYTE> Types() const { return {types, static_cast<size_t>(count)}; }
    std::span<VertexEditInfo> Nodes() const { return {nodes, static_cast<size_t>(count)}; }

    bool IsMove(int index) const { return PointKind(types[index]) == PT_MOVETO; }
    bool IsLine(int index) const { return PointKind(types[index]) == PT_LINETO; }
    bool IsBezier(int index) const { return PointKind(types[index]) == PT_BEZIERTO; }

    // The anchor that ends the segment which starts at the anchor `start`.
    int SegmentEnd(int start) const { return start + (IsBezier(start + 1) ? kCubicPoints : 1); }

    // A view of the points from the anchor `first` to the anchor `last`: never resize or free it.
    PolyDrawPath Section(int first, int last) const
    {
        return {last - first + 1, points + first, types + first, nodes + first};
    }
};

enum class PointRole { Anchor, FirstControl, SecondControl };

// Tells anchors from control points while a path's types are walked in order, starting at an anchor.
class CubicCounter {
public:
    PointRole Next(BYTE type)
    {
        place_ = PointKind(type) == PT_BEZIERTO ? (place_ + 1) % kCubicPoints : 0;
        return static_cast<PointRole>(place_);
    }

private:
    int place_ = kCubicPoints - 1;
};

// Added points are zero in all three arrays. Failure, which only growing can meet, leaves the path as it was.
bool ResizePath(PolyDrawPath& path, int count);

// Adds the points of another path at the end. Failure leaves the path as it was.
bool AppendPath(PolyDrawPath& path, const PolyDrawPath& tail);

// Frees the arrays and leaves an empty path.
void FreePath(PolyDrawPath& path);

// Owns a path that no element holds. Starts empty; fill it with ResizePath or AppendPath.
class OwnedPath {
public:
    OwnedPath() = default;
    explicit OwnedPath(const PolyDrawPath& adopted) : path_{adopted} {}
    OwnedPath(OwnedPath&& other) noexcept : path_{other.Release()} {}

    OwnedPath& operator=(OwnedPath other) noexcept
    {
        std::swap(path_, other.path_);
        return *this;
    }

    ~OwnedPath() { FreePath(path_); }

    PolyDrawPath& operator*() { return path_; }
    const PolyDrawPath& operator*() const { return path_; }
    PolyDrawPath* operator->() { return &path_; }
    const PolyDrawPath* operator->() const { return &path_; }

    // Hands the arrays over, usually to an element.
    [[nodiscard]] PolyDrawPath Release() { return std::exchange(path_, {}); }

private:
    PolyDrawPath path_{};
};

// Nothing when memory runs out.
std::optional<OwnedPath> CopyPath(const PolyDrawPath& path);

// Gathers a path whose length is not known ahead, such as the glyphs of a text or the outlines of many
// elements. Its arrays grow by half again whenever they are full, so that n points take time in proportion
// to n to gather, where AppendPath copies the whole path for every piece.
class PathBuilder {
public:
    // Failure, when memory runs out, leaves the path as it was.
    bool Append(const PolyDrawPath& tail);
    bool Add(POINT point, BYTE type, const VertexEditInfo& node = {});

    // The points so far: change them freely, but never the count.
    PolyDrawPath& Path() { return *path_; }
    const PolyDrawPath& Path() const { return *path_; }

    // The path, with arrays of just its length; the builder starts again empty.
    [[nodiscard]] OwnedPath Finish();

private:
    bool Reserve(int added);

    OwnedPath path_;
    int capacity_ = 0; // that all three arrays have
};
