// Drawing one element, or its shadows, on a device context.
#pragma once

#include "common/win32.h"

struct GE;

enum GEDrawMode : int {
    DRAW_FAST = 1,        // while editing: hard edges, thumbnails for pictures
    DRAW_ANTIALIASED = 2, // final quality
    DRAW_OUTLINE = 3,     // a grey XOR outline, which a second call erases
    DRAW_MASK_FILLED = 4, // a white silhouette
    DRAW_MASK_OPEN = 5,   // the same, with beziers only stroked
};

// `dc` must be registered with the graphics layer, keep the identity world transform (an element brings
// its own), and may have any mapping and clipping; it need not belong to a scene. Gradients span the
// element's `bounds`, so those must be up to date. A group shows only as a rectangle, in outline and mask
// modes. True also when there was nothing to draw.
bool DrawGE(HDC dc, GE* ge, GEDrawMode mode);

// Draws the element's shadow for every active light, whatever its shadow style, and not the element.
// A context without a scene has one light: the active scene's first, or one at 225 degrees.
bool DrawLightShadows(HDC dc, GE* ge, GEDrawMode mode);

// Whether a text is free of scale, shear, flips, transparency and outline, so that its font can draw it.
bool IsPlainTextGE(const GE* ge);
