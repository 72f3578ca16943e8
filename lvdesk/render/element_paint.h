// The colours of an element's fill, for the whole plane around it.
#pragma once

#include "lvdesk/render/draw.h"
#include "lvdesk/render/figure.h"

#include <optional>

// The pixels by which a final gradient reaches beyond its element.
constexpr double kGradientMargin = 2;

struct GradientLayout {
    double margin;   // pixels around the element
    bool ringsTurn;  // with the element; otherwise they stay circles on the page
    int deviceDepth; // bits per pixel of the device that shows the element, as in Surface
};

// The fill of `style` over the figure. Nothing when its picture cannot be read.
std::optional<Paint> FillPaint(DrawContext& context, const Figure& figure, const GEAttributes& style,
                               GEDrawMode mode, const GradientLayout& layout);

// The picture of an Image element: its thumbnail when fast, else the file. Like a picture fill, it is good
// until the next picture is asked for.
std::optional<Paint> ImagePaint(DrawContext& context, const Figure& figure, GEDrawMode mode);

constexpr Sampling SamplingOf(GEDrawMode mode)
{
    return mode == DRAW_ANTIALIASED ? Sampling::EightByEight : Sampling::Center;
}
