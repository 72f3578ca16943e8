#include "lvdesk/render/element_paint.h"

#include "lvdesk/render/gradient.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/scene/update.h"

namespace {

Box BaseBox(DrawContext& context, GE* ge)
{
    // Measuring a text is dear, and an updated one knows its box.
    if (ge->type == GE_TEXT && !IsEmpty(ge->data.text.textBox))
        return ToBox(ge->data.text.textBox);
    return ToBox(GetGEBaseBounds(context.DC(), ge).value_or(RECT{}));
}

// The file itself is drawn pixel for pixel. A thumbnail is averaged while it stands upright, so that it
// looks like the picture that it stands for.
std::optional<Paint> PicturePaintOf(DrawContext& context, const Figure& figure, const Box& box,
                                    GEDrawMode mode)
{
    GEAttributes& attr = figure.ge->attr;
    const ImageDIB* picture = nullptr;
    PictureFilter filter = PictureFilter::Nearest;
    if (mode == DRAW_ANTIALIASED) {
        picture = context.Pictures().Get(AtomName(attr.imageAtom), attr.imageCrop, box, figure.toDevice);
    } else {
        if (!attr.textureCache && attr.imageAtom)
            attr.textureCache = CreateTextureCache(AtomName(attr.imageAtom).c_str(), attr.imageCrop);
        picture = attr.textureCache ? attr.textureCache->thumbnail.get() : nullptr;
        filter = PictureFilter::Halftone;
    }
    if (!picture)
        return std::nullopt;
    return PicturePaint(*picture, box, figure.toDevice, filter);
}

// The gradient is laid out on a sheet with the size of the element's bounds, which is then stretched over
// the element's own box, so that it turns and shears with it.
Paint GradientPaintOf(DrawContext& context, const Figure& figure, const GEAttributes& style, GEDrawMode mode,
                      const GradientLayout& layout)
{
    const PaintQuality quality = mode == DRAW_FAST ? PaintQuality::Fast : PaintQuality::Final;
    const Gradient gradient{ChosenColors(style.colors, style.colorMask), style.cycles,
                            style.fillAngle - figure.angle, style.banded != FALSE};
    const Box bounds = figure.logicalToDevice(ToBox(figure.ge->bounds)).Grown(layout.margin);
    const Vec size = bounds.Size();
    if (style.fillKind == FILL_RADIAL && !layout.ringsTurn)
        return RadialGradientPaint(gradient, size, Translation(bounds.min), quality);

    const Vec scale = figure.logicalToDevice.Scale();
    const Box box = BaseBox(context, figure.ge).Grown({layout.margin / scale.x, layout.margin / scale.y});
    const Affine toDevice = BoxOnto({{}, size}, box).Then(figure.toDevice);
    return style.fillKind == FILL_RADIAL
               ? RadialGradientPaint(gradient, size, toDevice, quality)
               : LinearGradientPaint(gradient, size, toDevice, quality, layout.deviceDepth);
}

} // namespace

std::optional<Paint> FillPaint(DrawContext& context, const Figure& figure, const GEAttributes& style,
                               GEDrawMode mode, const GradientLayout& layout)
{
    switch (style.fillKind) {
    case FILL_LINEAR:
    case FILL_RADIAL: return GradientPaintOf(context, figure, style, mode, layout);
    case FILL_IMAGE: return PicturePaintOf(context, figure, BaseBox(context, figure.ge), mode);
    default: return SolidPaint(style.brush.lbColor);
    }
}

std::optional<Paint> ImagePaint(DrawContext& context, const Figure& figure, GEDrawMode mode)
{
    return PicturePaintOf(context, figure, PictureBox(figure.ge), mode);
}
