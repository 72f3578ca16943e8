// Zooming and scrolling a scene's view. Factor 1 shows the whole page, factor n an n-th of its width.
#pragma once

#include "common/win32.h"

struct ToolEvent;

constexpr int kMaxZoom = 8;

// 1 for a context without a scene.
int GetZoomFactor(HDC dc);

void ZoomOut(HDC dc);
void ZoomPage(HDC dc);
void PreviousZoom(HDC dc);

// The zoom-box tool: each click makes the box the view, until the right button or the highest factor ends it.
void ZoomInMachine(HDC dc, const ToolEvent& event);

// Carries out the request (SB_LINEUP and its like) of the scroll bar SB_HORZ or SB_VERT.
void ScrollView(HDC dc, int bar, int request, int thumbPosition);

// Puts the factor into the status bar.
void ShowZoomFactor(HDC dc);

// After a change of the visible rectangle or the page: maps the view, and brings the scroll bars, the
// elements' rectangles, the status bar, the menus and the window's picture in line with it.
void ShowChangedView(HDC dc);
