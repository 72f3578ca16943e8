#include "lvdesk/shell/scene_window.h"

#include "common/owner.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/input.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/selection_marks.h"
#include "lvdesk/screen/xor_drawing.h"
#include "lvdesk/shell/arrangement.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/tool_routing.h"
#include "lvdesk/shell/window_classes.h"

namespace {

constexpr int kLeastSceneWindowSize = 200;
// The bits of a system command that the system keeps for itself.
constexpr WPARAM kSystemCommandDetail = 0xF;

bool OnCreate(HWND window)
{
    const HDC dc = AttachDocumentDC(window);
    if (!CreateScene(dc))
        return false;
    ViewOf(dc).cursor = LoadCursorA(nullptr, IDC_ARROW);
    SetScrollRange(window, SB_HORZ, 0, 0, FALSE);
    SetScrollRange(window, SB_VERT, 0, 0, FALSE);
    SetViewMapping(dc);
    return true;
}

void RepaintIfPending(HWND window, HDC dc)
{
    if (std::exchange(ViewOf(dc).repaintPending, false))
        InvalidateRect(window, nullptr, FALSE);
}

void OnActivate(HWND window, HDC dc)
{
    SetActiveDocument(dc, DOC_SCENE);
    SetViewMapping(dc);
    SetToolMode(TOOL_IDLE);
    RepaintIfPending(window, dc);
    DrawAllSelectionMarks(dc);
    NoteCommandsChanged();
    ShowZoomFactor(dc);
    SetFocus(window);
}

void OnDeactivate(HDC dc)
{
    CancelToolMode();
    EraseAllSelectionMarks(dc);
    SetActiveDocument(nullptr, DOC_NONE);
    NoteCommandsChanged();
}

// The margin of a mark is counted in pixels, so its rectangle follows the window's size.
void OnSize(HWND window, HDC dc)
{
    if (SetViewMapping(dc))
        UpdateAllMarkRects(dc);
    InvalidateRect(window, nullptr, FALSE);
    // A minimised window has no use for the tool bar.
    NoteCommandsChanged();
}

void PaintScene(HDC dc, const RECT& update)
{
    PaintPageSurround(dc);

    const RECT viewport = *ComputeViewportRect(dc);
    const OwnedRegion clip{
        CreateRectRgn(viewport.left, viewport.top, viewport.right + 1, viewport.bottom + 1)};
    SelectClipRgn(dc, clip.Get());
    // A scene without a background shows the window's, and not what was there before.
    if (SceneOf(dc).background.kind == BACKGROUND_NONE)
        FillRect(dc, &update, GetSysColorBrush(COLOR_APPWORKSPACE));
    RedrawSceneRect(dc, update);

    const SelectionBatch batch;
    for (GE* ge : Selection(dc)) {
        const bool takenOffByTool = ge->Has(GEF_HIGHLIGHT) && !IsHighlightShown(dc, ge);
        if (!takenOffByTool && Overlaps(Inflated(ge->markRect, 1, 1), update))
            ResetSelectionMarks(dc, ge);
    }
}

void OnPaint(HWND window, HDC dc)
{
    // Whatever changes what can be done also changes the picture.
    NoteCommandsChanged();
    if (!SetViewMapping(dc)) {
        const PaintDC paint = BeginPainting(window);
        FillRect(paint.Get(), &UpdateRect(paint), static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    const LiftedFeedback lifted{dc};
    const PaintDC paint = BeginPainting(window);
    // The system has converted the rectangle to logical units, and may have rounded it inward.
    const SIZE pixel = LengthsDPtoLP(dc, {1, 1});
    PaintScene(dc, Inflated(UpdateRect(paint), pixel.cx, pixel.cy));
}

// Only the active document follows the cursor; its clicks, timers, characters and cancels reach the tool
// wherever they arrive.
void OnToolMessage(HDC dc, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_MOUSEMOVE && dc != GetActiveDocDC()) || !SetViewMapping(dc))
        return;
    ToolEvent event{message == WM_RBUTTONDBLCLK ? WM_RBUTTONDOWN : message, {}, wParam, lParam};
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        event.at = GetMouseMessagePosition(dc, lParam).position;
    if (message == WM_MOUSEMOVE)
        TrackCursorPosition(dc, event.at);
    RouteToolEvent(dc, event);
}

void CancelToolOf(HDC dc)
{
    if (dc == GetActiveDocDC())
        CancelToolMode();
}

// False when the command is left to the default handling.
bool OnSystemCommand(HWND window, HDC dc, WPARAM wParam, LPARAM lParam)
{
    const WPARAM command = wParam & ~kSystemCommandDetail;
    if (command == SC_KEYMENU || command == SC_MOUSEMENU || command == SC_MINIMIZE)
        CancelToolOf(dc);
    if (command == SC_SIZE)
        LetUserResize(window, wParam, lParam);
    return command == SC_SIZE;
}

// Nothing when the message is to get the default handling, or to get it as well.
std::optional<LRESULT> HandleSceneMessage(HWND window, HDC dc, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_TIMER:
    case WM_CHAR: OnToolMessage(dc, message, wParam, lParam); return 0;
    // The default handling of a press is what keeps the Alt of an Alt-drag from opening the menu.
    case WM_LBUTTONDOWN:
    case WM_CANCELMODE: OnToolMessage(dc, message, wParam, lParam); break;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaint(window, dc); return 0;
    case WM_HSCROLL: ScrollView(dc, SB_HORZ, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_VSCROLL: ScrollView(dc, SB_VERT, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SETCURSOR:
        if (ShowDocumentCursor(dc, lParam))
            return TRUE;
        break;
    case WM_MDIACTIVATE:
        if (reinterpret_cast<HWND>(lParam) == window)
            OnActivate(window, dc);
        else
            OnDeactivate(dc);
        return 0;
    case WM_SETFOCUS: RepaintIfPending(window, dc); return 0;
    case WM_KILLFOCUS:
        if (!wParam)
            CancelToolOf(dc);
        break;
    case WM_SYSCOMMAND:
        if (OnSystemCommand(window, dc, wParam, lParam))
            return 0;
        break;
    case WM_SIZE:
        OnSize(window, dc);
        // The client must hear of this size before the next, or the frame's title and menu bar would be left
        // in the state that the window has just been taken out of.
        DefMDIChildProcA(window, message, wParam, lParam);
        KeepViewMappable(window);
        return 0;
    case WM_CLOSE: CloseDocumentOnRequest(window); return 0;
    case WM_DESTROY: CancelToolOf(dc); break;
    }
    return std::nullopt;
}

} // namespace

HWND CreateSceneWindow(const std::string& title, const Placement& placement)
{
    return CreateDocumentWindow(kSceneClass, title, placement, WS_HSCROLL | WS_VSCROLL);
}

LRESULT CALLBACK SceneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HDC dc = DocumentDC(window);
    switch (message) {
    case WM_GETMINMAXINFO: SetLeastWindowSize(lParam, kLeastSceneWindowSize); break;
    case WM_CREATE: return OnCreate(window) ? 0 : -1;
    case WM_NCDESTROY:
        DetachDocumentDC(window);
        DestroyScene(dc);
        break;
    default:
        if (GetWindowKind(dc) != WINDOW_SCENE)
            break;
        if (const std::optional<LRESULT> result = HandleSceneMessage(window, dc, message, wParam, lParam))
            return *result;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}
