// Placing a pasted text, and changing the words of an existing one.
#pragma once

#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/element.h"

// Lets the user place a finished text (CenterTextGE) with a click, and sets TOOL_PASTE_TEXT. `grip` is the
// point of the scene, as the text lies now, that comes to lie under the cursor.
void BeginPasteTextGE(HDC dc, OwnedGE text, POINT grip);

// Takes every mouse and cancel event while the mode is TOOL_PASTE_TEXT. A cancel always ends the mode.
void PasteTextGE(HDC dc, const ToolEvent& event);

enum class TextEditResult { Unchanged, Changed, Emptied };

// Runs the Text Edit dialog and applies its result in one undo step. Emptied leaves the element as it was,
// for the caller to delete; Unchanged, also after a failure, leaves the undo history alone too.
TextEditResult EditTextGE(HDC dc, GE* ge);
