#include "common/owner.h"
#include "common/win32.h"
#include "lvdesk/shell/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int showCommand)
{
    RunProgram(showCommand);
    return 0;
}

#ifdef LUMIVANE_CHECKED
// For the tests that look for leaks in the running program.
extern "C" __declspec(dllexport) int CountOwnedHandles()
{
    return gOwnedHandleCount;
}
#endif
