#include "lvdesk/base/tool_mode.h"

namespace {

struct {
    ToolMode mode = TOOL_IDLE;
    int phase = TOOL_STARTING;
} gRunningTool;

int gHolds = 0;

} // namespace

ToolMode GetToolMode()
{
    return gRunningTool.mode;
}

void SetToolMode(ToolMode mode)
{
    gRunningTool = {mode, TOOL_STARTING};
}

int GetToolPhase()
{
    return gRunningTool.phase;
}

void SetToolPhase(int phase)
{
    gRunningTool.phase = phase;
}

ToolHold::ToolHold()
{
    ++gHolds;
}

ToolHold::~ToolHold()
{
    --gHolds;
}

bool IsToolHeld()
{
    return gHolds > 0;
}
