/*
 * Recomputes what drawing and picking need from an element's own data. UpdateGE picks the work by
 * type, takes or drops the texture, derives the rectangles and sets the mark rectangle last. The
 * rectangles come from the shape mapped through the world transform, then widened by the pen and,
 * for `fullBounds`, by the shadows. A group calls UpdateGE on its members and joins their results,
 * so nested groups are worked out from the inside.
 */
#include "lvdesk/scene/update.h"

#include "common/numeric.h"
#include "common/text.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/view.h"

#include <cmath>

namespace {

// Bounds stop here, far outside any page, so that their sums and differences fit in 32 bits whatever a file
// says.
constexpr double kFarthest = 1 << 28;

// The rectangle moved by (dx, dy) and grown by the margin.
RECT Spread(const RECT& rect, double margin, double dx = 0, double dy = 0)
{
    // Clamped while still a double, so that an edge at 300,000,000 becomes 268,435,456 before it
    // is made an integer.
    const auto edge = [](double at) { return Truncate(std::clamp(at, -kFarthest, kFarthest)); };
    return {edge(rect.left + dx - margin), edge(rect.top + dy - margin), edge(rect.right + dx + margin),
            edge(rect.bottom + dy + margin)};
}

// ---- Bounds ----

RECT TransformedPointsBounds(const XFORM& world, std::span<const POINT> points)
{
    // TransformPoints works in place, so the element's own points are copied first.
    std::vector<POINT> mapped{points.begin(), points.end()};
    TransformPoints(world, mapped);
    return GetPointsBounds(mapped);
}

RECT TransformedLineBounds(const XFORM& world, const LineData& line)
{
    // A rectangle without extent maps to a single point, whose top left corner is the mapped end
    // of the line.
    const auto end = [&](int x, int y) { return TopLeft(GetTransformedRectBounds(world, {x, y, x, y})); };
    return RectBetween(end(line.x1, line.y1), end(line.x2, line.y2));
}

// The members' rectangles are up to date afterwards.
RECT MembersBounds(HDC dc, GE* group)
{
    // A group without members keeps this zero rectangle.
    RECT bounds{};
    for (GE* member : Members(group)) {
        UpdateGE(dc, member);
        // `fullBounds` brings in the members' shadows, which a group does not add itself.
        bounds = Union(bounds, member->fullBounds);
    }
    return bounds;
}

RECT GroupBaseBounds(HDC dc, GE* group)
{
    // Runs last, when the group has its placement back, and puts the members' rectangles right again.
    const OnExit update{[&] { MembersBounds(dc, group); }};
    // With placement, flips and parent set aside, the members are measured in the group's own
    // coordinates. The guards are undone in reverse order, so `update` runs after the three
    // restores.
    const Restore placement{group->Placement(), {}};
    const Restore flips{group->flags, group->flags & ~kFlipFlags};
    const Restore parent{group->parent, nullptr};
    return MembersBounds(dc, group);
}

// Through `worldXform`, without the pen.
std::optional<RECT> ShapeBounds(HDC dc, GE* ge)
{
    // GetGEBounds must have composed this transform just before.
    const XFORM& world = ge->worldXform;
    switch (ge->type) {
    case GE_LINE: return TransformedLineBounds(world, ge->data.line);
    case GE_BEZIER: return TransformedPointsBounds(world, ge->data.bezier.path.Points());
    case GE_POLY: return TransformedPointsBounds(world, ge->data.poly.Points());
    case GE_REGPOLY: return TransformedPointsBounds(world, RegPolyCorners(ge->data.regPoly));
    default: break;
    }
    std::optional<RECT> box = GetGEBaseBounds(dc, ge);
    if (!box)
        return {};
    if (ge->type == GE_TEXT) {
        // A text is drawn about its origin, so only the size of its measured box counts: 100 by 40
        // becomes -50, -20 to 50, 20. Spread clamps the box first, so that its width and height
        // cannot overflow.
        const RECT text = Spread(*box, 0);
        box = CenteredRect(InclusiveWidth(text), InclusiveHeight(text));
    }
    return GetTransformedRectBounds(world, *box);
}

RECT WithShadows(HDC dc, const GE* ge)
{
    const GEAttributes& style = ge->attr;
    RECT full = ge->bounds;
    if (style.shadowStyle == SHADOW_NONE)
        return full;
    // The blur is given in pixels and widens the shadow by twice its value on each side.
    const double blur = 2.0 * style.shadowBlur * GetSceneUnits(dc).unitsPerPixel;
    for (const Light& light : SceneOf(dc).lights) {
        if (!light.active)
            continue;
        // The light's drop is a percentage: a shadow drop of 80 under a light of 50 gives 40. The
        // product is formed in 64 bits.
        const auto drop = static_cast<double>(int64_t{style.shadowDrop} * light.drop / 100);
        const double dx = std::trunc(drop * std::cos(double{light.angle}));
        const double dy = std::trunc(drop * std::sin(double{light.angle}));
        // The shadow is offset from `bounds`, not from `full`, so several lights do not add up. At
        // angle 0 a drop of 40 moves it 40 to the left.
        full = Union(full, Spread(ge->bounds, blur, -dx, dy));
    }
    return full;
}

// A regular polygon is bounded together with itself turned by half a turn.
RECT OppositeBounds(HDC dc, const GE* ge)
{
    // A copy, because GetGEBounds writes the world transform into the element it is given. A
    // regular polygon always has a shape, so the result can be dereferenced.
    GE turned = *ge;
    turned.angle += static_cast<float>(kPi);
    return *GetGEBounds(dc, &turned);
}

bool UpdateBounds(HDC dc, GE* ge)
{
    const std::optional<RECT> bounds = GetGEBounds(dc, ge);
    // The old rectangles stay when the shape cannot be measured.
    if (!bounds)
        return false;
    ge->bounds = *bounds;
    if (ge->type == GE_REGPOLY)
        ge->bounds = Union(ge->bounds, OppositeBounds(dc, ge));
    // Comes after the regular polygon has been widened, because WithShadows starts from `bounds`.
    ge->fullBounds = ge->type == GE_GROUP ? ge->bounds : WithShadows(dc, ge);
    return true;
}

// ---- Textures ----

// Makes the style hold the cache entry of that file and its crop; false, holding none, when there is none.
bool TakeTexture(GEAttributes& style, const std::string& name)
{
    // The entry is kept while file and crop still match, so moving an element does not load its
    // picture again.
    const TextureCacheEntry* const held = style.textureCache;
    if (held && held->crop == style.imageCrop && EqualsIgnoringCase(held->name, name))
        return true;
    TextureCacheEntry* const entry =
        name.empty() ? nullptr : CreateTextureCache(name.c_str(), style.imageCrop);
    ReleaseTexture(style);
    style.textureCache = entry;
    // The entry may have a crop other than the one asked for. Without taking it over, the
    // comparison above would fail at the next update and load the picture again.
    if (entry)
        style.imageCrop = entry->crop;
    return entry != nullptr;
}

void UpdateFillTexture(GE* ge)
{
    GEAttributes& style = ge->attr;
    if (style.fillKind != FILL_IMAGE)
        return ReleaseAttributes(style);
    const std::string name = AtomName(style.imageAtom);
    // An element whose picture cannot be had falls back to a plain fill, but a text that names a
    // file keeps its image fill.
    if (!TakeTexture(style, name) && (ge->type != GE_TEXT || name.empty()))
        style.fillKind = FILL_PLAIN;
}

// ---- The kinds of element ----

bool UpdateGeometricGE(HDC dc, GE* ge)
{
    UpdateFillTexture(ge);
    if (UpdateBounds(dc, ge))
        return true;
    AuxDebugPrint("UpdateGeometricGE: GetGEBounds() returned FALSE \n");
    return false;
}

bool UpdateImageGE(HDC dc, GE* ge)
{
    // Done before the picture is looked for, so the rectangles are right even when loading fails.
    UpdateBounds(dc, ge);
    // An import leaves an Image without a picture when its file is missing, and has said so.
    if (skipImageCache || !ge->attr.imageAtom)
        return true;
    const std::string name = AtomName(ge->attr.imageAtom);
    if (TakeTexture(ge->attr, name))
        return true;
    // A picture that cannot be read has been told of where it came in, once for every element showing it.
    if (name.empty())
        NoteTrouble("Bad image name atom in UpdateImageGE");
    else
        AuxDebugPrint("CreateTextureCache failed in UpdateImageGE\n");
    return false;
}

bool UpdateTextGE(HDC dc, GE* ge)
{
    // A text without runs has nothing to measure and keeps its rectangles.
    if (ge->data.text.runCount > 0) {
        UpdateFillTexture(ge);
        UpdateBounds(dc, ge);
    }
    return true;
}

bool UpdateByType(HDC dc, GE* ge)
{
    switch (ge->type) {
    case GE_IMAGE: return UpdateImageGE(dc, ge);
    case GE_TEXT: return UpdateTextGE(dc, ge);
    case GE_GROUP: return UpdateBounds(dc, ge);
    // A marker has no extent: both rectangles shrink to its position.
    case GE_MARKER: ge->bounds = ge->fullBounds = RectBetween(ge->Position(), ge->Position()); return false;
    default: return UpdateGeometricGE(dc, ge);
    }
}

} // namespace

bool UpdateGE(HDC dc, GE* ge)
{
    const bool updated = UpdateByType(dc, ge);
    // Follows the type's own update even when that failed, since it builds on the new rectangles.
    SetGEMarkRect(dc, ge);
    return updated;
}

bool UpdateAllGE(HDC dc)
{
    const ViewRecord& view = ViewOf(dc);
    const SelectionBatch batch;
    bool updated = true;
    // Top level only, because a group updates its own members.
    for (GE* ge : TopDown(dc, kLiveGE.TopLevel())) {
        // The operator does not stop at a failure, so the remaining elements are still updated.
        updated &= UpdateGE(dc, ge);
        // What a clone has in view says nothing about the user's window.
        if (!view.isClone && !Overlaps(ge->fullBounds, view.visibleRect))
            DeselectGE(dc, ge);
    }
    return updated;
}

std::optional<RECT> GetGEBounds(HDC dc, GE* ge)
{
    // The shape is mapped by `worldXform` in the code below, so the device context must not apply
    // a transform of its own as well.
    ResetWorldTransform(dc);
    ComposeWorldTransform(ge);
    if (ge->type == GE_GROUP)
        return MembersBounds(dc, ge);
    const std::optional<RECT> shape = ShapeBounds(dc, ge);
    if (!shape)
        return {};
    // An image's size already includes its frame.
    return Spread(*shape, ge->type == GE_IMAGE ? 0 : ge->attr.pen.lopnWidth.x);
}

std::optional<RECT> GetGEBaseBounds(HDC dc, GE* ge)
{
    const GETypeData& data = ge->data;
    switch (ge->type) {
    case GE_ARC:
    case GE_CIRCLE:
    case GE_ELLIPSE:
    case GE_RECT:
    // Halves are cut to whole units, so a width of 101 runs from -50 to 50.
    case GE_SQUARE: return CenteredRect(data.box.width, data.box.height);
    case GE_LINE: return RectBetween({data.line.x1, data.line.y1}, {data.line.x2, data.line.y2});
    case GE_BEZIER: return GetPointsBounds(data.bezier.path.Points());
    case GE_POLY: return GetPointsBounds(data.poly.Points());
    case GE_REGPOLY: return GetPointsBounds(RegPolyCorners(data.regPoly));
    case GE_IMAGE: return CenteredRect(FramedImageSize(ge).cx, FramedImageSize(ge).cy);
    case GE_TEXT: return MeasureTextGE(dc, ge);
    case GE_GROUP: return GroupBaseBounds(dc, ge);
    default: return {};
    }
}

SIZE FramedImageSize(const GE* image)
{
    const LOGPEN& pen = image->attr.pen;
    // The pen lies outside the picture on both sides: a width of 300 with a pen of 5 gives 310,
    // and with a null pen 300. The sum is formed in 64 bits and then limited to an int.
    const int64_t frame = pen.lopnStyle == PS_NULL ? 0 : int64_t{2} * pen.lopnWidth.x;
    return {Saturate(image->data.image.width + frame), Saturate(image->data.image.height + frame)};
}

std::vector<POINT> RegPolyCorners(const RegPolyData& polygon)
{
    // A width of 200 gives a radius of 100 and the first corner at (100, 0). Without sides the
    // result is empty.
    const int radius = polygon.width / 2;
    std::vector<POINT> corners;
    for (int i = 0; i < polygon.sides; ++i) {
        const double angle = i * 2 * kPi / polygon.sides;
        corners.push_back(
            {Truncate(std::ceil(radius * std::cos(angle))), Truncate(std::ceil(radius * std::sin(angle)))});
    }
    return corners;
}
