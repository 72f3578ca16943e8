/*
 * Builds the outline of an element as a path of lines and cubics. GetGEPath lets MakeOutline
 * choose a builder by the element's type, then drops the segments without length and, for scene
 * space, moves the points through the world transform. A builder that answers false ends in an
 * empty optional. An arc starts as the whole ellipse, gets an anchor at each end and is cut off
 * behind the second.
 */
#include "lvdesk/scene/outline.h"

#include "common/numeric.h"
#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/path_edit.h"
#include "lvdesk/scene/glyph_outline.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

#include <iterator>

namespace {

// The length, in radii, of the handles with which a cubic follows a quarter of an ellipse.
constexpr double kQuarterHandle = 0.55;

// A closed figure ends on a copy of its first corner.
bool MakeLines(PolyDrawPath& path, std::span<const POINT> corners, bool closed)
{
    if (corners.empty())
        return true;
    // `closed` counts as one more point: four corners give five points, and index 4 wraps round to
    // corner 4 % 4 = 0.
    if (!ResizePath(path, static_cast<int>(corners.size()) + closed))
        return false;
    for (int i = 0; i < path.count; ++i) {
        path.points[i] = corners[i % corners.size()];
        path.types[i] = i == 0 ? PT_MOVETO : PT_LINETO;
        path.nodes[i] = i == 0 ? VertexEditInfo{} : kLineNode;
    }
    return true;
}

bool MakeClosedFigure(PolyDrawPath& path, std::span<const POINT> corners)
{
    if (!MakeLines(path, corners, true))
        return false;
    // MakeLines also succeeds without corners, and then there may be no last point to mark.
    if (path.count > 0)
        path.types[path.count - 1] |= PT_CLOSEFIGURE;
    return true;
}

bool MakeRectangle(PolyDrawPath& path, const BoxData& box)
{
    const auto [left, top, right, bottom] = CenteredRect(box.width, box.height);
    const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return MakeClosedFigure(path, corners);
}

// Clockwise from the top.
bool MakeEllipse(PolyDrawPath& path, const BoxData& box)
{
    // Integer halves, so a width of 101 gives a = 50. A box of 200 by 100 gives a = 100, b = 50,
    // ca = 55 and cb = 28, rounded from 27.5.
    const int a = box.width / 2;
    const int b = box.height / 2;
    const int ca = RoundHalfUp(kQuarterHandle * a);
    const int cb = RoundHalfUp(kQuarterHandle * b);
    const POINT points[] = {{0, -b},  {ca, -b}, {a, -cb}, {a, 0},    {a, cb},   {ca, b}, {0, b},
                            {-ca, b}, {-a, cb}, {-a, 0},  {-a, -cb}, {-ca, -b}, {0, -b}};
    if (!ResizePath(path, std::size(points)))
        return false;
    std::ranges::copy(points, path.points);
    std::ranges::fill(path.Types(), PT_BEZIERTO);
    path.types[0] = PT_MOVETO;
    path.types[path.count - 1] |= PT_CLOSEFIGURE;
    for (int i = 0; i < path.count; i += kCubicPoints)
        path.nodes[i] = kSmoothNode;
    return true;
}

std::optional<int> InsertAnchor(PolyDrawPath& path, const NearestPoint& place)
{
    return InsertPathPoint(path, place.segment, place.point, place.t);
}

bool MakeArc(PolyDrawPath& path, const ArcData& arc)
{
    if (!MakeEllipse(path, {arc.width, arc.height}))
        return false;
    const POINT from{arc.startX, arc.startY};
    const POINT to{arc.endX, arc.endY};
    const std::optional<int> start = InsertAnchor(path, NearestPointOnPath(from, path));
    if (!start)
        return false;
    // The start anchor becomes point 0, so that cutting the tail leaves just the arc. The end is
    // looked up only afterwards, because turning the path renumbers its points.
    RotateClosedPath(path, *start);
    path.nodes[0] = {};

    // An arc that ends where it starts is the whole ellipse.
    const NearestPoint nearest = NearestPointOnPath(to, path);
    // Two different directions can still meet the ellipse in one point. An end anchor there would
    // leave an arc of no length, so the last point, where the ellipse closes, serves as the end.
    const bool whole = from == to || nearest.point == path.points[0];
    const std::optional<int> end = whole ? path.count - 1 : InsertAnchor(path, nearest);
    if (!end)
        return false;
    path.nodes[*end] = kCuspNode;
    // Assigned rather than combined, so that no PT_CLOSEFIGURE stays on the open arc.
    path.types[*end] = PT_BEZIERTO;
    return ResizePath(path, *end + 1);
}

bool MakeOutline(HDC dc, GE* ge, Outline& outline, const OutlinePoll& goOn)
{
    const GETypeData& data = ge->data;
    PolyDrawPath& path = *outline.path;
    switch (ge->type) {
    case GE_ARC: outline.closed = false; return MakeArc(path, data.arc);
    case GE_BEZIER: outline.closed = data.bezier.closed; return AppendPath(path, data.bezier.path);
    case GE_CIRCLE:
    case GE_ELLIPSE: return MakeEllipse(path, data.box);
    case GE_LINE: {
        const POINT ends[] = {{data.line.x1, data.line.y1}, {data.line.x2, data.line.y2}};
        outline.closed = false;
        return MakeLines(path, ends, false);
    }
    case GE_POLY:
        outline.closed = data.poly.closed;
        return MakeLines(path, data.poly.Points(), outline.closed);
    case GE_RECT:
    case GE_SQUARE: return MakeRectangle(path, data.box);
    case GE_REGPOLY: return MakeClosedFigure(path, RegPolyCorners(data.regPoly));
    case GE_TEXT: {
        std::optional<OwnedPath> glyphs = GetTextOutline(dc, ge, goOn);
        if (glyphs)
            outline.path = std::move(*glyphs);
        return glyphs.has_value();
    }
    // The caller cannot tell this from a lack of memory.
    default: return false;
    }
}

} // namespace

std::optional<Outline> GetGEPath(HDC dc, GE* ge, OutlineSpace space, const OutlinePoll& goOn)
{
    Outline outline;
    if (!MakeOutline(dc, ge, outline, goOn))
        return std::nullopt;
    // Done before the transform, so points are compared in local units.
    RemoveNullSegments(*outline.path);
    if (space == OutlineSpace::Scene) {
        ComposeWorldTransform(ge);
        TransformPoints(ge->worldXform, outline.path->Points());
    }
    return outline;
}

// Compacts the path in place; `kept` never runs ahead of the point being read. From A B B C, the
// second B equals the point at `kept` = 1 and is skipped, then C moves from index 3 to 2 and the
// count becomes 3.
void RemoveNullSegments(PolyDrawPath& path)
{
    if (path.count == 0)
        return;
    int kept = 0; // the last anchor that stays
    for (int start = 0, end; start + 1 < path.count; start = end) {
        end = std::min(path.SegmentEnd(start), path.count - 1);
        if (!path.IsMove(end) && path.points[end] == path.points[kept]) {
            // A dropped segment may be the one that closes its figure, so its flag passes to the
            // anchor that stays.
            path.types[kept] |= path.types[end] & PT_CLOSEFIGURE;
            continue;
        }
        for (int i = start + 1; i <= end; ++i) {
            ++kept;
            path.points[kept] = path.points[i];
            path.types[kept] = path.types[i];
            path.nodes[kept] = path.nodes[i];
        }
    }
    ResizePath(path, kept + 1);
}
