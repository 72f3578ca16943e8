#include "lvdesk/shell/commands/dispatcher.h"

#include "gdx32/gdx32.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/shell/command_rules.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/menus.h"
#include "lvdesk/shell/tool_routing.h"

namespace {

constexpr const CommandTable* kTables[] = {
    &kFileCommands,   &kEditCommands,  &kOptionCommands, &kViewCommands,   &kBuildCommands, &kSelectCommands,
    &kModifyCommands, &kLayerCommands, &kImageCommands,  &kWindowCommands, &kHelpCommands,
};

// What these do leaves a text being typed or a polygon being built where it was, so the tool goes on
// afterwards. A Cut still ends it, by the Delete that follows the copy.
bool LeavesToolRunning(UINT id)
{
    return (id >= CMD_CUT && id <= CMD_PASTE) || (id >= CMD_TILE && id <= CMD_CLOSE_ALL);
}

} // namespace

CommandRow::Handler HandlerOf(UINT id)
{
    for (const CommandTable* table : kTables) {
        for (const CommandRow& row : *table) {
            if (id >= row.first && id <= row.last)
                return row.handler;
        }
    }
    return nullptr;
}

bool DoMenuCommand(UINT id)
{
    const CommandRow::Handler handler = HandlerOf(id);
    if (!handler)
        return false;
    if (!LeavesToolRunning(id))
        CancelToolMode();
    const HDC dc = GetActiveDocDC();
    if (GetActiveDocKind() == DOC_SCENE)
        SetViewMapping(dc);
    if (CommandRules{dc}.Applies(id))
        handler({id, dc, ZelWindowFromDC(dc)});
    UpdateBarButtons();
    return true;
}
