// Lets the user stop a long operation with Escape or the right mouse button.
#pragma once

#include "common/guards.h"
#include "common/win32.h"

// Asks "Do you want to stop <operation>?" if the user has pressed either; true for Yes. A poll costs
// tens of microseconds, so tight loops call it through a Pacer.
bool CheckStopRequest(const char* operation);

// Marks a look at the queue for a Stop in the middle of work, for as long as it lives. Whatever another
// program sends comes in then, and must not close a document or the program under the work.
class [[nodiscard]] LookForStop : Pinned {
public:
    LookForStop();
    ~LookForStop();
};
bool IsLookingForStop();

extern "C" INT_PTR CALLBACK StopProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
