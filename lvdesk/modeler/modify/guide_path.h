// The paths that Align, Space and Morph follow, and the tools that change them. Such a path is an open or
// closed bezier in no list, whose transform is nothing but its position.
#pragma once

#include "lvdesk/base/tool_mode.h"
#include "lvdesk/dialogs/modify/reference.h"
#include "lvdesk/scene/element.h"

// Both replace the path, and leave it as it was when memory runs out.
// An S across the page.
bool ResetAlignPath(HDC dc, OwnedGE& path);
// A straight line between the reference points of two elements, with a node halfway.
bool ResetSpacePath(HDC dc, OwnedGE& path, GE* first, GE* last, Reference reference);

// Starts TOOL_SPACE_PATH, TOOL_MORPH_PATH or TOOL_ALIGN_PATH, which edit the path's nodes, or TOOL_PICK_PATH,
// which replaces it by the outline of a bezier that the user clicks. Unless the tool is cancelled, it sends
// `command` to the frame when it ends. The path must outlive it.
void BeginPathTool(HDC dc, ToolMode mode, OwnedGE& path, int command);

// Take the events while those modes last.
void EditPathGE(HDC dc, const ToolEvent& event);
void GetPathGE(HDC dc, const ToolEvent& event);
