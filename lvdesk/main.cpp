/*
 * Passes the initial show command to RunProgram and answers 0 once that returns.
 */
#include "common/win32.h"
#include "lvdesk/shell/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int showCommand)
{
    RunProgram(showCommand);
    return 0;
}
