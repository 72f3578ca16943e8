// The tool of the Render Window command: drag a rectangle and see it at final quality.
#pragma once

#include "common/win32.h"

struct ToolEvent;

// Starts with the first event that it receives in its tool mode.
void PickRenderAreaTool(HDC dc, const ToolEvent& event);
