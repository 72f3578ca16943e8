#include "common/guards.h"
#include "common/rect.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/drawers.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

bool FontCanDraw(const Figure& figure, const GEAttributes& style)
{
    return figure.ge->type == GE_TEXT && IsPlainTextGE(figure.ge) && style.transparency == 0 &&
           style.fillKind == FILL_PLAIN;
}

void CoatSilhouette(const Surface& surface, const Silhouette& silhouette, const Paint& fill, const Paint& pen,
                    const Coating& coating)
{
    if (!silhouette.fill.empty())
        FillShape(surface, silhouette.Fill(), fill, coating);
    if (!silhouette.outline.empty())
        FillShape(surface, silhouette.Outline(), pen, coating);
}

// The fill must not show through the outline, so the two are put together first and blended as one.
bool CoatAsOne(const Surface& surface, const Silhouette& silhouette, const Paint& fill, const Paint& pen,
               const Coating& coating)
{
    const Layer colors{ShapePixels(silhouette.Whole(), surface.area)};
    if (!colors)
        return false;
    FillPixels(SurfaceOn(colors), colors.Area(), pen);
    CoatSilhouette(SurfaceOn(colors), silhouette, fill, pen, {coating.sampling, 0, coating.activity});
    FillShape(surface, silhouette.Whole(), LayerPaint(colors), coating);
    return true;
}

// Whether the inside of the element belongs to its mask, as opposed to its outline alone.
bool MaskIsFilled(const GE* ge, GEDrawMode mode)
{
    const bool painted = HasFill(ge->attr);
    switch (ge->type) {
    case GE_IMAGE:
    case GE_GROUP:
    case GE_TEXT: return true;
    case GE_BEZIER: return ge->data.bezier.closed && mode == DRAW_MASK_FILLED;
    case GE_POLY: return ge->data.poly.closed && painted;
    default: return painted;
    }
}

// Whether the shape, with the two pixels about it that its blend works on, touches the surface.
bool MeetsSurface(const Shape& shape, const Surface& surface)
{
    constexpr double kBlendMargin = 2;
    return Overlaps(PixelsOf(ShapeBox(shape).Grown(kBlendMargin)), surface.area);
}

} // namespace

bool DrawShape(DrawContext& context, const Surface& surface, const Figure& figure, const GEAttributes& style,
               GEDrawMode mode)
{
    const bool fast = mode == DRAW_FAST;
    // A blend clears its progress from the status bar when it ends, whether it had time to show any or not,
    // and even when it had nothing to cover. It does not begin where the element lies off the surface.
    const bool blends = !fast || style.transparency != 0;
    const auto ended = [blends] {
        if (blends)
            ClearStatusText(PANE_MESSAGE);
        return true;
    };
    if (!HasFill(style) && !HasOutline(style)) {
        if (blends && MeetsSurface({TraceFigure(context, figure)}, surface))
            ended();
        return true;
    }
    if (fast && FontCanDraw(figure, style) && DrawTextWithFont(context, surface, figure, style.brush.lbColor))
        return true;

    const auto failed = [fast](const char* call) {
        AuxDebugPrint("%s failed in %s\n", call, fast ? kLogFastDraw : kLogAliasDraw);
        return false;
    };
    if (figure.ge->type == GE_TEXT && !context.GlyphsOf(figure.ge))
        return !context.Stopped() && failed("GetGEPath");

    const Coating coating{SamplingOf(mode), style.transparency, fast ? "" : "Anti-Alias Blending"};
    const Silhouette silhouette = TraceSilhouette(context, figure, style, coating.sampling);
    if (!MeetsSurface(silhouette.Whole(), surface))
        return true;
    std::optional<Paint> fill = Paint{};
    if (!silhouette.fill.empty())
        fill =
            FillPaint(context, figure, style, mode, {fast ? 0 : kGradientMargin, fast, surface.deviceDepth});
    if (!fill)
        return failed("ScaleImage");

    const Paint pen = SolidPaint(style.pen.lopnColor);
    if (style.transparency != 0 && !silhouette.fill.empty() && !silhouette.outline.empty()) {
        if (!CoatAsOne(surface, silhouette, *fill, pen, coating))
            return failed("calloc");
    } else {
        CoatSilhouette(surface, silhouette, *fill, pen, coating);
    }
    return ended();
}

void DrawGEMask(DrawContext& context, const Surface& surface, const Figure& figure, GEDrawMode mode)
{
    GE* const ge = figure.ge;
    // A gradient or a picture is picked by a solid shape without its pen. Images and groups stand for their
    // frames, which have no fill of their own.
    GEAttributes& style = ge->attr;
    const Restore savedKind{style.fillKind};
    const Restore savedBrush{style.brush.lbStyle};
    const Restore savedPen{style.pen.lopnStyle};
    if (style.fillKind != FILL_PLAIN && ge->type != GE_IMAGE && ge->type != GE_GROUP) {
        style.fillKind = FILL_PLAIN;
        style.brush.lbStyle = BS_SOLID;
        style.pen.lopnStyle = PS_NULL;
    }
    // A line is nothing but its pen, so without one there is nothing to pick.
    if (ge->type == GE_LINE && style.pen.lopnStyle == PS_NULL)
        return;
    Contours path = TraceFigure(context, figure);
    const bool filled = MaskIsFilled(ge, mode);
    if (filled)
        CloseIntoPie(figure, path);

    // The pen counts even when it is invisible, so that a hollow or flat shape can still be picked.
    LOGPEN pen = ge->attr.pen;
    if (ge->type == GE_IMAGE || ge->type == GE_GROUP || (ge->type == GE_TEXT && IsPlainTextGE(ge)))
        pen.lopnWidth = {};
    const Contours outline = TracePen(figure, path, pen, Sampling::Center);
    if (!filled)
        path.clear();
    FillShape(surface, {path, FillModeOf(ge), outline}, SolidPaint(kWhite), {});
}
