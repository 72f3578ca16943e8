#include "lvdesk/modeler/edit/render_area_tool.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/status.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/modeler/edit/render_area_ids.h"
#include "lvdesk/render/final_quality.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

// The tool's phases in the tool mode record.
enum Phase : int { kStarting = TOOL_STARTING, kWaitingForPress, kDragging };

RubberRectangle gBand;

// A run that a new mode cut short may have left its band on the screen.
void Start(HDC dc)
{
    gBand.Hide();
    SetToolCursor(dc, "CrossCursor");
    ConfineCursorToView(dc);
    SetToolMode(TOOL_RENDER_AREA);
    SetToolPhase(kWaitingForPress);
    SetStatusText(PANE_MESSAGE, LoadText(IDS_PICK_RENDER_AREA));
}

void End(HDC dc)
{
    gBand.Hide();
    EndTool(dc);
    ClearStatusText(PANE_MESSAGE);
}

void WaitForPress(HDC dc, const ToolEvent& event)
{
    if (event.message == WM_LBUTTONDOWN) {
        gBand.Start(dc, event.at);
        SetToolPhase(kDragging);
    } else if (event.message == WM_CANCELMODE || event.message == WM_RBUTTONDOWN) {
        End(dc);
    }
}

void Drag(HDC dc, const ToolEvent& event)
{
    if (event.message == WM_MOUSEMOVE) {
        gBand.DragTo(dc, event.at);
        return;
    }
    // The tool ends first, so that the cursor is free to answer the stop question.
    const RECT area = gBand.Finish(event.at);
    End(dc);
    if (event.message != WM_LBUTTONUP)
        return;
    RenderOnScreen(dc, area, RenderFailure::KeepAndBeep);
    ClearStatusText(PANE_MESSAGE);
}

} // namespace

void RenderOnScreen(HDC dc, const RECT& area, RenderFailure failure)
{
    const HWND window = ZelWindowFromDC(dc);
    DeselectAllGE(dc);
    // A repaint that was still due would wipe the render out.
    UpdateWindow(window);

    const FinalQuality quality;
    const HiddenCursor hidden;
    SuspendRulerMarkers(dc);
    DrawGrid(dc);
    if (RenderAreaToWindow(window, dc, area) || failure == RenderFailure::KeepAndBeep) {
        PlayFinishedTune();
        DrawRulers(dc);
        DrawGrid(dc);
    } else {
        InvalidateRect(window, nullptr, FALSE);
    }
    ResumeRulerMarkers(dc);
}

void PickRenderAreaTool(HDC dc, const ToolEvent& event)
{
    // The event that starts the tool only sets it up: the press that spans the area comes after it.
    if (GetToolPhase() == kStarting)
        return Start(dc);
    if (GetToolPhase() == kDragging)
        Drag(dc, event);
    else
        WaitForPress(dc, event);
}
