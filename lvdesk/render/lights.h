// The lights that cast an element's shadows.
#pragma once

#include "lvdesk/render/raster/affine.h"
#include "lvdesk/scene/settings.h"

#include <vector>

// One shadow of an element.
struct CastShadow {
    Vec offset; // logical units
    COLORREF color;
    int transparency;
};

// One for each active light of the scene that `dc` stands for, in the order of the lights.
std::vector<CastShadow> CastShadows(HDC dc, const GEAttributes& style);
