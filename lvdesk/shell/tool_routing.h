// Hands a scene window's events to the tool that the tool mode selects.
#pragma once

#include "lvdesk/base/tool_mode.h"

// The view must be mapped. A right double click arrives as a press.
void RouteToolEvent(HDC dc, const ToolEvent& event);

// Ends whatever tool is running in the active document.
void CancelToolMode();
