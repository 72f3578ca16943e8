// A scene's grid: the dots on the page and the snapping of tool positions. Lengths are logical units.
#pragma once

#include "common/win32.h"

struct SceneHeader;

// The grid is a scene's setting, so these read and write the settings record (SceneOf) alone.
bool GetShowGrid(const SceneHeader& scene);
void SetShowGrid(SceneHeader& scene, bool show);
bool GetSnapToGrid(const SceneHeader& scene);
void SetSnapToGrid(SceneHeader& scene, bool snap);
POINT GetGridOrigin(const SceneHeader& scene);
void SetGridOrigin(SceneHeader& scene, POINT origin);
SIZE GetGridSpacing(const SceneHeader& scene);
void SetGridSpacing(SceneHeader& scene, SIZE spacing);

// The nearest grid point, a tie going to the lower line; the point itself while snapping is off.
[[nodiscard]] POINT SnapToGrid(const SceneHeader& scene, POINT point);

// Inverts the dots of the visible rectangle, so a second call erases them. Does nothing while the
// grid is hidden or the window minimised.
void DrawGrid(HDC dc);
