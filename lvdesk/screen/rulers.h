// The rulers along the top and left of a scene view, and the markers on them that follow the cursor.
#pragma once

#include "common/win32.h"

struct SceneHeader;

// Whether the scene shows rulers is one of its settings.
bool GetRulers(const SceneHeader& scene);
void SetRulers(SceneHeader& scene, bool show);

// Draws both rulers with their markers, and ends any suspension. Does nothing while rulers are off.
void DrawRulers(HDC dc);

// Shows a position (logical units) in the left status pane and moves the markers to it.
void TrackCursorPosition(HDC dc, POINT position);

// The markers stand still while suspended. Suspensions nest.
void SuspendRulerMarkers(HDC dc);
void ResumeRulerMarkers(HDC dc);

// Zoom Out, Zoom Page and Previous Zoom do nothing while zooming is disabled.
void EnableViewZoom(HDC dc);
void DisableViewZoom(HDC dc);
