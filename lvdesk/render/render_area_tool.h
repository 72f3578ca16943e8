// The tool of the Render Window command: drag a rectangle and see it at final quality.
#pragma once

#include "common/win32.h"

struct ToolEvent;

// What all three Render commands do with their area: deselects, renders at final quality, and beeps.
void RenderOnScreen(HDC dc, const RECT& area);

// Starts with the first event that it receives in its tool mode.
void PickRenderAreaTool(HDC dc, const ToolEvent& event);
