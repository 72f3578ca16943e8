// Scene backgrounds, and the gradient painters behind them. Rectangles are logical, all edges included.
#pragma once

#include "lvdesk/render/gradient.h"

class DrawContext;
struct Surface;

// Lay a gradient over `frame` and paint the part of it that lies in `area`. A linear gradient starts
// with the first colour; rings have it at their centre. False without two colours and a cycle.
bool PaintGradLinear(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                     PaintQuality quality);
bool PaintGradRing(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                   PaintQuality quality);

// Covers the surface with the background of the context's scene, laid over `page`.
bool DrawBackground(DrawContext& context, const Surface& surface, const RECT& page, PaintQuality quality);
