// The Layout Tools dialog: a scene's grid and alignment guides.
#pragma once

#include "common/win32.h"

// True when they have changed; the scene is then marked modified, and the caller repaints.
bool EditLayoutTools(HDC dc);
