// The tool of the Render Window command: drag a rectangle and see it at final quality.
#pragma once

#include "common/win32.h"

struct ToolEvent;

// How a render that failed ends: Render and Render Selected repaint the window and stay silent, while the
// Render Window tool leaves what was drawn and beeps as after any other render.
enum class RenderFailure { Repaint, KeepAndBeep };

// What all three Render commands do with their area: deselects, renders at final quality, and beeps when
// it is done.
void RenderOnScreen(HDC dc, const RECT& area, RenderFailure failure = RenderFailure::Repaint);

// Starts with the first event that it receives in its tool mode.
void PickRenderAreaTool(HDC dc, const ToolEvent& event);
