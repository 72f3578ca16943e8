#include "lvdesk/modeler/edit/render_area_tool.h"

#include "lvdesk/base/app.h"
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

enum class State { Idle, WaitingForPress, Dragging };

struct {
    State state = State::Idle;
    RubberRectangle band;
} gTool;

void Start(HDC dc)
{
    SetToolCursor(dc, "CrossCursor");
    ConfineCursorToView(dc);
    SetToolMode(TOOL_RENDER_AREA);
    SetStatusText(PANE_MESSAGE, LoadText(IDS_PICK_RENDER_AREA));
    gTool.state = State::WaitingForPress;
}

void End(HDC dc)
{
    gTool.band.Hide();
    gTool.state = State::Idle;
    EndTool(dc);
    ClearStatusText(PANE_MESSAGE);
}

void WaitForPress(HDC dc, const ToolEvent& event)
{
    if (event.message == WM_LBUTTONDOWN) {
        gTool.band.Start(dc, event.at);
        gTool.state = State::Dragging;
    } else if (event.message == WM_CANCELMODE || event.message == WM_RBUTTONDOWN) {
        End(dc);
    }
}

void Drag(HDC dc, const ToolEvent& event)
{
    if (event.message == WM_MOUSEMOVE) {
        gTool.band.DragTo(dc, event.at);
        return;
    }
    // The tool ends first, so that the cursor is free to answer the stop question.
    const RECT area = gTool.band.Finish(event.at);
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
        ZelBeep(600, 150);
        ZelBeep(1200, 50);
        DrawRulers(dc);
        DrawGrid(dc);
    } else {
        InvalidateRect(window, nullptr, FALSE);
    }
    ResumeRulerMarkers(dc);
}

void PickRenderAreaTool(HDC dc, const ToolEvent& event)
{
    if (gTool.state == State::Idle || GetToolMode() == TOOL_IDLE)
        Start(dc);
    if (gTool.state == State::Dragging)
        Drag(dc, event);
    else
        WaitForPress(dc, event);
}
