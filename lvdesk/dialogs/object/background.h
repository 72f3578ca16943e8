// The Background dialog.
#pragma once

#include "common/win32.h"

// True when the scene's background has changed; the scene is then marked modified, and the caller repaints.
bool EditBackground(HDC dc);
