// Carries out the commands of menus, accelerators and bars.
#pragma once

#include "common/win32.h"

// Cancels the running tool, but for the clipboard and window commands, and runs the command on the active
// document, unless it does not apply there. False for an id that is none of the program's commands.
bool DoMenuCommand(UINT id);
