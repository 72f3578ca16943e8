// Selecting with a dragged rectangle, and stepping the selection through the drawing order.
// A call while the tool mode is another one starts the tool.
#pragma once

#include "lvdesk/base/tool_mode.h"

// Selects what lies wholly inside the band; with Shift, what touches it. With Alt it deselects instead.
void MarqueeSelectGE(HDC dc, const ToolEvent& event);

// At the start and at every press, replaces the last selected element by the next one below it that is in
// view.
void SelectNextGE(HDC dc, const ToolEvent& event);
