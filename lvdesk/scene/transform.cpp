/*
 * Turns an element's position, scale, shear, rotation and flips into one matrix by walking from
 * the element up through its parents, with running totals of the same values kept beside it.
 * Points are row vectors, so what is appended later acts later: at each level the baked transform
 * comes first and the element's own second. The matrix is stored in `worldXform`, from where it is
 * selected into a device context or folded back into the base values.
 */
#include "lvdesk/scene/transform.h"

#include "common/numeric.h"
#include "gdx32/gdx32.h"
#include "lvdesk/scene/list.h"

#include <cmath>

namespace {

constexpr float kFullTurn = static_cast<float>(2 * kPi);

// A transform in the making, with the totals of what has gone into it.
struct Composition {
    XFORM xform = kIdentityXform;
    // Plain sums and products: for a turned member of a group stretched in one direction they do
    // not describe the matrix in full.
    TransformTotals totals;

    void Then(const XFORM& next) { xform = MultiplyXforms(xform, next); }
    void Translate(double x, double y) { Then({1, 0, 0, 1, static_cast<float>(x), static_cast<float>(y)}); }
};

void AddBaseTransform(Composition& world, const GE* ge)
{
    world.Then(ge->baseXform);
    TransformTotals& totals = world.totals;
    totals.angle += ge->baseAngle;
    totals.scaleX *= ge->baseScaleX;
    totals.scaleY *= ge->baseScaleY;
    totals.shearX += ge->baseShearX;
    totals.shearY += ge->baseShearY;
    // Exclusive or, so that a flip of the element and one of its group cancel out.
    totals.flipH ^= ge->baseFlipX != FALSE;
    totals.flipV ^= ge->baseFlipY != FALSE;
}

void AddOwnTransform(Composition& world, const GE* ge)
{
    // Scale, shear, rotation and flips act around the pivot, which is moved to the origin first
    // and brought back together with the position. When they are all neutral the pivot cancels
    // out.
    const double pivotX = ge->pivotX;
    const double pivotY = ge->pivotY;
    world.Translate(-pivotX, -pivotY);
    world.Then({ge->scaleX, -ge->shearY, -ge->shearX, ge->scaleY, 0, 0});
    if (ge->angle != 0) {
        const auto cosine = static_cast<float>(std::cos(double{ge->angle}));
        const auto sine = static_cast<float>(std::sin(double{ge->angle}));
        world.Then({cosine, sine, -sine, cosine, 0, 0});
    }
    // Flips follow the rotation, so they mirror along the parent's axes and not along the turned
    // ones.
    if (ge->Has(kFlipFlags))
        world.Then({ge->Has(GEF_FLIPH) ? -1.0f : 1.0f, 0, 0, ge->Has(GEF_FLIPV) ? -1.0f : 1.0f, 0, 0});
    world.Translate(ge->posX + pivotX, ge->posY + pivotY);

    TransformTotals& totals = world.totals;
    totals.angle += ge->angle;
    totals.scaleX *= ge->scaleX;
    totals.scaleY *= ge->scaleY;
    totals.shearX += ge->shearX;
    totals.shearY += ge->shearY;
    totals.flipH ^= ge->Has(GEF_FLIPH);
    totals.flipV ^= ge->Has(GEF_FLIPV);
}

template <class Round>
POINT MapPoint(const XFORM& m, POINT point, Round round)
{
    // Passing through float costs the last bits beyond 2^24: 16777217 is mapped as 16777216.
    const double x = static_cast<float>(point.x);
    const double y = static_cast<float>(point.y);
    return {round(x * m.eM11 + y * m.eM21 + m.eDx), round(x * m.eM12 + y * m.eM22 + m.eDy)};
}

// The sums are made in 64 bits and cut to range afterwards. A group's position and `groupMove`
// shift together, because ComposeWorldTransform needs their difference.
void Displace(GE* ge, int64_t dx, int64_t dy)
{
    ge->SetPosition({Saturate(ge->posX + dx), Saturate(ge->posY + dy)});
    if (ge->type == GE_GROUP) {
        ge->groupMoveX = Saturate(ge->groupMoveX + dx);
        ge->groupMoveY = Saturate(ge->groupMoveY + dy);
    }
}

} // namespace

TransformTotals ComposeWorldTransform(GE* ge)
{
    Composition world;
    // Take a group at x 100 with `groupMoveX` 0, moved by 30 to 130 and 30: its members are
    // shifted by 30 - 130 = -100 and then by 130, so one at 110 lands at 140.
    for (const GE* level = ge; level; level = level->parent) {
        // Members keep the coordinates that they had when they were grouped; the group's origin was here
        // then.
        if (level != ge)
            world.Translate(static_cast<double>(level->groupMoveX) - level->posX,
                            static_cast<double>(level->groupMoveY) - level->posY);
        AddBaseTransform(world, level);
        AddOwnTransform(world, level);
    }
    ge->worldXform = world.xform;
    return world.totals;
}

TransformTotals SetGEWorldTransform(HDC dc, GE* ge)
{
    const TransformTotals totals = ComposeWorldTransform(ge);
    // GDI accepts a world transform only in advanced mode, so the mode comes first.
    ZelSetGraphicsMode(dc, GM_ADVANCED);
    ZelSetWorldTransform(dc, &ge->worldXform);
    return totals;
}

void ResetWorldTransform(HDC dc)
{
    ZelSetGraphicsMode(dc, GM_ADVANCED);
    ZelModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
}

void BakeGETransform(GE* ge)
{
    const TransformTotals totals = ComposeWorldTransform(ge);
    // The totals already include the old base values, so these are replaced and not added to.
    ge->baseAngle = totals.angle;
    ge->baseScaleX = totals.scaleX;
    ge->baseScaleY = totals.scaleY;
    ge->baseShearX = totals.shearX;
    ge->baseShearY = totals.shearY;
    ge->baseFlipX = totals.flipH;
    ge->baseFlipY = totals.flipV;
    ge->baseXform = ge->worldXform;
    ge->baseXform.eDx = ge->baseXform.eDy = 0;

    // These are now part of the base values and would count twice at the next composition.
    ge->scaleX = ge->scaleY = 1;
    ge->shearX = ge->shearY = ge->angle = 0;
    ge->flags &= ~kFlipFlags;
    // With `eDx` 12.7 and `posX` 10 this moves by 2. Going through Displace keeps a group's
    // members in place, since `groupMove` follows.
    Displace(ge, int64_t{Truncate(ge->worldXform.eDx)} - ge->posX,
             int64_t{Truncate(ge->worldXform.eDy)} - ge->posY);
}

void MoveGE(GE* ge, POINT by)
{
    Displace(ge, by.x, by.y);
}

void RotateGE(GE* ge, float radians)
{
    ge->angle += radians;
    RotateGroupFill(ge, radians);
}

void RotateGEFill(GE* ge, float radians)
{
    if (ge->type == GE_GROUP)
        return;
    // `fmod` keeps the sign of the sum: 1 turned by -2 gives -1, which becomes about 5.28.
    float angle = std::fmod(ge->attr.fillAngle + radians, kFullTurn);
    if (angle < 0)
        angle += kFullTurn;
    // A tiny negative angle rounds up to the full turn.
    ge->attr.fillAngle = angle < kFullTurn ? angle : 0;
}

void RotateGroupFill(GE* ge, float radians)
{
    ForEachInTree(ge, [radians](GE* part) { RotateGEFill(part, radians); });
}

XFORM MultiplyXforms(const XFORM& first, const XFORM& second)
{
    // Takes one row of `first` through `second`. Only the translation row gets a shift, so moving
    // by 5 and then doubling gives 10, the reverse order 5.
    const auto x = [&](double a, double b, double shift) {
        return static_cast<float>(a * second.eM11 + b * second.eM21 + shift);
    };
    const auto y = [&](double a, double b, double shift) {
        return static_cast<float>(a * second.eM12 + b * second.eM22 + shift);
    };
    return {x(first.eM11, first.eM12, 0),        y(first.eM11, first.eM12, 0),
            x(first.eM21, first.eM22, 0),        y(first.eM21, first.eM22, 0),
            x(first.eDx, first.eDy, second.eDx), y(first.eDx, first.eDy, second.eDy)};
}

POINT TransformPoint(const XFORM& transform, POINT point)
{
    return MapPoint(transform, point, RoundHalfUp);
}

void TransformPoints(const XFORM& transform, std::span<POINT> points)
{
    for (POINT& point : points)
        point = TransformPoint(transform, point);
}

RECT GetTransformedRectBounds(const XFORM& transform, const RECT& rect)
{
    // Any corner may be outermost after a rotation: a square from 0 to 10 turned by 45 degrees
    // gives left -7, top 0, right 7, bottom 14.
    POINT corners[] = {TopLeft(rect), {rect.right, rect.top}, BottomRight(rect), {rect.left, rect.bottom}};
    for (POINT& corner : corners)
        corner = MapPoint(transform, corner, Truncate);
    return GetPointsBounds(corners);
}

RECT GetPointsBounds(std::span<const POINT> points)
{
    if (points.empty())
        return {};
    // Starting from a point and not from zeros keeps the origin out of the box.
    RECT box = RectBetween(points[0], points[0]);
    for (const auto [x, y] : points)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    return box;
}
