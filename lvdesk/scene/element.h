// The graphic element: the one record behind everything that a scene shows.
//
// Lengths are logical units (view.h), angles radians, percentages 0 to 100. All records are plain data, and
// `{}` is a valid empty one. Assigning a record copies no array and takes no reference; the functions at the
// end of this file do.
#pragma once

#include "common/rect.h"
#include "common/win32.h"
#include "lvdesk/geometry/path.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct GE;
struct TextureCacheEntry;

enum GEType : int32_t {
    GE_ARC,
    GE_BEZIER,
    GE_CIRCLE,
    GE_ELLIPSE,
    GE_IMAGE,
    GE_LINE,
    GE_POLY,
    GE_RECT,
    GE_REGPOLY,
    GE_SQUARE,
    GE_TEXT,
    GE_GROUP,
    GE_MARKER = 99, // the transform centre while it is dragged; never in a list
};

constexpr int kGETypeCount = GE_GROUP + 1;
constexpr int kLayerCount = 8;
constexpr int kFillColorCount = 8;
constexpr int kGENameSize = 20;

// Member trees are walked by recursion, so readers refuse groups that are nested deeper than this.
constexpr int kMaxGroupDepth = 1000;

using GEFlags = uint32_t;
constexpr GEFlags GEF_LIVE = 0x1;
constexpr GEFlags GEF_DELETED = 0x2;  // in the list only for the sake of undo
constexpr GEFlags GEF_SELECTED = 0x4; // on a deleted element: select it when it comes back
constexpr GEFlags GEF_HIGHLIGHT = 0x10;
constexpr GEFlags GEF_FLIPH = 0x8000;
constexpr GEFlags GEF_FLIPV = 0x10000;
constexpr GEFlags GEF_LAYERLOCKED = 0x40000;
constexpr GEFlags GEF_LAYERVISIBLE = 0x80000;

constexpr GEFlags kFlipFlags = GEF_FLIPH | GEF_FLIPV;
constexpr GEFlags kLayerFlags = GEF_LAYERLOCKED | GEF_LAYERVISIBLE;
// What files, the clipboard and copies keep.
constexpr GEFlags kStoredFlags = kFlipFlags | kLayerFlags;

// ---- Style ----

enum FillKind : int32_t { FILL_PLAIN, FILL_LINEAR, FILL_RADIAL, FILL_IMAGE };

enum ShadowStyle : int32_t { SHADOW_NONE, SHADOW_ON_BACKGROUND, SHADOW_ON_OBJECTS };

struct GEAttributes {
    FillKind fillKind;
    int32_t transparency;
    LOGPEN pen;     // PS_SOLID or PS_NULL
    LOGBRUSH brush; // BS_SOLID or BS_HOLLOW
    int32_t endCap;
    ATOM imageAtom; // the file of a texture or of an Image element; a reference of its own (atoms.h)
    RECT imageCrop; // in the pixels of that file
    float fillAngle;
    int32_t cycles;
    TextureCacheEntry* textureCache; // a reference of its own; only elements hold one
    uint32_t colorMask;              // bit k: colors[k] takes part in the gradient
    COLORREF colors[kFillColorCount];
    ShadowStyle shadowStyle;
    int32_t shadowDrop;
    COLORREF shadowColor;
    int32_t shadowMix;
    int32_t shadowBlur;
    int32_t shadowTransparency;
    BOOL banded;    // gradients without dithering
    BOOL antiAlias; // counts when the quality of the element's category is "Optional"
};

// ---- Geometry, in local coordinates about the element's position ----

// Circle, Ellipse, Rect and Square. Arc, Image and RegPoly begin with the same two fields, so `box` serves
// them too.
struct BoxData {
    int32_t width, height;
};

struct ArcData {
    int32_t width, height; // of the full ellipse
    int32_t startX, startY, endX, endY;
};

struct BezierData {
    BOOL closed;
    int32_t fillMode; // ALTERNATE or WINDING
    PolyDrawPath path;
};

// What makes the pixels of an Image element transparent.
enum BlendChannel : int32_t {
    BLEND_NONE = 0,
    BLEND_COLOR_KEY = 1,
    BLEND_RED = 4,
    BLEND_GREEN,
    BLEND_BLUE,
    BLEND_INVERSE_RED,
    BLEND_INVERSE_GREEN,
    BLEND_INVERSE_BLUE,
    BLEND_LUMINANCE,
    BLEND_INVERSE_LUMINANCE,
};

struct ImageData {
    int32_t width, height;
    BlendChannel blendChannel;
    COLORREF keyColor;
    int32_t gamma; // tenths
    int32_t cutoff;
};

struct LineData {
    int32_t x1, y1, x2, y2;
};

struct PolyData {
    BOOL closed;
    int32_t count;
    POINT* points;

    std::span<POINT> Points() const { return {points, static_cast<size_t>(count)}; }
};

struct RegPolyData {
    int32_t width, height;
    int32_t sides;
};

// One line of text. An empty line has neither text nor advances.
struct TextRun {
    // The start of the baseline: design units from the local origin, but a logical point until the text is
    // finished (CenterTextGE).
    int32_t x, y;
    int32_t length;
    char* text;        // not terminated
    int32_t* advances; // design units; null until they are computed

    std::string_view Text() const { return {text, static_cast<size_t>(length)}; }
    std::span<int32_t> Advances() const { return {advances, advances ? static_cast<size_t>(length) : 0}; }
};

enum TextAlign : uint8_t { TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER };

struct TextData {
    LOGFONTA font;
    int32_t fontWidth, fontHeight; // points times the logical units per point
    TextAlign align;
    int32_t charSpacing, lineSpacing;
    BOOL kerning;
    int32_t runCount;
    int32_t emSquare; // design units
    RECT textBox;     // untransformed
    TextRun* runs;

    std::span<TextRun> Runs() const { return {runs, static_cast<size_t>(runCount)}; }
};

// The members are elements of the same list, below the group. The chain holds the live ones, top-most first.
struct GroupData {
    GE* firstMember;
    int32_t memberCount;
    RECT groupBounds; // when the group was formed
};

union GETypeData {
    TextData text; // the largest comes first, so that {} clears them all
    BoxData box;
    ArcData arc;
    BezierData bezier;
    ImageData image;
    LineData line;
    PolyData poly;
    RegPolyData regPoly;
    GroupData group;
};
static_assert(sizeof(GETypeData) == sizeof(TextData));

// ---- The element ----

constexpr XFORM kIdentityXform{1, 0, 0, 1, 0, 0};

// Where an element lies; with the two flip flags, all that its own transform is made of. `{}` is neutral.
struct GEPlacement {
    int32_t posX = 0, posY = 0;
    int32_t pivotX = 0, pivotY = 0; // the transform centre, from the position
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    int32_t groupMoveX = 0, groupMoveY = 0; // how far a group has moved since it was formed
    float angle = 0;

    // A transform that was baked into the element and is applied first, and the totals that went into it.
    float baseAngle = 0;
    float baseScaleX = 1, baseScaleY = 1;
    float baseShearX = 0, baseShearY = 0;
    BOOL baseFlipX = FALSE, baseFlipY = FALSE;
    XFORM baseXform = kIdentityXform;

    POINT Position() const { return {posX, posY}; }
    void SetPosition(POINT position)
    {
        posX = position.x;
        posY = position.y;
    }
};

struct GE : GEPlacement {
    GEType type{};
    int32_t serial = 0;   // counts the elements of a type
    int32_t sequence = 0; // 1-based place in the file or clipboard block written last

    // Derived by UpdateGE.
    XFORM worldXform = kIdentityXform;
    RECT bounds{};     // the shape with its outline
    RECT fullBounds{}; // and with its shadows
    RECT markRect{};   // the zone of the selection marks and the editing tools

    GEFlags flags = 0;
    GE* next = nullptr; // above
    GE* prev = nullptr; // below
    GE* parent = nullptr;
    GE* nextSibling = nullptr;
    GE* nextSelected = nullptr;
    GE* prevSelected = nullptr;
    int undoReferences = 0; // a deleted element is freed with the last instruction that refers to it

    char name[kGENameSize]{};
    int32_t layer = 1;
    GEAttributes attr{};
    GETypeData data{};

    GEPlacement& Placement() { return *this; }
    const GEPlacement& Placement() const { return *this; }
    bool Has(GEFlags anyOf) const { return (flags & anyOf) != 0; }
    // Gives the flags of `mask` the values that they have in `values`.
    void SetFlags(GEFlags mask, GEFlags values) { flags = (flags & ~mask) | (values & mask); }
};

// Empty for anything but the twelve types.
const char* GetGETypeName(GEType type);

// Arcs and lines are strokes of the pen by nature: they are built with one, and are open shapes.
constexpr bool IsStrokeType(GEType type)
{
    return type == GE_ARC || type == GE_LINE;
}

void ResetGESerials();

// Frees an element that is in no list, with all that it owns.
void DestroyGE(GE* ge);

struct GEDeleter {
    void operator()(GE* ge) const { DestroyGE(ge); }
};

// An element that is in no list.
using OwnedGE = std::unique_ptr<GE, GEDeleter>;

// A named and numbered element with neutral placement and zero style and geometry; null when memory runs out.
OwnedGE CreateGE(GEType type);

// Releases the element's arrays, atom and texture, and leaves their fields and counts zero.
void FreeGEData(GE* ge);

// ---- Copying and releasing the two blocks ----

// The copy takes an atom reference of its own and holds no texture; what it held before is released.
void AssignAttributes(GEAttributes& to, const GEAttributes& from);
void ReleaseAttributes(GEAttributes& attributes);
// Lets go of the texture alone; the next UpdateGE takes one again.
void ReleaseTexture(GEAttributes& attributes);

// Overwrites `to`, which must own nothing, with a copy that has arrays of its own. A group's copy has no
// members. When memory runs out, `to` is left without arrays.
bool CopyGETypeData(GEType type, GETypeData& to, const GETypeData& from);
void FreeGETypeData(GEType type, GETypeData& data);

// Takes over placement, flips, world transform, rectangles, layer and layer flags.
void CopyGEPlacement(GE* to, const GE* from);

// ---- Lengths ----

// Calls `visit(int32_t& or LONG&)` for every length of the geometry that grows with the element, except a
// text's two spacings.
template <class Visit>
void ForEachShapeLength(GEType type, GETypeData& data, Visit visit)
{
    const auto all = [&](auto&... lengths) { (visit(lengths), ...); };
    const auto points = [&](std::span<POINT> array) {
        for (POINT& point : array)
            all(point.x, point.y);
    };
    ArcData& arc = data.arc;
    RECT& group = data.group.groupBounds;
    switch (type) {
    case GE_ARC: return all(arc.width, arc.height, arc.startX, arc.startY, arc.endX, arc.endY);
    case GE_BEZIER: return points(data.bezier.path.Points());
    case GE_POLY: return points(data.poly.Points());
    case GE_LINE: return all(data.line.x1, data.line.y1, data.line.x2, data.line.y2);
    case GE_TEXT: return all(data.text.fontWidth, data.text.fontHeight);
    case GE_GROUP: return all(group.left, group.top, group.right, group.bottom);
    default: return all(data.box.width, data.box.height);
    }
}
