// The six tools that change an element by dragging. They draw only XOR feedback until the drag ends. A
// release makes one undo step; the right button or a cancel leaves the scene, its history and the screen as
// they were.
#pragma once

#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/element.h"

enum class DragKind {
    Move,
    Stretch,
    Shear,
    Rotate,
    Copy, // follows the cursor without a button held, and leaves a copy at every press until it is cancelled
    TransformCenter,
};

// Starts at the press. Nothing starts when the user refuses to go on without undo.
void BeginDrag(HDC dc, GE* ge, DragKind kind, const ToolEvent& press);
bool IsDragging();
// Takes every event while IsDragging.
void DragGE(const ToolEvent& event);

// Mirrors the element in one undo step; `flip` is GEF_FLIPH, GEF_FLIPV or both.
void FlipGE(HDC dc, GE* ge, GEFlags flip);

// Where the element is stretched and turned about.
POINT TransformCenterOf(const GE* ge);
