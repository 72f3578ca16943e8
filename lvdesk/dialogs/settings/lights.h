// The Lights dialog.
#pragma once

#include "common/win32.h"

// True when the scene's lights have changed. The scene is then updated and marked modified, and the caller
// repaints.
bool EditLights(HDC dc);
