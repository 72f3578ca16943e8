#include "lvdesk/dialogs/settings/select_type.h"
#include "lvdesk/modeler/edit/select_tools.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/commands/modify_commands.h"

namespace {

constexpr CommandRow kRows[] = {
    {CMD_GROUP, OnDocument<GroupCommand>},
    {CMD_UNGROUP, OnDocument<UngroupCommand>},
    {CMD_SELECT_ALL, OnDocument<SelectAllGE>},
    {CMD_DESELECT_ALL, OnDocument<DeselectAllGE>},
    {CMD_SELECT_BY_TYPE, OnDocument<ShowSelectTypeDialog>},
    {CMD_SELECT_NEXT, StartTool<SelectNextGE>},
};

} // namespace

const CommandTable kSelectCommands{kRows};
