// The Print Status dialog: the entries of the print queue and what became of them.
#pragma once

#include "common/win32.h"

void ShowPrintStatus(HWND owner);
