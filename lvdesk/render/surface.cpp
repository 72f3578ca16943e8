/*
 * Colours shapes and rectangles on a surface row by row. For a shape, the scanner yields runs of
 * equal coverage, the coating turns each coverage into an alpha, and the paint supplies the
 * colours. Rectangles need no scanner: they are clipped and filled outright.
 */
#include "lvdesk/render/surface.h"

#include "lvdesk/render/progress.h"

namespace {

void CoatSolid(const Surface& surface, int y, std::span<const CoverageRun> runs, Pixel color,
               const Coating& coating)
{
    for (const CoverageRun& run : runs) {
        const std::span<Pixel> target = surface.Span(run.x, y, run.length);
        if (run.length == 1)
            target[0] = Blend(target[0], color, coating.Alpha(run.coverage));
        else
            BlendColor(target, color, coating.Alpha(run.coverage));
    }
}

void CoatShaded(const Surface& surface, int y, std::span<const CoverageRun> runs, const Paint& paint,
                const Coating& coating, std::span<Pixel> colors)
{
    for (const CoverageRun& run : runs) {
        const std::span<Pixel> target = surface.Span(run.x, y, run.length);
        const int alpha = coating.Alpha(run.coverage);
        // A shade overwrites what it is given. Only an opaque run may therefore be shaded in
        // place; any other goes to the scratch row first, because the blend still needs the old
        // pixels.
        paint.shade({run.x, y}, alpha == kOpaque ? target : colors.first(run.length));
        if (alpha != kOpaque)
            BlendPixels(target, colors.data(), alpha);
    }
}

} // namespace

Surface SurfaceOn(const Layer& layer, const Affine& toDevice)
{
    // Points into the layer's own pixels, so the surface is good only while the layer lives.
    return {layer.Area(), layer.All().data(), Width(layer.Area()), toDevice};
}

void Paint::Fill(POINT start, std::span<Pixel> out) const
{
    if (shade)
        shade(start, out);
    else
        BlendColor(out, color, kOpaque);
}

Paint SolidPaint(COLORREF color)
{
    return {SwapRedAndBlue(color)};
}

Paint LayerPaint(const Layer& layer)
{
    return {.shade = [&layer](POINT start, std::span<Pixel> out) {
        std::copy_n(layer.At(start.x, start.y), out.size(), out.begin());
    }};
}

void FillShape(const Surface& surface, const Shape& shape, const Paint& paint, const Coating& coating)
{
    Scanner scanner{shape, surface.area, coating.sampling};
    // One row as wide as the scanned area, which is the longest that a run can be.
    std::vector<Pixel> colors(paint.shade ? Width(scanner.Area()) : 0);
    while (scanner.NextRow()) {
        ShowRowProgress(coating.activity, scanner.Row(), scanner.Area());
        if (paint.shade)
            CoatShaded(surface, scanner.Row(), scanner.Runs(), paint, coating, colors);
        else
            CoatSolid(surface, scanner.Row(), scanner.Runs(), paint.color, coating);
    }
}

void FillPixels(const Surface& surface, const RECT& pixels, const Paint& paint, std::string_view activity)
{
    // Span does not check its range, so the clipping has to happen here.
    const RECT area = Intersection(pixels, surface.area);
    for (int y = area.top; y < area.bottom; ++y) {
        ShowRowProgress(activity, y, area);
        paint.Fill({area.left, y}, surface.Span(area.left, y, Width(area)));
    }
}
