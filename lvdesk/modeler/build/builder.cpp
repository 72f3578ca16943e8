/*
 * Does the work that all builders share around an element: status texts, the commit, and taking
 * hold of the view and letting it go. EnterView is repeated for each element that is built in a
 * row, while LeaveView comes once, when building stops. AddBuiltGE runs between the two.
 */
#include "lvdesk/modeler/build/builder.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/build/build_strings.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/tool_cursor.h"

void ShowBuildStatus(const GE* ge)
{
    SetStatusText(PANE_MESSAGE, Format("Building %s", GetGETypeName(ge->type)));
}

void ShowBuildStatus(HDC dc, const GE* ge, SIZE size)
{
    SetStatusText(PANE_MESSAGE,
                  Format("Building %s   %s = %s", GetGETypeName(ge->type), LoadText(IDS_SIZE).c_str(),
                         FormatSizeText(dc, size.cx, size.cy).c_str()));
}

bool AddBuiltGE(HDC dc, OwnedGE ge)
{
    // Set at the commit, so the layer that is active now counts, not the one that was active when
    // the drag began.
    ge->layer = SceneOf(dc).layers.activeLayer;
    // The step is opened first, so that the commit falls into it.
    BeginUndoStep(dc);
    const GE* const added =
        RunWithUndoQuestion(dc, [&] { return CommitGE(dc, std::move(ge), GetLastGE(dc, kDrawnGE)); });
    if (!added)
        return false;
    // The bounds of a level hairline have no area.
    InvalidateSceneRect(dc, Inflated(added->fullBounds, 1, 1));
    return true;
}

void EnterView(HDC dc, const char* cursor, ToolMode mode)
{
    ConfineCursorToView(dc);
    SetToolCursor(dc, cursor);
    DisableViewZoom(dc);
    SetToolMode(mode);
}

void LeaveView(HDC dc)
{
    ClearStatusText(PANE_MESSAGE);
    EndTool(dc);
    EnableViewZoom(dc);
}
