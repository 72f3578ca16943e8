// Moving the selection in the drawing order. Each move is an undo step of its own.
#pragma once

#include "lvdesk/base/tool_mode.h"

void PullSelectionToFront(HDC dc);
void PushSelectionToBack(HDC dc);

// The tools of TOOL_PUSH and TOOL_PULL. TOOL_EVENT_START and every left click move each selected element past
// the nearest one that overlaps it; the right button or a cancel event ends them.
void PushMachine(HDC dc, const ToolEvent& event);
void PullMachine(HDC dc, const ToolEvent& event);
