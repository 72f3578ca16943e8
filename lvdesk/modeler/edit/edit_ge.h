// Editing a selected element with the mouse: the zone of its mark rectangle that is pressed chooses the tool.
#pragma once

#include "lvdesk/base/tool_mode.h"

struct GE;

// Makes a selected element the one under edit, enters the editing tool mode and handles the first event,
// normally a mouse move.
void BeginEditGE(HDC dc, GE* ge, const ToolEvent& event);

// Takes every event while that mode lasts. The mode ends, and the element is forgotten, when the cursor
// leaves the element, when it is deleted or deselected, and at any cancel event, whatever tool is running.
void EditGE(HDC dc, const ToolEvent& event);
