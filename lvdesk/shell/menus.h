// Keeps the menus and the bars' buttons in line with the active document.
#pragma once

#include "common/win32.h"

// Grays, checks and labels every item, and sets the buttons.
void UpdateMenus();
// Also answers every NoteCommandsChanged made so far.
void UpdateBarButtons();
// UpdateBarButtons when a change has been noted since.
void UpdateNotedBarButtons();

// The popup of the menu bar that holds the command. Positions are no use: a maximised document window puts
// its own menu in front.
HMENU MenuContaining(UINT command);
