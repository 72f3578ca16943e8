/*
 * Fills scene settings and element defaults with built-in values, copies and releases them, and
 * applies them to new elements. Lengths are worked out from the units of the default page. A
 * header owns a reference to each atom in it, so old atoms have to be released before their fields
 * are overwritten. New elements take the scene's current defaults through ApplyDefaultProps, not
 * the built-in ones.
 */
#include "lvdesk/scene/settings.h"

#include "common/text.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/units.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkGrey = RGB(64, 64, 64);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The same hue at half the brightness.
constexpr COLORREF Dark(COLORREF color)
{
    // The mask keeps just the top bit of each channel, so this holds only for channels of 0 or
    // 255: 255 becomes 128, but 100 would become 0.
    return color & kGrey;
}

struct BuiltInStyle {
    COLORREF pen;
    COLORREF brush;
};

// Indexed by GEType, so the rows must follow the order of its values.
constexpr BuiltInStyle kBuiltInStyles[kGETypeCount] = {
    {Dark(kRed), kGreen},       // Arc
    {Dark(kGreen), kGreen},     // Bezier
    {Dark(kBlue), kBlue},       // Circle
    {Dark(kYellow), kYellow},   // Ellipse
    {kDarkGrey, kGrey},         // Image
    {Dark(kMagenta), kMagenta}, // Line
    {Dark(kMagenta), kMagenta}, // Poly
    {Dark(kRed), kRed},         // Rect
    {Dark(kGreen), kGreen},     // RegPoly
    {Dark(kCyan), kCyan},       // Square
    {kBlack, kBlack},           // Text
    {kDarkGrey, kGrey},         // Group
};

constexpr int kStrokePixels = 5;
constexpr float kFillAngle = 1.57f;
constexpr float kEighthTurn = 0.7853982f;
constexpr int kPolygonSides = 10;
constexpr int kFontPoints = 12;
constexpr int kGridLinesPerInch = 4;
// One bit per layer from bit 0 up, as LayerBit numbers them.
constexpr uint32_t kAllLayers = (1u << kLayerCount) - 1;

void InitColors(std::span<COLORREF, kFillColorCount> colors, COLORREF first, COLORREF second)
{
    // Writes eight colours: two chosen by the caller and six that are the same everywhere.
    std::ranges::copy(std::array{first, second, kBlue, kRed, kGreen, kYellow, kCyan, kMagenta},
                      colors.begin());
}

void InitPage(SceneHeader& header)
{
    const SceneUnits units = UnitsOfPage(kDefaultPageFileSize);
    CopyText(header.pageName, "A - 8.5 X 11 Inches");
    header.orientation = PAGE_LANDSCAPE;
    header.units = UNIT_INCHES;
    header.pageFileSize = kDefaultPageFileSize;
    header.pageWidth = units.page.cx;
    header.pageHeight = units.page.cy;
    header.pageAspect = kNeutralPageAspect;
    header.gridOriginX = header.gridOriginY = 0;
    header.gridSpacingX = header.gridSpacingY = units.unitsPerInch / kGridLinesPerInch;
}

void InitLayers(LayerSettings& layers)
{
    layers.showMask = layers.editMask = kAllLayers;
    layers.activeLayer = 1;
    // Layers count from 1 but the names from 0, so the name of layer 1 is in layerNames[0].
    for (int layer = 1; layer <= kLayerCount; ++layer)
        CopyText(layers.layerNames[layer - 1], Format("Layer %d", layer));
}

void InitBackground(SceneBackground& background)
{
    background = {};
    background.angle = kEighthTurn;
    background.cycles = 1;
    // Only colors[0], white, takes part at first.
    background.colorMask = 0b1;
    InitColors(background.colors, kWhite, kBlack);
}

} // namespace

SceneHeader& DefaultSceneHeader()
{
    static SceneHeader defaults = [] {
        // Has to start zeroed, because InitSceneDefaults releases the atoms it finds in the block
        // and would otherwise release whatever the memory held.
        SceneHeader header{};
        InitSceneDefaults(header, false);
        return header;
    }();
    return defaults;
}

void InitSceneDefaults(SceneHeader& header, bool keep)
{
    InitPage(header);
    if (keep)
        return;
    // Must come before InitBackground and InitDefaultAttributes: they zero the atom fields, and
    // the references would be lost.
    ReleaseSceneSettings(header);
    header.viewFlags = VIEW_RULERS;
    for (int index = 0; index < kLightCount; ++index)
        header.lights[index] = BuiltInLight(index);
    InitLayers(header.layers);
    InitBackground(header.background);
    for (int type = 0; type < kGETypeCount; ++type) {
        InitDefaultAttributes(header.defaultAttr[type], GEType{type});
        InitDefaultTypeData(header.defaultData[type], GEType{type});
    }
    // For the noise that dithers gradients.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

Light BuiltInLight(int index)
{
    // Light 0 is the only active one, at an eighth of a turn. Each next light is an eighth
    // further, so light 7 stands at a full turn.
    return {.active = index == 0,
            .angle = static_cast<float>(index + 1) * kEighthTurn,
            .density = 100,
            .combine = 0,
            .tint = kBlack,
            .drop = 100};
}

void InitDefaultAttributes(GEAttributes& attributes, GEType type)
{
    const SceneUnits units = UnitsOfPage(kDefaultPageFileSize);
    // A type out of range gets the style of a group.
    const BuiltInStyle& style = kBuiltInStyles[type < kGETypeCount ? type : GE_GROUP];
    const bool stroked = IsStrokeType(type);
    // Widths are given in pixels and stored in logical units. Types that are not stroked start
    // without an outline, so their width of one pixel shows only once the pen gets a visible
    // style.
    const int penWidth = (stroked ? kStrokePixels : 1) * units.unitsPerPixel;

    attributes = {};
    attributes.pen = {static_cast<UINT>(stroked ? PS_SOLID : PS_NULL), {penWidth, penWidth}, style.pen};
    attributes.brush = {static_cast<UINT>(stroked ? BS_HOLLOW : BS_SOLID), style.brush, 0};
    attributes.fillAngle = kFillAngle;
    attributes.cycles = 1;
    // The brush colour and white take part; the six fixed colours are filled in but wait for their
    // bits.
    attributes.colorMask = 0b11;
    InitColors(attributes.colors, style.brush, kWhite);
    attributes.shadowDrop = units.unitsPerInch / 2;
    attributes.shadowColor = kGrey;
    attributes.antiAlias = TRUE;
}

void InitDefaultTypeData(GETypeData& data, GEType type)
{
    // Types not named below keep all zeros.
    data = {};
    if (type == GE_BEZIER) {
        data.bezier.fillMode = WINDING;
    } else if (type == GE_REGPOLY) {
        data.regPoly.sides = kPolygonSides;
    } else if (type == GE_TEXT) {
        TextData& text = data.text;
        text.font.lfQuality = DRAFT_QUALITY;
        CopyText(text.font.lfFaceName, "Arial");
        text.fontWidth = text.fontHeight = kFontPoints * UnitsOfPage(kDefaultPageFileSize).unitsPerPoint;
    }
}

void CopySceneSettings(SceneHeader& to, const SceneHeader& from)
{
    // The new references are taken before the old ones are released. Were it the other way round,
    // copying between headers that share an image, or a header onto itself, could drop the last
    // reference halfway. A plain copy is enough for `defaultData`, which holds no arrays.
    SceneHeader copy = from;
    copy.view = to.view;
    copy.background.imageAtom = CopyAtom(from.background.imageAtom);
    for (GEAttributes& attributes : copy.defaultAttr)
        attributes.imageAtom = CopyAtom(attributes.imageAtom);
    // `to` still has its old atoms here; after the assignment below nothing would refer to them.
    ReleaseSceneSettings(to);
    to = copy;
}

void ReleaseSceneSettings(SceneHeader& header)
{
    ReleaseAtom(header.background.imageAtom);
    for (GEAttributes& attributes : header.defaultAttr)
        ReleaseAtom(attributes.imageAtom);
}

bool ApplyDefaultProps(HDC dc, GE* ge)
{
    const SceneHeader& header = SceneOf(dc);
    // Groups take no default style, but they do get the layer and the type data below.
    if (ge->type != GE_GROUP)
        AssignAttributes(ge->attr, header.defaultAttr[ge->type]);
    ge->layer = header.layers.activeLayer;
    // Frees geometry that the element may already hold. If the copy then fails, that geometry is
    // gone and the result is false.
    FreeGETypeData(ge->type, ge->data);
    return CopyGETypeData(ge->type, ge->data, header.defaultData[ge->type]);
}

OwnedGE CreateDefaultGE(HDC dc, GEType type)
{
    OwnedGE ge = CreateGE(type);
    if (!ge || !ApplyDefaultProps(dc, ge.get()))
        return nullptr;
    return ge;
}
