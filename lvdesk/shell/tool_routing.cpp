#include "lvdesk/shell/tool_routing.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/modeler/edit/edit_ge.h"
#include "lvdesk/modeler/edit/render_area_tool.h"
#include "lvdesk/modeler/edit/select_tools.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/modeler/modify/guide_path.h"
#include "lvdesk/modeler/modify/reorder.h"
#include "lvdesk/render/hit_test.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/tool_cursor.h"

#include <algorithm>

namespace {

// The events that a tool takes. The rest are dropped.
enum ToolEvents : unsigned {
    kMove = 0x1,
    kPress = 0x2,
    kRelease = 0x4,
    kDoubleClick = 0x8,
    kDoubleClickAsPress = 0x10,
    kRightPress = 0x20,
    kTimer = 0x40,
    kCharacter = 0x80,
    kWindowCancel = 0x100, // the window's own WM_CANCELMODE; CancelToolMode reaches every tool

    kDrags = kMove | kPress | kRelease | kRightPress,
    kEditorEvents = kDrags | kDoubleClick | kTimer | kWindowCancel,
};

struct ToolRoute {
    ToolMode mode;
    void (*tool)(HDC dc, const ToolEvent& event);
    unsigned events;
};

// A selected element is edited as soon as the cursor is over it.
void OnIdleMove(HDC dc, const ToolEvent& event)
{
    if (GE* ge = FindSelectedGEAt(dc, event.at))
        BeginEditGE(dc, ge, event);
    else
        ClearStatusText(PANE_MESSAGE);
}

void OnIdleClick(HDC dc, const ToolEvent& event)
{
    GE* ge = FindGEAt(dc, event.at, PickLevel::TopGroup);
    if (!ge)
        return MarqueeSelectGE(dc, event.As(WM_LBUTTONDOWN));
    SelectGE(dc, ge);
    if (event.message == WM_LBUTTONDOWN)
        BeginEditGE(dc, ge, event.As(WM_MOUSEMOVE));
}

void IdleTool(HDC dc, const ToolEvent& event)
{
    (event.message == WM_MOUSEMOVE ? OnIdleMove : OnIdleClick)(dc, event);
}

constexpr ToolRoute kRoutes[] = {
    {TOOL_IDLE, IdleTool, kMove | kPress | kDoubleClick},
    {TOOL_EDITING, EditGE, kEditorEvents},
    {TOOL_BUILDING, BuildGE, kEditorEvents | kCharacter},
    {TOOL_MARQUEE, MarqueeSelectGE, kDrags | kDoubleClickAsPress},
    {TOOL_ZOOM_BOX, ZoomInMachine, kDrags | kDoubleClickAsPress},
    {TOOL_RENDER_AREA, PickRenderAreaTool, kDrags},
    {TOOL_PUSH, PushMachine, kPress | kRightPress},
    {TOOL_PULL, PullMachine, kPress | kRightPress},
    {TOOL_SELECT_NEXT, SelectNextGE, kPress | kRelease | kDoubleClickAsPress | kRightPress},
    {TOOL_PASTE_TEXT, PasteTextGE, kDrags | kDoubleClickAsPress},
    {TOOL_SPACE_PATH, EditPathGE, kEditorEvents},
    {TOOL_MORPH_PATH, EditPathGE, kEditorEvents},
    {TOOL_ALIGN_PATH, EditPathGE, kEditorEvents},
    {TOOL_PICK_PATH, GetPathGE, kMove | kPress | kDoubleClickAsPress | kRightPress},
};

// The document of a cancel that came while the tool was held by a dialog of its own.
HDC gWaitingCancel = nullptr;

const ToolRoute* CurrentRoute()
{
    const ToolRoute* route = std::ranges::find(kRoutes, GetToolMode(), &ToolRoute::mode);
    return route == std::end(kRoutes) ? nullptr : route;
}

unsigned EventsOf(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE: return kMove;
    case WM_LBUTTONDOWN: return kPress;
    case WM_LBUTTONUP: return kRelease;
    case WM_LBUTTONDBLCLK: return kDoubleClick | kDoubleClickAsPress;
    case WM_RBUTTONDOWN: return kRightPress;
    case WM_TIMER: return kTimer;
    case WM_CHAR: return kCharacter;
    case WM_CANCELMODE: return kWindowCancel;
    default: return 0;
    }
}

void CancelTool(HDC dc)
{
    SetViewMapping(dc);
    if (const ToolRoute* route = CurrentRoute())
        route->tool(dc, {WM_CANCELMODE});
    EndTool(dc);
}

} // namespace

void RouteToolEvent(HDC dc, const ToolEvent& event)
{
    const ToolRoute* route = CurrentRoute();
    const unsigned taken = route ? route->events & EventsOf(event.message) : 0;
    if (taken == kDoubleClickAsPress)
        route->tool(dc, event.As(WM_LBUTTONDOWN));
    else if (taken)
        route->tool(dc, event);
    // The dialog that held the tool is over with the event that opened it.
    if (!gWaitingCancel || IsToolHeld())
        return;
    const HDC waiting = std::exchange(gWaitingCancel, nullptr);
    if (GetToolMode() != TOOL_IDLE)
        CancelTool(waiting);
}

void CancelToolMode()
{
    if (GetActiveDocKind() != DOC_SCENE || GetToolMode() == TOOL_IDLE)
        return;
    // Another program can cancel under a dialog, by a system command to the document. Ending the mode then
    // would leave the tool that opened the dialog holding its element after the dialog, with nothing left to
    // end it, while the document may free the element.
    if (IsToolHeld()) {
        gWaitingCancel = GetActiveDocDC();
        return;
    }
    gWaitingCancel = nullptr;
    CancelTool(GetActiveDocDC());
}
