// The Print Queue dialog. Its list of pending jobs lasts until the program ends or they are started.
#pragma once

#include "common/win32.h"

// When the user starts the jobs, this returns only after the queue has been worked off.
void ShowPrintQueue(HWND owner);
