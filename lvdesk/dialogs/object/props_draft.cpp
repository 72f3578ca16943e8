#include "lvdesk/dialogs/object/props_draft.h"

#include "lvdesk/scene/view.h"

namespace {

// Of the page's width and height together.
constexpr int kOutlineDivisor = 10;
constexpr int kDropDivisor = 4;

FillStyle StyleOf(const GEAttributes& style)
{
    switch (style.fillKind) {
    case FILL_LINEAR: return FillStyle::Linear;
    case FILL_RADIAL: return FillStyle::Radial;
    case FILL_IMAGE: return FillStyle::Image;
    default: return style.brush.lbStyle == BS_HOLLOW ? FillStyle::OutlineOnly : FillStyle::Filled;
    }
}

// The fill that an element of this kind starts with, when it has no choice of its own.
std::optional<FillStyle> FixedStyle(GEType type, const GE* element)
{
    if (type == GE_IMAGE)
        return FillStyle::Image;
    if (element && IsOpenShape(element) && !IsStrokeType(type))
        return FillStyle::OutlineOnly;
    return {};
}

// A stroke or an open shape is offered no fill. An arc that came with one from a file keeps it, though, until
// the user picks the one entry: a plain OK leaves the element as it was.
FillStyles OfferedFills(GEType type, const GE* element)
{
    if (type == GE_IMAGE)
        return {FillStyle::Image, FillStyle::Image};
    if (IsStrokeType(type) || (element && IsOpenShape(element)))
        return {FillStyle::OutlineOnly, FillStyle::OutlineOnly};
    return {FillStyle::OutlineOnly, FillStyle::Image};
}

void StoreFill(const FillChoice& fill, GEProps& props)
{
    GEAttributes& style = props.attr;
    style.brush.lbColor = fill.color;
    props.picture.clear();
    if (fill.IsGradient()) {
        style.fillKind = fill.style == FillStyle::Linear ? FILL_LINEAR : FILL_RADIAL;
        std::ranges::copy(fill.Gradient().colors, style.colors);
        style.colorMask = fill.Gradient().mask;
    } else if (fill.style == FillStyle::Image) {
        style.fillKind = FILL_IMAGE;
        props.picture = fill.picture;
        style.imageCrop = fill.crop;
    } else {
        style.fillKind = FILL_PLAIN;
    }
}

} // namespace

PropsDraft::PropsDraft(HDC scene, const GEProps& props, const GE* subject)
    : dc{scene}, element{subject}, type{subject ? subject->type : props.type}, original{props}, edited{props},
      outlineVisible{props.attr.pen.lopnStyle != PS_NULL}
{
    const GEAttributes& style = props.attr;
    const GradientColors gradient{std::to_array(style.colors), style.colorMask};
    fill = {FixedStyle(type, element).value_or(StyleOf(style)),
            style.brush.lbColor,
            gradient,
            gradient,
            props.picture,
            style.imageCrop};
    offeredFills = OfferedFills(type, element);

    // A file may hold the two codes that no radio button stands for.
    if (BlendChannel& channel = edited.data.image.blendChannel;
        type == GE_IMAGE && channel > BLEND_COLOR_KEY && channel < BLEND_RED)
        channel = BLEND_INVERSE_LUMINANCE;
}

bool PropsDraft::NeedsOutline() const
{
    return fill.style == FillStyle::OutlineOnly || IsStrokeType(type);
}

bool PropsDraft::LacksPicture() const
{
    return element && type == GE_IMAGE && fill.picture.empty();
}

int PropsDraft::LargestOutline() const
{
    return (SceneOf(dc).pageWidth + SceneOf(dc).pageHeight) / kOutlineDivisor;
}

int PropsDraft::LargestDrop() const
{
    return (SceneOf(dc).pageWidth + SceneOf(dc).pageHeight) / kDropDivisor;
}

SIZE PropsDraft::SpacingInPixels() const
{
    return LengthsLPtoDP(dc, {edited.data.text.charSpacing, edited.data.text.lineSpacing});
}

GEProps PropsDraft::Result() const
{
    GEProps result = edited;
    GEAttributes& style = result.attr;
    StoreFill(fill, result);
    if (fill.style != StyleOf(original.attr))
        style.brush.lbStyle = fill.style == FillStyle::OutlineOnly ? BS_HOLLOW : BS_SOLID;
    const bool outlined = outlineVisible || NeedsOutline();
    if (outlined != (style.pen.lopnStyle != PS_NULL))
        style.pen.lopnStyle = outlined ? PS_SOLID : PS_NULL;
    return result;
}
