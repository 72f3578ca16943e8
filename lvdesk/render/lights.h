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

// One for each active light of the scene, in the order of the lights. A context that stands for no scene
// (null) has one default light.
std::vector<CastShadow> CastShadows(const SceneHeader* scene, const GEAttributes& style);
