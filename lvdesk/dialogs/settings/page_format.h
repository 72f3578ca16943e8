// The Page Format dialog.
#pragma once

#include "common/win32.h"

// True when the user has confirmed a page. The scene then has it, with its elements scaled to fit, and is
// marked modified; the caller shows the changed view.
bool EditPageFormat(HDC dc);
