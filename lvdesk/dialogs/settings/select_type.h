// The Select by Type dialog.
#pragma once

#include "common/win32.h"

// Changes the selection as the user confirms.
void ShowSelectTypeDialog(HDC dc);
