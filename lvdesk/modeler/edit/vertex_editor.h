// The editors of polygon vertices and bezier nodes. They work on a copy in page coordinates; the right button
// or a cancel event writes it back into the element, with the element's transform baked in.
//
// One is open at a time. A call while none is open opens it on `ge`, and later calls feed it events. Each
// answers whether the editor is still open, which it never is after a cancel. The editor confines and frees
// the cursor and sets its shape; the tool mode, and the shape afterwards, are the caller's.
#pragma once

#include "lvdesk/base/tool_mode.h"

struct GE;

enum class EditTarget {
    SceneElement, // a change is one undo step and modifies the scene
    LoosePath,    // an element outside the scene's list, such as the path that Space follows
};

bool EditPolygonGE(HDC dc, GE* ge, const ToolEvent& event);
bool EditBezierGE(HDC dc, GE* ge, const ToolEvent& event, EditTarget target);
