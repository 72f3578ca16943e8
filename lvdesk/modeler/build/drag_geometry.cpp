/*
 * Turns a drag into an element's position and geometry. DragByType picks the rule for the type and
 * answers a centre and a size that may be negative; ApplyDrag then stores the size without its
 * signs, or for a line the two ends relative to the centre. ProjectOntoArc stands apart and works
 * on an ellipse that has been sized already.
 */
#include "lvdesk/modeler/build/drag_geometry.h"

#include "common/numeric.h"

#include <cmath>

namespace {

// Points rather than sizes, for their arithmetic.
struct DraggedBox {
    POINT center;
    POINT size;
};

POINT Midpoint(POINT a, POINT b)
{
    return Center(RectBetween(a, b));
}

// Lets the shorter side of the drag follow the longer one, and keeps the quadrant.
POINT Proportioned(POINT drag, double widthPerHeight, double heightPerWidth)
{
    // With both factors 1, a drag of (10, -30) becomes (30, -30): y is the longer side and stays,
    // x takes its length but keeps its own sign. A zero counts as positive.
    const auto side = [](double length, LONG sign) { return Truncate(std::copysign(length, sign)); };
    if (std::abs(drag.y) >= std::abs(drag.x))
        return {side(widthPerHeight * drag.y, drag.x), drag.y};
    return {drag.x, side(heightPerWidth * drag.x, drag.y)};
}

DraggedBox DragBox(POINT press, POINT drag, BuildDrawMode mode)
{
    if (mode == BUILD_CORNERS)
        return {Midpoint(press, press + drag), drag};
    // From the centre a drag covers half the box, so (20, 10) gives 40 by 20.
    return {press, mode == BUILD_CENTER ? drag + drag : drag};
}

DraggedBox DragCircle(POINT press, POINT drag, BuildDrawMode mode, double aspect)
{
    // Dividing by the aspect brings the vertical part to horizontal units before the length is
    // taken. With aspect 1, a drag of (30, 40) has length 50: a circle of 100 from the centre, of
    // 50 by its diameter.
    const double height = drag.y / aspect;
    const LONG length = Truncate(std::sqrt(1.0 * drag.x * drag.x + height * height));
    const POINT size{length, Truncate(aspect * length)};
    if (mode == BUILD_CENTER)
        return {press, size + size};
    if (mode == BUILD_DIAMETER)
        return {Midpoint(press, press + drag), size};
    const POINT square = Proportioned(drag, aspect, aspect);
    return {press + POINT{square.x / 2, square.y / 2}, square};
}

DraggedBox DragImage(POINT press, POINT drag, const RECT& crop)
{
    const double width = InclusiveWidth(crop);
    const double height = InclusiveHeight(crop);
    // Corner to corner whatever the preferred mode. A crop of 200 by 100 turns a drag of (50, 10)
    // into (50, 25).
    return DragBox(press, Proportioned(drag, width / height, height / width), BUILD_CORNERS);
}

DraggedBox DragByType(const GE* ge, POINT press, POINT drag, BuildDrawMode mode, double aspect)
{
    switch (ge->type) {
    case GE_ARC: return DragBox(press, drag, BUILD_CENTER);
    case GE_CIRCLE: return DragCircle(press, drag, mode, aspect);
    case GE_IMAGE: return DragImage(press, drag, ge->attr.imageCrop);
    case GE_LINE: return DragBox(press, drag, BUILD_CORNERS);
    case GE_REGPOLY:
    case GE_SQUARE: return DragBox(press, Proportioned(drag, aspect, aspect), mode);
    default: return DragBox(press, drag, mode);
    }
}

} // namespace

SIZE ApplyDrag(GE* ge, POINT press, POINT cursor, BuildDrawMode mode, double aspect)
{
    const auto [center, size] = DragByType(ge, press, cursor - press, mode, aspect);
    ge->SetPosition(center);
    if (ge->type == GE_LINE)
        ge->data.line = {press.x - center.x, press.y - center.y, cursor.x - center.x, cursor.y - center.y};
    else if (ge->type == GE_ARC)
        ge->data.arc = {std::abs(size.x), std::abs(size.y), 0, 0, 0, 0};
    else
        ge->data.box = {std::abs(size.x), std::abs(size.y)};
    return {size.x, size.y};
}

POINT ProjectOntoArc(const ArcData& arc, POINT toward)
{
    const double a = arc.width / 2.0;
    const double b = arc.height / 2.0;
    // A vertical ray has no slope. The centre itself, (0, 0), comes this way too and gives -b.
    if (toward.x == 0)
        return {0, RoundToNearest(toward.y > 0 ? b : -b)};
    const double slope = 1.0 * toward.y / toward.x;
    // This is the ellipse's equation solved for x with y = slope * x; the sign of `toward.x` picks
    // one of the two crossings. For an arc of 200 by 100 and `toward` (10, 5), x is 70.7 and the
    // answer (71, 35).
    const double x = std::copysign(std::sqrt(a * a * b * b / (b * b + a * a * slope * slope)), toward.x);
    return {RoundToNearest(x), RoundToNearest(slope * x)};
}
