// The help lines of menu items and bar buttons.
#pragma once

#include "common/win32.h"

// Puts the command's line into the middle status pane, or a blank for an id that has none.
void ShowMenuHelp(UINT command);
