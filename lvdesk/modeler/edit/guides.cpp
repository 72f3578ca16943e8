/*
 * Compares a dragged element with the other selected ones and collects the matches as bits, from
 * which the guides are drawn and the snap is computed. One search compares the edges and centres
 * of bounds, another compares vertices, and both write to a shared GuideSearch. A vertex match
 * takes precedence over line matches when drawing and snapping, which read the result without
 * searching again.
 */
#include "lvdesk/modeler/edit/guides.h"

#include "lvdesk/geometry/measure.h"
#include "lvdesk/render/xor_feedback.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"

#include <array>

namespace {

constexpr int kTolerancePixels = 5;
constexpr GuideLine kAllLines[] = {GUIDE_LOW, GUIDE_CENTER, GUIDE_HIGH};

// Where a vertical and a horizontal line of that kind cross.
POINT LinesOf(const RECT& bounds, GuideLine line)
{
    if (line == GUIDE_CENTER)
        return {bounds.left + InclusiveWidth(bounds) / 2, bounds.top + InclusiveHeight(bounds) / 2};
    return line == GUIDE_LOW ? TopLeft(bounds) : BottomRight(bounds);
}

std::vector<POINT> CornersOf(const RECT& r)
{
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// In the order of their flags.
std::vector<POINT> SpotsOf(const RECT& bounds)
{
    std::vector<POINT> spots = CornersOf(bounds);
    // The centre takes index 0 and the corners 1 to 4, so shifting a spot flag by the index gives
    // its bit: a vertex on the other element's top right corner is 0x40000 << 2, or 0x100000.
    spots.insert(spots.begin(), LinesOf(bounds, GUIDE_CENTER));
    return spots;
}

std::vector<POINT> AnchorsOf(const PolyDrawPath& path)
{
    std::vector<POINT> anchors;
    CubicCounter counter;
    for (int index = 0; index < path.count; ++index) {
        if (counter.Next(path.types[index]) == PointRole::Anchor)
            anchors.push_back(path.points[index]);
    }
    return anchors;
}

std::vector<POINT> LocalVertices(GEType type, const GETypeData& data)
{
    switch (type) {
    case GE_ARC: return {{data.arc.startX, data.arc.startY}, {data.arc.endX, data.arc.endY}};
    case GE_BEZIER: return AnchorsOf(data.bezier.path);
    case GE_LINE: return {{data.line.x1, data.line.y1}, {data.line.x2, data.line.y2}};
    case GE_POLY: return {data.poly.points, data.poly.points + data.poly.count};
    case GE_REGPOLY: return RegPolyCorners(data.regPoly);
    case GE_IMAGE:
    case GE_RECT:
    // Boxes are centred on their local origin. After the transform these are the element's real
    // corners, perhaps rotated, while spots come from the upright bounds.
    case GE_SQUARE: return CornersOf(CenteredRect(data.box.width, data.box.height));
    default: return {};
    }
}

// The transform-centre marker is a point: it has a centre but neither edges nor corners.
struct GuideSearch {
    GE* moving;
    GuideModes modes;
    LONG reach;
    std::vector<POINT> vertices{};
    std::vector<POINT> spots{};
    AlignmentGuides found{};
    double nearest = std::numeric_limits<double>::max();

    bool IsMarker() const { return moving->type == GE_MARKER; }
    // Widened to 64 bits so that the difference of two distant coordinates cannot overflow.
    bool Matches(LONG a, LONG b) const { return std::abs(int64_t{a} - b) <= reach; }
};

void MatchLines(GuideSearch& search, const RECT& otherBounds)
{
    for (const GuideLine movingLine : kAllLines) {
        if (search.IsMarker() && movingLine != GUIDE_CENTER)
            continue;
        const POINT moving = LinesOf(search.moving->bounds, movingLine);
        for (const GuideLine otherLine : kAllLines) {
            const POINT other = LinesOf(otherBounds, otherLine);
            if (search.Matches(moving.x, other.x))
                search.found.flags |= VerticalGuide(movingLine, otherLine);
            if (search.Matches(moving.y, other.y))
                search.found.flags |= HorizontalGuide(movingLine, otherLine);
        }
    }
    // Overwritten for each element tried. The caller stops trying lines once one has matched, so
    // these stay the bounds that the line flags refer to.
    search.found.otherBounds = otherBounds;
}

void MatchPoints(GuideSearch& search, POINT moving, POINT other, uint32_t flag)
{
    if (!search.Matches(moving.x, other.x) || !search.Matches(moving.y, other.y))
        return;
    const double distance = PointDistance(moving, other);
    // Of several pairs within reach the nearest wins, and on a tie the first one found.
    if (distance >= search.nearest)
        return;
    search.nearest = distance;
    // Replaces an earlier vertex flag but leaves the line flags alone.
    search.found.flags = (search.found.flags & ~kVertexGuides) | flag;
    search.found.movingPoint = moving;
    search.found.otherPoint = other;
}

void MatchVertices(GuideSearch& search, GE* other)
{
    if (search.modes.onObjects) {
        const RECT nearby = Inflated(other->bounds, search.reach + 1, search.reach + 1);
        if (!search.IsMarker() && !Overlaps(nearby, Inflated(search.moving->bounds, 1, 1)))
            return;
        const std::vector<POINT> otherSpots = SpotsOf(other->bounds);
        for (const POINT vertex : search.vertices) {
            for (size_t spot = 0; spot < otherSpots.size(); ++spot)
                MatchPoints(search, vertex, otherSpots[spot], GUIDE_VERTEX_ON_SPOT << spot);
        }
    }

    const std::vector<POINT> otherVertices = GetGEVertices(other);
    for (const POINT vertex : search.vertices) {
        for (const POINT otherVertex : otherVertices)
            MatchPoints(search, vertex, otherVertex, GUIDE_VERTEX_ON_VERTEX);
    }
    for (const POINT otherVertex : otherVertices) {
        for (size_t spot = 0; spot < search.spots.size(); ++spot)
            MatchPoints(search, search.spots[spot], otherVertex, GUIDE_SPOT_ON_VERTEX << spot);
    }
}

// How the moving element snaps along one axis.
struct SnapAxis {
    uint32_t (*flag)(GuideLine moving, GuideLine other);
    LONG POINT::*coordinate;
    std::array<GuideLine, kGuideLineCount> preference;
    int gap; // added when a low edge meets a high one, and taken off the other way round
};

constexpr SnapAxis kSnapAxes[] = {
    {VerticalGuide, &POINT::x, {GUIDE_CENTER, GUIDE_LOW, GUIDE_HIGH}, 1},
    {HorizontalGuide, &POINT::y, {GUIDE_CENTER, GUIDE_HIGH, GUIDE_LOW}, -1},
};

// Centres are tried before edges, and the first pair whose flag is set decides. With no flag on
// this axis the distance is 0 and the element keeps its place there.
LONG SnapDistance(const SnapAxis& axis, const RECT& bounds, const AlignmentGuides& guides)
{
    for (const GuideLine moving : axis.preference) {
        for (const GuideLine other : axis.preference) {
            if (!(guides.flags & axis.flag(moving, other)))
                continue;
            const POINT offset = LinesOf(guides.otherBounds, other) - LinesOf(bounds, moving);
            // Low onto high gives 1, high onto low -1, and the other pairs 0. A left edge at 97
            // near a right edge at 100 thus moves by 3 + 1 to 101, next to the other element's
            // last column and not onto it.
            const int across = (other - moving) / (GUIDE_HIGH - GUIDE_LOW);
            return offset.*axis.coordinate + across * axis.gap;
        }
    }
    return 0;
}

} // namespace

GuideModes GetGuideModes(HDC dc, WPARAM keys)
{
    const auto isOn = [&](uint32_t viewFlag, WPARAM inverter) {
        return ((SceneOf(dc).viewFlags & viewFlag) != 0) != ((keys & inverter) != 0);
    };
    return {isOn(VIEW_OBJECT_GUIDES, MK_CONTROL), isOn(VIEW_VERTEX_GUIDES, MK_SHIFT)};
}

std::vector<POINT> GetGEVertices(GE* ge)
{
    std::vector<POINT> vertices = LocalVertices(ge->type, ge->data);
    ComposeWorldTransform(ge);
    TransformPoints(ge->worldXform, vertices);
    return vertices;
}

AlignmentGuides FindAlignmentGuides(HDC dc, GE* moving, GuideModes modes)
{
    if (!modes.onObjects && !modes.onVertices)
        return {};

    // The tolerance is halved to reach equally far to either side: if 5 pixels span 50 units,
    // lines up to 25 units apart match.
    GuideSearch search{moving, modes, LengthsDPtoLP(dc, {kTolerancePixels, kTolerancePixels}).cx / 2};
    if (modes.onVertices)
        search.vertices = GetGEVertices(moving);
    // A marker has no vertices of its own, so its centre is listed even when object guides are
    // off; otherwise it could meet no vertex.
    if (search.IsMarker())
        search.spots = {LinesOf(moving->bounds, GUIDE_CENTER)};
    else if (modes.onObjects)
        search.spots = SpotsOf(moving->bounds);

    for (GE* other : Selection(dc)) {
        if (other == moving)
            continue;
        if (modes.onObjects && !search.found.flags)
            MatchLines(search, other->bounds);
        if (modes.onVertices)
            MatchVertices(search, other);
        // With vertex guides on, a line match does not end the search: a later element may still
        // offer a vertex, and the line remains as the fallback.
        if (modes.onVertices ? search.found.AtVertex() : search.found.flags != 0)
            break;
    }
    return search.found;
}

void DrawAlignmentGuides(HDC dc, const RECT& movingBounds, const AlignmentGuides& guides)
{
    if (guides.AtVertex()) {
        // From this flag upwards the other point is a vertex; below it the moving point is. The
        // ring therefore lands on a vertex either way.
        const bool onOtherVertex = (guides.flags & kVertexGuides) >= GUIDE_VERTEX_ON_VERTEX;
        return XorMarker(dc, onOtherVertex ? guides.otherPoint : guides.movingPoint, kXorPathColor);
    }

    const RECT view = GetVisibleRect(dc);
    const XorPen pen{dc, kXorRectangleColor, PS_DASH};
    const auto drawIf = [&](const SnapAxis& axis, GuideLine line) {
        const auto isSet = [&](GuideLine other) { return (guides.flags & axis.flag(line, other)) != 0; };
        // A line of the moving element may match several of the other's, yet it is drawn once,
        // because a second XOR stroke would erase it.
        if (std::ranges::none_of(kAllLines, isSet))
            return;
        // Starts as the view's diagonal; giving both ends the same x or y turns it into an upright
        // or level line.
        POINT ends[] = {TopLeft(view), BottomRight(view)};
        for (POINT& end : ends)
            end.*axis.coordinate = LinesOf(movingBounds, line).*axis.coordinate;
        ZelPolyline(dc, ends, std::size(ends));
    };
    for (const SnapAxis& axis : kSnapAxes) {
        for (const GuideLine line : kAllLines)
            drawIf(axis, line);
    }
}

void SnapToGuides(GE* moving, const AlignmentGuides& guides)
{
    // A vertex guide fixes both axes at once. Otherwise each axis gets its own line distance
    // instead.
    POINT offset = guides.otherPoint - guides.movingPoint;
    if (!guides.AtVertex()) {
        for (const SnapAxis& axis : kSnapAxes)
            offset.*axis.coordinate = SnapDistance(axis, moving->bounds, guides);
    }
    MoveGE(moving, offset);
}
