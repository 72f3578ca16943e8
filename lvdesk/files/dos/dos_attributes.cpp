// The attribute records: an object's fill, outline, shadow and font.
#include "lvdesk/files/dos/dos_decoder.h"
#include "lvdesk/files/stored/stored_element.h"
#include "lvdesk/scene/units.h"

namespace {

// A field that an initializer leaves out is Absent, and DosRecord::Get answers the caller's
// default for it without reading. So the Read functions need no test of the generation, except
// where the lack of a field itself changes the meaning, as in FillOf.
struct AttributeLayout {
    size_t size;
    // Two of these head a row: `colors` is followed by the rest of its colorCount longs, and
    // `picture` by the four crop words that CropAfter reads.
    DosField fillStyle, colorMask, colors, angle, cycles, banded, picture;
    int colorCount;
    DosField lineWidth, sides, transparency, antiAlias;
    DosField shadowStyle, shadowDrop, shadowDensity, shadowBlur, shadowColor;
    DosField shadowMix; // a switch, then the percentage
    // `fontSize` is the width, and the field after it the height.
    DosField font, fontSize, align, kerning;
};

// clang-format off
constexpr AttributeLayout kGeneralLayouts[DOS_GENERATIONS] = {
    {.size = 44, .fillStyle = WordAt(30), .colors = LongAt(0), .banded = WordAt(32), .picture = WordAt(34),
     .colorCount = 2, .lineWidth = CoarseAt(10), .sides = WordAt(14), .transparency = WordAt(26),
     .antiAlias = WordAt(28), .shadowStyle = WordAt(24), .shadowDrop = CoarseAt(16),
     .shadowDensity = WordAt(18), .shadowColor = LongAt(20)},
    {.size = 110, .fillStyle = WordAt(96), .colorMask = WordAt(0), .colors = LongAt(2), .angle = WordAt(66),
     .banded = WordAt(98), .picture = WordAt(100), .colorCount = 8, .lineWidth = LongAt(70),
     .sides = WordAt(78), .transparency = WordAt(92), .antiAlias = WordAt(94), .shadowStyle = WordAt(90),
     .shadowDrop = LongAt(80), .shadowDensity = WordAt(84), .shadowColor = LongAt(86)},
    {.size = 90, .fillStyle = WordAt(68), .colorMask = WordAt(0), .colors = LongAt(2), .angle = WordAt(34),
     .cycles = WordAt(36), .banded = WordAt(70), .picture = WordAt(72), .colorCount = 8,
     .lineWidth = LongAt(40), .sides = WordAt(48), .transparency = WordAt(64), .antiAlias = WordAt(66),
     .shadowStyle = WordAt(62), .shadowDrop = LongAt(50), .shadowDensity = WordAt(54),
     .shadowBlur = WordAt(56), .shadowColor = LongAt(58), .shadowMix = LongAt(82)},
};

constexpr AttributeLayout kTextLayouts[DOS_GENERATIONS] = {
    {.size = 50, .fillStyle = WordAt(18), .colors = LongAt(10), .picture = WordAt(22), .colorCount = 2,
     .transparency = WordAt(42), .antiAlias = WordAt(44), .shadowStyle = WordAt(40),
     .shadowDrop = CoarseAt(32), .shadowDensity = WordAt(34), .shadowColor = LongAt(36),
     .font = WordAt(0), .fontSize = CoarseAt(2), .align = WordAt(6), .kerning = WordAt(46)},
    {.size = 120, .fillStyle = WordAt(84), .colorMask = WordAt(16), .colors = LongAt(18), .angle = WordAt(82),
     .banded = WordAt(86), .picture = WordAt(88), .colorCount = 8, .transparency = WordAt(110),
     .antiAlias = WordAt(112), .shadowStyle = WordAt(108), .shadowDrop = LongAt(98),
     .shadowDensity = WordAt(102), .shadowColor = LongAt(104),
     .font = WordAt(0), .fontSize = LongAt(2), .align = WordAt(10), .kerning = WordAt(114)},
    {.size = 120, .fillStyle = WordAt(54), .colorMask = WordAt(16), .colors = LongAt(18), .angle = WordAt(50),
     .cycles = WordAt(52), .banded = WordAt(56), .picture = WordAt(58), .colorCount = 8,
     .lineWidth = LongAt(12), .transparency = WordAt(82), .antiAlias = WordAt(84), .shadowStyle = WordAt(80),
     .shadowDrop = LongAt(68), .shadowDensity = WordAt(72), .shadowBlur = WordAt(74),
     .shadowColor = LongAt(76), .shadowMix = LongAt(112),
     .font = WordAt(0), .fontSize = LongAt(2), .align = WordAt(10), .kerning = WordAt(86)},
};

// With no fillStyle an image always gets an image fill, and with a colorCount of 0 its element
// keeps the colors it was created with.
constexpr AttributeLayout kImageLayouts[DOS_GENERATIONS] = {
    {.size = 36, .picture = WordAt(0), .transparency = WordAt(26), .antiAlias = WordAt(28)},
    {.size = 40, .picture = WordAt(0), .transparency = WordAt(30), .antiAlias = WordAt(32)},
    {.size = 58, .picture = WordAt(0), .transparency = WordAt(32), .antiAlias = WordAt(34)},
};
// clang-format on

enum FillStyle { STYLE_SOLID, STYLE_OUTLINE = 2, STYLE_LINEAR, STYLE_IMAGE, STYLE_RADIAL };

// The layout also decides how many bytes the record takes from the input, so a wrong choice would
// shift everything read after it. Groups must not come here, because they have no record.
const AttributeLayout& LayoutOf(DosType type, DosGeneration generation)
{
    switch (type) {
    case DOS_IMAGE: return kImageLayouts[generation];
    case DOS_TEXT: return kTextLayouts[generation];
    // A curve has the late record in files of every generation: 90 bytes even where a rectangle
    // takes 44.
    case DOS_CURVE: return kGeneralLayouts[DOS_LATE];
    default: return kGeneralLayouts[generation];
    }
}

struct Fill {
    int style;
    float angle = 0;
};

// Brings the style numbers of all generations to those of FillStyle. Only the early numbering
// differs, and there the style also holds the angle of a gradient.
Fill FillOf(const DosRecord& record, const AttributeLayout& at)
{
    // The default serves images, whose layouts have no style.
    const int style = record.Get(at.fillStyle, STYLE_IMAGE);
    // A layout with an angle has the later numbering, so its style stands as stored. A number
    // unknown to FillStyle passes through and is painted solid by ReadFill.
    if (at.angle || !at.fillStyle)
        return {style, DOSAngleToRadians(record.Get(at.angle), 1)};

    // Early styles 3 to 6 are the four gradients and 7 is the image. A stored 4 gives index 1, a
    // linear gradient at 0 degrees, although 4 is STYLE_IMAGE in later files.
    const int gradient = style - STYLE_LINEAR;
    if (gradient >= 0 && gradient < kEarlyGradientCount)
        return {STYLE_LINEAR, EarlyGradientAngle(gradient)};
    if (gradient == kEarlyGradientCount)
        return {STYLE_IMAGE};
    // Early texts are never outlined.
    return {style == STYLE_OUTLINE && at.lineWidth ? STYLE_OUTLINE : STYLE_SOLID};
}

// An early width counts from 0 for one step, which is also the width where none is stored.
int32_t LineWidthOf(const DosRecord& record, const AttributeLayout& at)
{
    // A coarse 0 gives 0 + 32 = 32 DOS units and a coarse 2 gives 64 + 32 = 96. A long is taken as
    // it is, and a negative result becomes 0.
    const int32_t stored = record.Get(at.lineWidth);
    return std::max(at.lineWidth.form == DosField::Long ? stored : stored + kCoarseStep, 0);
}

// Only gradients and images set fillKind. Solid and outlined objects keep the one their element
// was created with, and differ in pen and brush alone.
void ReadFill(const DosRecord& record, const AttributeLayout& at, const DosUnits& units, GEAttributes& attr)
{
    // The colors come first because the pen and the brush below are made from the first of them.
    for (int i = 0; i < at.colorCount; ++i)
        attr.colors[i] = record.Color(at.colors + i);
    const Fill fill = FillOf(record, at);
    const bool outlined = fill.style == STYLE_OUTLINE;
    // The width is in logical units, so the page must have been read before any attributes.
    const LONG width = outlined ? units.Logical(LineWidthOf(record, at)) : 0;
    attr.pen = {static_cast<UINT>(outlined ? PS_SOLID : PS_NULL), {width, width}, attr.colors[0]};
    attr.brush = {static_cast<UINT>(outlined ? BS_HOLLOW : BS_SOLID), attr.colors[0], 0};
    if (fill.style == STYLE_LINEAR || fill.style == STYLE_RADIAL) {
        attr.fillKind = fill.style == STYLE_LINEAR ? FILL_LINEAR : FILL_RADIAL;
        // Early gradients store no mask and use their first two colors.
        attr.colorMask = record.Get(at.colorMask, kTwoColors);
    } else if (fill.style == STYLE_IMAGE) {
        attr.fillKind = FILL_IMAGE;
    }
    attr.fillAngle = fill.angle;
    // A stored 0 is kept; the default of 1 is for layouts without the field.
    attr.cycles = std::clamp(record.Get(at.cycles, 1), 0, kMostCycles);
    attr.banded = record.Get(at.banded) != 0;
    attr.imageCrop = record.CropAfter(at.picture);
    attr.transparency = record.Percent(at.transparency);
    attr.antiAlias = record.Get(at.antiAlias) != 0;
}

void ReadShadow(const DosRecord& record, const AttributeLayout& at, const DosUnits& units, GEAttributes& attr)
{
    // Any style but the two tested for becomes SHADOW_ON_OBJECTS, so the cast never makes a value
    // outside the enumeration.
    const int style = record.Get(at.shadowStyle);
    attr.shadowStyle =
        style == SHADOW_NONE || style == SHADOW_ON_BACKGROUND ? ShadowStyle{style} : SHADOW_ON_OBJECTS;
    attr.shadowDrop = units.Logical(record.Get(at.shadowDrop));
    attr.shadowColor = record.Color(at.shadowColor);
    attr.shadowBlur = record.Percent(at.shadowBlur);
    // When the switch is 0 the percentage after it is ignored. Layouts without the pair get 0 as
    // well.
    attr.shadowMix = record.Get(at.shadowMix) ? record.Percent(at.shadowMix + 1) : 0;
    // The file stores how dense the shadow is and the element how transparent: a density of 30
    // becomes 70. Percent has clamped it, so the result stays within 0 to 100.
    attr.shadowTransparency = 100 - record.Percent(at.shadowDensity);
}

void ReadFont(const DosRecord& record, const AttributeLayout& at, const DosInput& input, TextData& text)
{
    // The stored size is that of the em square at 4 file units each, on any page, in pixels of the display
    // that shows it; ours is in its points. Below one point there would be nothing to measure.
    const auto size = [&](DosField field, LONG pixelsPerInch) {
        // At 96 pixels and 72 points per inch the factor is 4 * 72 / 96 = 3, so a stored 40
        // becomes 120 file units. The division is why pixelsPerInch must be positive.
        const double factor = 4.0 * kPointsPerInch / pixelsPerInch;
        return input.units.FromFile(
            std::max(record.Get(field) * factor, 1.0 * kFileUnitsPerInch / kPointsPerInch));
    };
    text.fontWidth = size(at.fontSize, input.pixelsPerInch.cx);
    text.fontHeight = size(at.fontSize + 1, input.pixelsPerInch.cy);
    // An unknown alignment becomes left, so the cast only sees the two values tested for.
    const int align = record.Get(at.align);
    text.align = align == TEXT_ALIGN_RIGHT || align == TEXT_ALIGN_CENTER ? static_cast<TextAlign>(align)
                                                                         : TEXT_ALIGN_LEFT;
    text.kerning = record.Get(at.kerning) != 0;
    text.font.lfQuality = DRAFT_QUALITY;
}

} // namespace

// Takes exactly one record from the input, or none for a group, so it must run once for each
// object, between its base record and its info.
void ReadDosAttributes(DosInput& input, DosType type, DosObject& object)
{
    if (type == DOS_GROUP)
        return;
    const AttributeLayout& at = LayoutOf(type, input.generation);
    const DosRecord record{input.in, at.size};
    GE& ge = *object.ge;
    ReadFill(record, at, input.units, ge.attr);
    // Only the image layouts lack a shadow style; their elements keep the shadow settings they
    // were created with.
    if (at.shadowStyle)
        ReadShadow(record, at, input.units, ge.attr);
    // Name adds to the count of copied bytes, so it is asked only where the picture is used.
    if (ge.attr.fillKind == FILL_IMAGE)
        object.picture = input.Name(record.Get(at.picture));

    // The clamp keeps a damaged count within what a regular polygon may have.
    if (type == DOS_REGULAR_POLYGON)
        ge.data.regPoly.sides = std::clamp(record.Get(at.sides), kLeastSides, kMostSides);
    if (type == DOS_TEXT) {
        ReadFont(record, at, input, ge.data.text);
        object.font = ToUpper(input.Name(record.Get(at.font)));
    }
}
