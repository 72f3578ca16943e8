#include "lvdesk/dialogs/file/common_dialogs.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/default_settings.h"

namespace {

void Colors(const Command&)
{
    EditColorPalette(gApp.frame);
}

constexpr CommandRow kRows[] = {
    {CMD_COLORS, Colors},
    {CMD_SAVE_DEFAULTS, OnDocument<SaveDefaults>},
};

} // namespace

const CommandTable kOptionCommands{kRows};
