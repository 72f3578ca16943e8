// How many pixels the picture of a page gets. Pages are in file units. Arithmetic only.
#pragma once

#include "lvdesk/scene/units.h"

// What the user may choose for the sides of a picture.
constexpr int kLeastPictureSide = 40;
constexpr int kMostPictureSide = 4096;

constexpr int kLeastDpi = 10;

// The bounds that keep the page's aspect with both sides in range. Where a page is too oblong for that, the
// longer side decides.
struct PictureLimits {
    SIZE least, most;
    int mostDpi;
};

PictureLimits PictureLimitsOf(SIZE page);

// The size with the page's aspect that has this width or height.
SIZE SizeForWidth(SIZE page, int width);
SIZE SizeForHeight(SIZE page, int height);

// A page in pixels has its own size; any other follows from the resolution.
SIZE GetOutputBitmapSize(SIZE page, PageUnit units, int dpi);

// The page that is exactly this many pixels.
SIZE PageOfPixels(SIZE pixels);

// The largest size of that aspect within `percent` of the room. Empty when there is no room.
SIZE FitInto(SIZE room, SIZE aspect, double percent = 100);
