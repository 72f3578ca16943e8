// Making new elements with the mouse, one after another of the same type, until the user cancels.
#pragma once

#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/element.h"

#include <string>

// Starts building in a scene whose view is mapped, and sets TOOL_BUILDING. No other tool may be running. An
// Image whose default picture cannot be read asks for one first.
void BeginBuildGE(HDC dc, GEType type);

// Takes every mouse, timer, character and cancel event while the mode is TOOL_BUILDING. A cancel always ends
// the mode, and keeps a text that is being typed.
void BuildGE(HDC dc, const ToolEvent& event);

// Ends a text that is being typed as a click would, so that what was typed is kept, and goes on building.
// Nothing for any other build.
void FinishTypedText(HDC dc);

// Has the next Image that is built show the whole of this picture file instead of the scene's default one.
void SetPasteImageFile(const std::string& path);
