// The Cut, Copy and Paste commands of a scene.
#pragma once

#include "common/win32.h"

// Whether the clipboard holds elements, text or a bitmap.
bool CanPaste();

// True when the selection is on the clipboard.
bool EditCopy(HDC dc);

// Copies the selection, then sends the frame the Delete command.
bool EditCut(HDC dc);

// Elements go on top of the scene; text starts the tool that places it; a bitmap is saved under a
// name the user chooses and handed to the image builder. True when one of these happened.
bool EditPaste(HDC dc);
