#include "lvdesk/modeler/modify/reorder.h"

#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

// The walk is in the order that keeps the selected elements in theirs.
struct Reordering {
    GEWalk (*walk)(HDC, GEFilter);
    bool (*move)(HDC, GE*);
};

struct ReorderTool {
    const char* cursor;
    ToolMode mode;
    Reordering step;
};

constexpr GEFilter kMovableGE{GEF_SELECTED, GEF_DELETED | GEF_LAYERLOCKED, true};

void Reorder(HDC dc, Reordering reordering)
{
    RunWithUndoQuestion(dc, [&] {
        BeginUndoStep(dc);
        for (GE* ge : reordering.walk(dc, kMovableGE).ToVector()) {
            if (!reordering.move(dc, ge))
                return false;
            InvalidateSceneRect(dc, ge->markRect);
        }
        return true;
    });
}

void RunTool(HDC dc, const ReorderTool& tool, const ToolEvent& event)
{
    // Its command starts it; the routing feeds it only while the mode is its own.
    if (GetToolMode() != tool.mode) {
        ConfineCursorToView(dc);
        SetToolCursor(dc, tool.cursor);
        SetToolMode(tool.mode);
        SetSceneModified(dc);
        Reorder(dc, tool.step);
    } else if (event.message == WM_LBUTTONDOWN) {
        Reorder(dc, tool.step);
    } else if (event.message == WM_RBUTTONDOWN || event.message == WM_CANCELMODE) {
        EndTool(dc);
    }
}

} // namespace

void PullSelectionToFront(HDC dc)
{
    Reorder(dc, {BottomUp, PullToFrontGE});
}

void PushSelectionToBack(HDC dc)
{
    Reorder(dc, {TopDown, PushToBackGE});
}

void PushMachine(HDC dc, const ToolEvent& event)
{
    RunTool(dc, {"PushCursor", TOOL_PUSH, {BottomUp, PushGE}}, event);
}

void PullMachine(HDC dc, const ToolEvent& event)
{
    RunTool(dc, {"PullCursor", TOOL_PULL, {TopDown, PullGE}}, event);
}
