/*
 * Groups the selection and runs the dialogs that align, space, morph, duplicate or split it.
 * Align, Space and Morph share a pattern: the dialog reopens for as long as the user resets the
 * path, and then either the operation runs or a tool starts for the path. Their settings are
 * static, so all documents share them.
 */
#include "lvdesk/shell/commands/modify_commands.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/modify/align.h"
#include "lvdesk/modeler/modify/duplicate.h"
#include "lvdesk/modeler/modify/guide_path.h"
#include "lvdesk/modeler/modify/morph.h"
#include "lvdesk/modeler/modify/space.h"
#include "lvdesk/modeler/modify/split_text.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/wait_cursor.h"

namespace {

struct AlignState {
    AlignParams params;
    OwnedGE path;
    // While true, the path is rebuilt on each run that is not cancelled; once the user edits or
    // picks a path, that one is kept until it is reset.
    bool defaultPath = true;
};

// Tells the first two selected elements from any that later take their addresses.
using PairIdentity = std::array<std::pair<const GE*, int32_t>, 2>;

struct SeriesState {
    SpaceMorphRequest request;
    int command;
    ToolMode pathMode;
    bool (*operation)(HDC, const SpaceMorphRequest&, Elements, const GE*);

    OwnedGE path{}; // null unless the user has edited it
    PairIdentity pathOwners{};
};

void RunSeriesCommand(HDC dc, SeriesState& state)
{
    const std::vector<GE*> selected = Selection(dc).ToVector();
    if (selected.size() < 2)
        return;
    const PairIdentity owners{{{selected[0], selected[0]->serial}, {selected[1], selected[1]->serial}}};
    // Stores the new pair and compares the old one. After elements A and B, selecting C and D
    // drops the path, and so does B before A; adding a third element behind A and B keeps it.
    if (std::exchange(state.pathOwners, owners) != owners)
        state.path.reset();

    const auto ask = [&] {
        return EditSpaceMorphRequest(gApp.frame, state.request, static_cast<int>(selected.size()),
                                     state.path != nullptr);
    };
    PathDialogResult result;
    while ((result = ask()) == PathDialogResult::ResetPath)
        state.path.reset();

    if (result == PathDialogResult::Ok) {
        const WaitCursor waiting{dc};
        // The path is null here unless the user has edited one for this pair.
        state.operation(dc, state.request, selected, state.path.get());
    } else if (result == PathDialogResult::EditPath) {
        // An edited path is taken up again; otherwise one is made between the first and last
        // selected elements. If that fails, no tool starts.
        if (state.path ||
            ResetSpacePath(dc, state.path, selected.front(), selected.back(), state.request.reference))
            BeginPathTool(dc, state.pathMode, state.path, state.command);
    }
}

} // namespace

void GroupCommand(HDC dc)
{
    // A null result means that no group was made, and the selection is left alone.
    if (GE* group = RunWithUndoQuestion(dc, [dc] { return GroupSelectedGE(dc); }))
        SelectGE(dc, group);
}

void UngroupCommand(HDC dc)
{
    RunWithUndoQuestion(dc, [dc] { return UngroupSelectedGE(dc); });
}

void AlignCommand(HDC dc)
{
    static AlignState state;
    PathDialogResult result;
    while ((result = EditAlignParams(gApp.frame, state.params, GetSceneUnits(dc).page, state.defaultPath)) ==
           PathDialogResult::ResetPath)
        state.defaultPath = true;

    // The default path is made afresh, for whatever page the scene has now.
    if (result == PathDialogResult::Cancel || (state.defaultPath && !ResetAlignPath(dc, state.path)))
        return;
    // defaultPath keeps its value here, so a default path is made anew next time.
    if (result == PathDialogResult::Ok) {
        AlignObjectsGE(dc, state.params, Selection(dc).ToVector(), state.path.get());
        return;
    }
    state.defaultPath = false;
    BeginPathTool(dc, result == PathDialogResult::EditPath ? TOOL_ALIGN_PATH : TOOL_PICK_PATH, state.path,
                  CMD_ALIGN);
}

void SpaceCommand(HDC dc)
{
    // Initialized on the first call only. Space and Morph each have a state of their own, so
    // neither disturbs the other's path.
    static SeriesState state{{SpaceKind::Space}, CMD_SPACE, TOOL_SPACE_PATH, SpaceObjectsGE};
    RunSeriesCommand(dc, state);
}

void MorphCommand(HDC dc)
{
    static SeriesState state{{SpaceKind::Morph}, CMD_MORPH, TOOL_MORPH_PATH, MorphGE};
    RunSeriesCommand(dc, state);
}

void DuplicateCommand(HDC dc)
{
    static DuplicateParams params;
    if (!EditDuplicateParams(gApp.frame, params, GetSceneUnits(dc), GetPageUnits(dc)))
        return;
    const WaitCursor waiting{dc};
    DuplicateGE(dc, params, Selection(dc).ToVector());
}

void SplitTextCommand(HDC dc)
{
    // Without a chosen mode, the text stays whole.
    if (const std::optional<SplitMode> mode = ChooseSplitMode(gApp.frame, GetCoarsestSplitMode(dc)))
        SplitTextGE(dc, *mode);
}
