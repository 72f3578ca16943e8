// The pixels that the renderer draws on, and the ways of colouring a shape on them.
//
// A surface is a window on a picture that may be far larger: a strip, an update rectangle, the probe of a hit
// test. Everything is computed in the coordinates of that whole picture, and the window only decides which
// pixels are kept.
#pragma once

#include "lvdesk/render/raster/blend.h"
#include "lvdesk/render/raster/grid_of.h"
#include "lvdesk/render/raster/scanner.h"

#include <functional>
#include <string_view>

// Owns nothing.
struct Surface {
    RECT area{};             // device pixels; right and bottom lie outside
    Pixel* topRow = nullptr; // its first pixel
    std::ptrdiff_t stride = 0;
    Affine toDevice;      // from logical units
    HDC fontDC = nullptr; // lets fonts draw on the same pixels, with the area's corner at (0, 0); may be null
    int deviceDepth = 0;  // bits per pixel of the device that will show them; 0 for a file

    std::span<Pixel> Span(int x, int y, int length) const
    {
        return {topRow + (y - area.top) * stride + (x - area.left), static_cast<size_t>(length)};
    }
    std::span<Pixel> Row(int y) const { return Span(area.left, y, Width(area)); }
};

using Layer = GridOf<Pixel>;

Surface SurfaceOn(const Layer& layer, const Affine& toDevice = {});

// A colour for every pixel of the picture.
struct Paint {
    Pixel color = 0;
    // When set, it overrules `color`: it fills a stretch of a row that begins at the given pixel.
    std::function<void(POINT, std::span<Pixel>)> shade{};

    void Fill(POINT start, std::span<Pixel> out) const;
};

Paint SolidPaint(COLORREF color);
// Good for the layer's own area, for as long as the layer lives.
Paint LayerPaint(const Layer& layer);

// How a shape is laid on a surface.
struct Coating {
    Sampling sampling = Sampling::Center;
    int transparency = 0;        // 0 to 100
    std::string_view activity{}; // for the status bar

    int Alpha(int coverage) const
    {
        return sampling == Sampling::Center ? FastAlphaOf(coverage, transparency)
                                            : AlphaOf(coverage, transparency);
    }
};

void FillShape(const Surface& surface, const Shape& shape, const Paint& paint, const Coating& coating);

// Covers the part of the surface that lies in `pixels`.
void FillPixels(const Surface& surface, const RECT& pixels, const Paint& paint,
                std::string_view activity = {});
