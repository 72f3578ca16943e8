/*
 * Works out picture sizes from a page's aspect, a resolution or the room on a device. Quotients
 * lose their fraction, except in MulDiv, which rounds, and a side that is computed from another
 * comes out as at least one pixel.
 */
#include "lvdesk/print/output_size.h"

#include "common/numeric.h"

#include <algorithm>

namespace {

constexpr int kMostDpi = 32000;

// The whole pixels of a scaled side; a picture has at least one.
LONG Scaled(int64_t side, int64_t numerator, int64_t denominator)
{
    return std::max(Saturate(side * numerator / denominator), 1);
}

} // namespace

PictureLimits PictureLimitsOf(SIZE page)
{
    const bool wide = page.cx > page.cy;
    const SIZE least = (wide ? SizeForHeight : SizeForWidth)(page, kLeastPictureSide);
    const SIZE most = (wide ? SizeForWidth : SizeForHeight)(page, kMostPictureSide);
    const int dpi = Scaled(kMostPictureSide, kFileUnitsPerInch, std::max(page.cx, page.cy));
    // A page of 200 to 1 gets 8000 x 40 as least and 4096 x 20 as most; taking the smaller sides
    // makes both 4096 x 20, so that least does not exceed most.
    return {{std::min(least.cx, most.cx), std::min(least.cy, most.cy)},
            most,
            std::clamp(dpi, kLeastDpi, kMostDpi)};
}

SIZE SizeForWidth(SIZE page, int width)
{
    return {width, std::max(MulDiv(width, page.cy, page.cx), 1)};
}

SIZE SizeForHeight(SIZE page, int height)
{
    return {std::max(MulDiv(height, page.cx, page.cy), 1), height};
}

SIZE GetOutputBitmapSize(SIZE page, PageUnit units, int dpi)
{
    if (units == UNIT_PIXELS)
        return {Scaled(page.cx, 1, kFileUnitsPerPixel), Scaled(page.cy, 1, kFileUnitsPerPixel)};
    return {Scaled(page.cx, dpi, kFileUnitsPerInch), Scaled(page.cy, dpi, kFileUnitsPerInch)};
}

SIZE PageOfPixels(SIZE pixels)
{
    return {pixels.cx * kFileUnitsPerPixel, pixels.cy * kFileUnitsPerPixel};
}

SIZE FitInto(SIZE room, SIZE aspect, double percent)
{
    const LONG width = Truncate(room.cx * percent / 100);
    const LONG height = Truncate(room.cy * percent / 100);
    if (width < 1 || height < 1)
        return {};
    // Here the height of the room decides: a square in 100 x 50 gets 50 x 50, while an aspect of 4
    // to 1 goes on to the width and gets 100 x 25.
    if (int64_t{height} * aspect.cx < int64_t{width} * aspect.cy)
        return {Scaled(height, aspect.cx, aspect.cy), height};
    return {width, Scaled(width, aspect.cy, aspect.cx)};
}
