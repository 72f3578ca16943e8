// Showing a scene in its window: the quick repaint and the final render. Rectangles are logical, all
// edges included, and the view must be mapped (SetViewMapping).
#pragma once

#include "common/win32.h"

// Repaints at fast quality, then removes the clip region and draws the rulers and the grid. An inactive
// window may get only its background. False when an element could not be drawn.
bool RedrawSceneRect(HDC dc, const RECT& update);

// Fills the client area around the visible part of the page with grey.
void PaintPageSurround(HDC dc);

// Renders at final quality into the window, and leaves it without a clip region. When the user stops
// the render, the window is invalidated and the result is still true.
bool RenderAreaToWindow(HWND window, HDC dc, const RECT& area);

// Renders at final quality into any registered context that stands for a scene. True when done, or
// stopped by the user.
bool RenderSceneArea(HDC dc, const RECT& area);

// Has the scene's window repaint a logical rectangle and a margin of pixels around it, without erasing.
// Does nothing for an empty rectangle or a scene without a window.
void InvalidateSceneRect(HDC dc, const RECT& logical, int marginPixels = 2);
