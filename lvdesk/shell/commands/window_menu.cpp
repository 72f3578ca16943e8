#include "lvdesk/shell/arrangement.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/documents.h"

namespace {

void ArrangeIcons(const Command&)
{
    SendMessageA(gApp.client, WM_MDIICONARRANGE, 0, 0);
}

constexpr CommandRow kRows[] = {
    {CMD_TILE, Call<TileDocuments>},
    {CMD_CASCADE, Call<CascadeDocuments>},
    {CMD_ARRANGE_ICONS, ArrangeIcons},
    {CMD_CLOSE_ALL, Call<CloseAllWindows>},
};

} // namespace

const CommandTable kWindowCommands{kRows};
