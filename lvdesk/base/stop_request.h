// Lets the user stop a long operation with Escape or the right mouse button.
#pragma once

#include "common/win32.h"

// Asks "Do you want to stop <operation>?" if the user has pressed either; true for Yes. A poll costs
// tens of microseconds, so tight loops call it through a Pacer.
bool CheckStopRequest(const char* operation);

extern "C" INT_PTR CALLBACK StopProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
