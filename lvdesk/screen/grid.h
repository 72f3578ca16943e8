// A scene's grid: the dots on the page and the snapping of tool positions. Lengths are logical units.
#pragma once

#include "common/win32.h"

bool GetShowGrid(HDC dc);
void SetShowGrid(HDC dc, bool show);
bool GetSnapToGrid(HDC dc);
void SetSnapToGrid(HDC dc, bool snap);
POINT GetGridOrigin(HDC dc);
void SetGridOrigin(HDC dc, POINT origin);
SIZE GetGridSpacing(HDC dc);
void SetGridSpacing(HDC dc, SIZE spacing);

// The nearest grid point, a tie going to the lower line; the point itself while snapping is off.
[[nodiscard]] POINT SnapToGrid(HDC dc, POINT point);

// Inverts the dots of the visible rectangle, so a second call erases them. Does nothing while the
// grid is hidden or the window minimised.
void DrawGrid(HDC dc);
