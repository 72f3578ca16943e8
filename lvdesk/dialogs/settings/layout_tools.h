// The Layout Tools dialog: a scene's grid and alignment guides.
#pragma once

#include "common/win32.h"

// True when they have changed, and the scene is then marked modified; true also when a number was typed, even
// if it was put back. The caller repaints on true.
bool EditLayoutTools(HDC dc);
