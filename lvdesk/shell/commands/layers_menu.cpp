#include "lvdesk/dialogs/settings/layers.h"
#include "lvdesk/shell/commands/command.h"

namespace {

constexpr CommandRow kRows[] = {
    {CMD_LAYER_MANAGER, RepaintAfter<ShowLayerManager>},
    {CMD_MOVE_LAYER, RepaintAfter<ShowMoveLayerDialog>},
    {CMD_DELETE_LAYER, RepaintAfter<ShowDeleteLayerDialog>},
    {CMD_SELECT_LAYER, OnDocument<ShowSelectLayerDialog>},
};

} // namespace

const CommandTable kLayerCommands{kRows};
