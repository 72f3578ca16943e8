#include "lvdesk/base/tool_mode.h"

namespace {

ToolMode progState = TOOL_IDLE;

} // namespace

ToolMode GetToolMode()
{
    return progState;
}

void SetToolMode(ToolMode mode)
{
    progState = mode;
}
