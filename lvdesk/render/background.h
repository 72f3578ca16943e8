// Scene backgrounds, and the gradient painters behind them. Rectangles are logical, all edges included.
#pragma once

#include "lvdesk/render/gradient.h"

class DrawContext;
struct Surface;

enum class PaintQuality { Fast = 1, Final = 2 };

// Lay a gradient over `frame` and paint the part of it that lies in `area`. A linear gradient starts
// with the first colour; rings have it at their centre. False without two colours and a cycle.
bool PaintGradLinear(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                     PaintQuality quality);
bool PaintGradRing(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient);

// Paints the part in `area` of the background of the scene that `dc` stands for, laid over `page`.
bool DrawBackground(HDC dc, const RECT& page, const RECT& area, PaintQuality quality);

// The same over a whole surface, for the context's scene.
bool PaintBackground(DrawContext& context, const Surface& surface, const RECT& page, PaintQuality quality);
