#include "lvdesk/shell/menu_help.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/status.h"

namespace {

// Consecutive commands have consecutive strings, unless they share one.
struct HelpRun {
    UINT first, last;
    UINT firstString;
    bool shared = false;
};

constexpr HelpRun kHelpRuns[] = {
    {CMD_NEW, CMD_PRINT_TO_DEVICE, 10},
    {CMD_PRINT_QUEUE, CMD_PRINT_QUEUE, 24},
    {CMD_PRINT_SETUP, CMD_PRINT_TO_FILE, 22},
    {CMD_PRINT_STATUS, CMD_EXIT, 25},
    {CMD_UNDO, CMD_DELETE, 27},
    {CMD_BUILD_ARC, CMD_BUILD_PIE_CHART_3D, 34},
    {CMD_DEFAULTS_ARC, CMD_DEFAULTS_IMAGE, 50},
    {CMD_PAGE_FORMAT - 1, CMD_DRAW_MODES, 70},
    {CMD_SAVE_DEFAULTS, CMD_SAVE_DEFAULTS, 77},
    {CMD_ZOOM_IN, CMD_RENDER_SELECTED, 80},
    {CMD_GROUP, CMD_SELECT_NEXT, 100},
    {CMD_ALIGN, CMD_PULL, 120},
    {CMD_LAYER_MANAGER, CMD_SELECT_LAYER, 150},
    {CMD_PLUGIN_FIRST, CMD_PLUGIN_LAST, 160, true},
    {CMD_TILE, CMD_CLOSE_ALL, 180},
    {CMD_HELP_CONTENTS, CMD_HELP_ON_HELP, 200},
};

} // namespace

void ShowMenuHelp(UINT command)
{
    for (const HelpRun& run : kHelpRuns) {
        if (command >= run.first && command <= run.last)
            return SetStatusText(PANE_MESSAGE,
                                 LoadText(run.firstString + (run.shared ? 0 : command - run.first)));
    }
    ClearStatusText(PANE_MESSAGE);
}
