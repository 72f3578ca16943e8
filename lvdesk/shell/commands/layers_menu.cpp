#include "lvdesk/dialogs/settings/layers.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/shell/commands/command.h"

namespace {

// Moving and deleting by layer count as a change of the scene, even when the user cancels.
template <bool (*dialog)(HDC)>
void ChangeLayer(const Command& command)
{
    RepaintAfter<dialog>(command);
    SetSceneModified(command.dc);
}

constexpr CommandRow kRows[] = {
    {CMD_LAYER_MANAGER, RepaintAfter<ShowLayerManager>},
    {CMD_MOVE_LAYER, ChangeLayer<ShowMoveLayerDialog>},
    {CMD_DELETE_LAYER, ChangeLayer<ShowDeleteLayerDialog>},
    {CMD_SELECT_LAYER, OnDocument<ShowSelectLayerDialog>},
};

} // namespace

const CommandTable kLayerCommands{kRows};
