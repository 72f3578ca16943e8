#include "lvdesk/modeler/modify/operation.h"

#include "common/text.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"

Operation::Operation(HDC dc, Elements elements) : dc_{dc}, selection_{elements.begin(), elements.end()}
{
    DeselectAllGE(dc);
    BeginUndoStep(dc);
}

Operation::~Operation()
{
    const SelectionBatch batch;
    for (GE* ge : selection_)
        SelectGE(dc_, ge);
    InvalidateSceneRect(dc_, GetVisibleRect(dc_));
    ClearStatusText(PANE_MESSAGE);
}

bool Operation::Report(const char* verb, int number, int percent)
{
    if (!pacer_.Due())
        return false;
    SetStatusText(PANE_MESSAGE, Format("%s #%d - %d%% Done", verb, number, percent));
    return true;
}

void Operation::Finish(UndoOp name, Elements selection)
{
    SetUndoOp(dc_, name);
    SetSceneModified(dc_);
    selection_.assign(selection.begin(), selection.end());
}

bool RecordAll(HDC dc, Elements elements, UndoOp op)
{
    return std::ranges::all_of(elements, [&](GE* ge) { return RecordUndo(dc, ge, op); });
}
