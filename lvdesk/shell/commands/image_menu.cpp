/*
 * Runs the image plugin that a command id selects and repaints the window when the run returns
 * true.
 */
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/plugins.h"

namespace {

void RunPlugin(const Command& command)
{
    // CMD_PLUGIN_FIRST gives index 0.
    if (RunImagePlugin(command.dc, command.id - CMD_PLUGIN_FIRST))
        command.Repaint();
}

constexpr CommandRow kRows[] = {
    {CMD_PLUGIN_FIRST, CMD_PLUGIN_LAST, RunPlugin},
};

} // namespace

const CommandTable kImageCommands{kRows};
