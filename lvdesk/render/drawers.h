// The drawers behind DrawGE, on a surface. `style` is the element's own or that of a shadow, and `mode` is
// DRAW_FAST or DRAW_ANTIALIASED where nothing else is said. False means a failure, which is logged.
#pragma once

#include "lvdesk/render/element_paint.h"

// Any element in any mode but DRAW_OUTLINE, and its shadows.
bool DrawElement(DrawContext& context, const Surface& surface, GE* ge, GEDrawMode mode);
bool DrawElementShadows(DrawContext& context, const Surface& surface, GE* ge, GEDrawMode mode);

// The pixels that those two may touch, by the element's stored bounds.
Box ElementReach(const GE* ge, const Affine& logicalToDevice);

// Fill and outline. An Image is drawn as its rectangle.
bool DrawShape(DrawContext& context, const Surface& surface, const Figure& figure, const GEAttributes& style,
               GEDrawMode mode);

// The picture of an Image element with its frame and its blend channel.
bool DrawImageGE(DrawContext& context, const Surface& surface, const Figure& figure, int transparency,
                 GEDrawMode mode);

// The white silhouette of DRAW_MASK_FILLED and DRAW_MASK_OPEN.
void DrawGEMask(DrawContext& context, const Surface& surface, const Figure& figure, GEDrawMode mode);

// Draws a plain text with its font, which is more legible on the screen than bare outlines. False, with
// nothing drawn, when the font cannot do it here.
bool DrawTextWithFont(DrawContext& context, const Surface& surface, const Figure& figure, COLORREF color);

// The pixels by which a soft shadow spreads beyond its element.
constexpr int ShadowMargin(const GEAttributes& style)
{
    return style.shadowBlur + 2;
}

// A shadow that is blurred, or mixed with the element's own colours. `style` has the shadow's colour and
// transparency.
bool DrawShadow(DrawContext& context, const Surface& surface, const Figure& figure, const GEAttributes& style,
                GEDrawMode mode);
