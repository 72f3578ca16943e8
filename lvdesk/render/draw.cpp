/*
 * Draws a single element or its shadows, either on a surface that the caller supplies or on a
 * device context by way of an offscreen copy. DrawGE and DrawLightShadows work out the pixels
 * affected, open the offscreen and hand its surface to DrawElement or DrawElementShadows, which
 * place the element and pass it to the drawer for its type and mode. Outlines and pivot markers
 * skip the offscreen and go straight to the device. Running out of memory while shapes are drawn
 * is reported as false.
 */
#include "lvdesk/render/draw.h"

#include "lvdesk/base/debug_log.h"
#include "lvdesk/render/drawers.h"
#include "lvdesk/render/lights.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/render/xor_feedback.h"
#include "lvdesk/scene/registry.h"

#include <new>

namespace {

constexpr COLORREF kOutlineGrey = 0xAAAAAA;
// Covers the rounding of stored bounds, and a pen that is widened to a pixel.
constexpr double kEdgePixels = 2;

// Flattened shapes are held in standard containers, which report a lack of memory by throwing.
template <class Draw>
bool DrawGuarded(Draw draw)
{
    try {
        return draw();
    } catch (const std::bad_alloc&) {
        AuxDebugPrint("calloc failed in DrawGE\n");
        return false;
    }
}

bool DrawFigure(DrawContext& context, const Surface& surface, const Figure& figure, GEDrawMode mode)
{
    GE* const ge = figure.ge;
    // Masks come before the group test because a group does have a mask, while in other modes it
    // draws nothing and still succeeds. For other elements DRAW_OUTLINE ends as false here, since
    // DrawGE handles it earlier.
    if (mode == DRAW_MASK_FILLED || mode == DRAW_MASK_OPEN) {
        DrawGEMask(context, surface, figure, mode);
        return true;
    }
    if (ge->type == GE_GROUP)
        return true;
    if (mode != DRAW_FAST && mode != DRAW_ANTIALIASED)
        return false;
    if (ge->type == GE_IMAGE)
        return DrawImageGE(context, surface, figure, ge->attr.transparency, mode);

    // Final drawing never leaves a gradient or a picture hollow, and previews agree with it from then on.
    if (mode == DRAW_ANTIALIASED && ge->attr.fillKind != FILL_PLAIN)
        ge->attr.brush.lbStyle = BS_SOLID;
    return DrawShape(context, surface, figure, ge->attr, mode);
}

bool DrawCastShadow(DrawContext& context, const Surface& surface, GE* ge, const CastShadow& shadow,
                    GEDrawMode mode)
{
    // The offset is applied in logical units, before the device mapping. The style below is a
    // copy, so the element itself keeps its attributes.
    const Figure figure = PlaceFigure(ge, Translation(shadow.offset).Then(surface.toDevice));
    GEAttributes style = ge->attr;
    style.transparency = shadow.transparency;
    style.shadowColor = shadow.color;
    const bool patterned = (style.fillKind != FILL_PLAIN && ge->type != GE_LINE) || ge->type == GE_IMAGE;
    if (patterned)
        style.brush.lbStyle = BS_SOLID;
    if (style.shadowBlur != 0 || style.shadowMix != 0)
        return DrawShadow(context, surface, figure, style, mode);

    if (patterned)
        style.pen.lopnStyle = PS_NULL;
    // Without blur or mix the shadow is just the shape again, in one flat colour.
    style.fillKind = FILL_PLAIN;
    style.pen.lopnColor = style.brush.lbColor = shadow.color;
    return DrawShape(context, surface, figure, style, mode);
}

Contours TraceOutline(HDC dc, const Figure& figure)
{
    const GE* const ge = figure.ge;
    if (ge->type == GE_TEXT)
        return {TraceBox(ToBox(ge->data.text.textBox), figure.toDevice)};
    DrawContext context{dc, CurrentPreviewLevel()};
    Contours path = TraceFigure(context, figure);
    if (HasFill(ge->attr) || ge->attr.fillKind != FILL_PLAIN)
        CloseIntoPie(figure, path);
    return path;
}

bool DrawGEOutline(HDC dc, GE* ge)
{
    const Affine toDevice = DeviceMapping(dc);
    // Contours are traced in device pixels, but the polyline goes through the mapping of `dc`, so
    // its points are taken back to logical units first.
    const Affine toLogical = toDevice.Inverse();
    const XorPen pen{dc, kOutlineGrey};
    std::vector<POINT> points;
    for (const Contour& contour : TraceOutline(dc, PlaceFigure(ge, toDevice))) {
        points.clear();
        for (const Vec point : contour.points)
            points.push_back({RoundHalfUp(toLogical(point).x), RoundHalfUp(toLogical(point).y)});
        // A polyline does not close itself, so a triangle is sent as four points.
        if (contour.closed && !points.empty())
            points.push_back(points.front());
        ZelPolyline(dc, points.data(), static_cast<int>(points.size()));
    }
    return true;
}

// Callers may have moved the element since its last update, so its stored bounds say nothing here.
RECT PixelsAround(DrawContext& context, const Figure& figure, Vec offset, double margin)
{
    const Contours path = TraceFigure(context, figure);
    const Contour center[] = {{{figure.toDevice.origin}}};
    const Box shape = ShapeBox({path, WINDING, center});
    const Vec scale = figure.logicalToDevice.Scale();
    // The full pen width is added on every side: a pen 4 units wide at 2 pixels per unit adds 8
    // pixels. The overhang and then margin + 2 pixels come on top.
    const Vec pen = scale * std::abs(static_cast<double>(figure.ge->attr.pen.lopnWidth.x));
    const Box box = shape.Grown(pen + scale * Overhang(figure.ge)).Grown(margin + kEdgePixels);
    return PixelsOf(Translation(figure.logicalToDevice.Step(offset))(box));
}

template <class Draw>
bool DrawOnDevice(HDC dc, const RECT& pixels, Draw draw)
{
    const Offscreen offscreen{dc, pixels, Offscreen::Start::AsDevice, "DrawGE"};
    if (!offscreen)
        return false;
    const ProgressTexts texts;
    const bool drawn = draw(offscreen.GetSurface());
    // Present runs first, so that what was drawn still shows when a part of it failed; the result
    // is false all the same.
    return offscreen.Present() && drawn;
}

} // namespace

bool DrawElement(DrawContext& context, const Surface& surface, GE* ge, GEDrawMode mode)
{
    return DrawGuarded([&] { return DrawFigure(context, surface, PlaceFigure(ge, surface.toDevice), mode); });
}

bool DrawElementShadows(DrawContext& context, const Surface& surface, GE* ge, GEDrawMode mode)
{
    return ge->type == GE_GROUP || DrawGuarded([&] {
               bool drawn = true;
               // `&=` lets the remaining lights cast their shadows after one has failed.
               for (const CastShadow& shadow : CastShadows(GetSceneHeader(context.DC()), ge->attr))
                   drawn &= DrawCastShadow(context, surface, ge, shadow, mode);
               return drawn;
           });
}

Box ElementReach(const GE* ge, const Affine& logicalToDevice)
{
    const int shadow = ge->attr.shadowStyle == SHADOW_NONE ? 0 : ShadowMargin(ge->attr);
    // Unlike PixelsAround, this relies on fullBounds being up to date. At 2 pixels per unit,
    // without overhang or shadow, each side gains 1 unit, or 2 pixels, and then 2 more.
    return logicalToDevice(ToBox(ge->fullBounds).Grown(Overhang(ge) + 1)).Grown(kEdgePixels + shadow);
}

bool DrawGE(HDC dc, GE* ge, GEDrawMode mode)
{
    // Tested before the mode, so a marker looks the same in all of them.
    if (ge->type == GE_MARKER) {
        XorPivotMarker(dc, ge->Position() + POINT{ge->pivotX, ge->pivotY});
        return true;
    }
    return DrawGuarded([&] {
        if (mode == DRAW_OUTLINE)
            return DrawGEOutline(dc, ge);
        DrawContext context{dc, mode == DRAW_ANTIALIASED ? kNoPreview : CurrentPreviewLevel()};
        return DrawOnDevice(dc, PixelsAround(context, PlaceFigure(ge, DeviceMapping(dc)), {}, 0),
                            [&](const Surface& surface) { return DrawElement(context, surface, ge, mode); });
    });
}

bool DrawLightShadows(HDC dc, GE* ge, GEDrawMode mode)
{
    return DrawGuarded([&] {
        DrawContext context{dc, mode == DRAW_ANTIALIASED ? kNoPreview : CurrentPreviewLevel()};
        const Figure figure = PlaceFigure(ge, DeviceMapping(dc));
        RECT pixels{};
        // One offscreen serves all lights, so it must cover the shadow of each.
        for (const CastShadow& shadow : CastShadows(GetSceneHeader(dc), ge->attr))
            pixels = Union(pixels, PixelsAround(context, figure, shadow.offset, 2 * ShadowMargin(ge->attr)));
        return DrawOnDevice(dc, pixels, [&](const Surface& surface) {
            return DrawElementShadows(context, surface, ge, mode);
        });
    });
}
