#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/dialogs/object/text_edit.h"
#include "lvdesk/dialogs/settings/preferences.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/shell/clipboard.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/frame.h"
#include "lvdesk/shell/image_window.h"

namespace {

void Undo(const Command& command)
{
    if (GetActiveDocKind() == DOC_IMAGE)
        UndoImage(command.dc);
    else
        UndoStep(command.dc);
}

// Deletes the elements that pass the filter in one step, from the top down, and repaints where they were.
void DeleteElements(HDC dc, GEFilter filter)
{
    const SelectionBatch batch;
    RECT damage{};
    RunWithUndoQuestion(dc, [&] {
        BeginUndoStep(dc);
        for (GE* ge : TopDown(dc, filter).ToVector()) {
            // A member has gone with its group.
            if (ge->Has(GEF_DELETED))
                continue;
            damage = Union(damage, Union(ge->fullBounds, ge->markRect));
            if (!DeleteGE(dc, ge))
                return false;
        }
        return true;
    });
    InvalidateSceneRect(dc, damage);
}

void Clear(const Command& command)
{
    DeleteElements(command.dc, kLiveGE);
    SetUndoOp(command.dc, UNDO_CLEAR);
    command.Repaint();
}

void Delete(const Command& command)
{
    DeleteElements(command.dc, kSelectedGE);
}

// No menu item, key or button sends this: the edit tool opens the dialog on a text itself.
void EditEmptyText(const Command&)
{
    ShowTextEditDialog(gApp.frame, "");
}

// Cancel may bring back the bars that the menus had hidden since the settings were last written.
void Preferences(const Command&)
{
    EditPreferences();
    LayOutFrame();
}

constexpr CommandRow kRows[] = {
    {CMD_UNDO, Undo},
    {CMD_REDO, OnDocument<RedoStep>},
    {CMD_CUT, OnDocument<EditCut>},
    {CMD_COPY, OnDocument<EditCopy>},
    {CMD_PASTE, OnDocument<EditPaste>},
    {CMD_CLEAR, Clear},
    {CMD_DELETE, Delete},
    {CMD_PREFERENCES, Preferences},
    {CMD_TEXT_EDIT, EditEmptyText},
};

} // namespace

const CommandTable kEditCommands{kRows};
