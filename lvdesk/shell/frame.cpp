#include "lvdesk/shell/frame.h"

#include "common/guards.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/print/queue.h"
#include "lvdesk/shell/bars/button_bars.h"
#include "lvdesk/shell/bars/status_bar.h"
#include "lvdesk/shell/command_rules.h"
#include "lvdesk/shell/commands/dispatcher.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/menu_help.h"
#include "lvdesk/shell/menus.h"
#include "lvdesk/shell/recent_files.h"
#include "lvdesk/shell/scene_window.h"
#include "lvdesk/shell/string_ids.h"
#include "lvdesk/shell/window_classes.h"

#include <algorithm>

namespace {

constexpr int kLeastFrameSize = 300;
constexpr UINT_PTR kClientId = 1;

// While a command runs, the only commands that it lets in are those that it sends itself.
bool gCommandRunning = false;

HWND CreateChild(const char* windowClass, DWORD style = 0, UINT_PTR id = 0, void* parameter = nullptr)
{
    return CreateWindowExA(0, windowClass, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, gApp.frame,
                           reinterpret_cast<HMENU>(id), gApp.instance, parameter);
}

bool CreateChildren()
{
    CLIENTCREATESTRUCT client{MenuContaining(CMD_TILE), CMD_FIRST_DOCUMENT};
    gApp.client = CreateChild("MDICLIENT", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                              kClientId, &client);
    gApp.statusBar = CreateChild(kStatusClass, WS_BORDER);
    gApp.toolbar = CreateChild(kToolbarClass, WS_BORDER);
    gApp.ribbon = CreateChild(kRibbonClass, WS_BORDER);
    if (!gApp.client || !gApp.statusBar || !gApp.toolbar || !gApp.ribbon)
        return false;

    GuardDocumentClient();
    LayOutFrame();
    if (const HWND first = CreateSceneWindow(LoadText(IDS_UNTITLED)))
        SendMessageA(gApp.client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first), 0);
    return true;
}

// Screen readers, automation tools and plug-ins post commands at any moment. One that came while a dialog, a
// message box, another command or a repaint's look for a Stop holds the program would change a document under
// it, so it is dropped, as is one whose menu item is grayed.
bool TakesCommand(UINT id)
{
    const bool own = TakeOwnCommand();
    return !IsProgramHeld() && (own || !gCommandRunning) && CommandRules{GetActiveDocDC()}.Applies(id);
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (!TakesCommand(LOWORD(wParam)))
        return 0;
    const Restore running{gCommandRunning, true};
    if (DoMenuCommand(LOWORD(wParam)))
        return 0;
    return DefFrameProcA(window, gApp.client, WM_COMMAND, wParam, lParam);
}

void OnClose()
{
    // As much as a command, a close that is posted while a dialog is open must wait for it, and one that is
    // sent into a render's look for a Stop must not end the program under the render. Queued jobs are the
    // exception to the first: they render their own copies of the scenes, and the frame says that it cannot
    // end yet.
    if ((!IsWindowEnabled(gApp.frame) && !IsPrintQueueBusy()) || IsLookingForStop())
        return;
    if (!QueryCloseAllWindows())
        return;
    if (IsPrintQueueBusy()) {
        ShowMessageBox(gApp.frame, MSG_QUEUE_ACTIVE);
        return;
    }
    // Only this ends the program: a destroy message from anywhere else never reaches the frame.
    const OwnWindowRequest ending;
    DestroyWindow(gApp.frame);
}

// The system asks before a log-off or a shut-down, and any program can ask the same. Answered while a dialog,
// a message box or a render holds the program, the question would close the documents under them; the
// session has to wait for the program instead.
bool MayEndSession()
{
    return IsWindowEnabled(gApp.frame) && FindsProgramAtRest() && QueryCloseAllWindows();
}

} // namespace

void LayOutFrame()
{
    if (IsIconic(gApp.frame))
        return;
    RECT area;
    GetClientRect(gApp.frame, &area);
    const int status = GetStatusBarHeight();
    const int top = GetRibbonHeight();
    const int height = std::max<int>(area.bottom - status - top, 0);
    const int left = GetToolbarWidth(height);

    MoveWindow(gApp.client, left, top, area.right - left, height, TRUE);
    MoveWindow(gApp.statusBar, 0, area.bottom - status, area.right, status, TRUE);
    MoveWindow(gApp.toolbar, 0, top, left, height, TRUE);
    MoveWindow(gApp.ribbon, 0, 0, area.right, top, TRUE);
}

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: gApp.frame = window; return CreateChildren() ? 0 : -1;
    case WM_SIZE: LayOutFrame(); return 0;
    case WM_GETMINMAXINFO: SetLeastWindowSize(lParam, kLeastFrameSize); break;
    // This precedes accelerators too, so the items need to be right at no other time.
    case WM_INITMENU:
        UpdateRecentFileMenu();
        UpdateMenus();
        return 0;
    // A dialog or a menu of the frame has its own message loop, and its work may change the selection.
    case WM_ENTERIDLE: UpdateNotedBarButtons(); break;
    // Another program may have changed the clipboard.
    case WM_ACTIVATEAPP: UpdateBarButtons(); break;
    case WM_MENUSELECT: ShowMenuHelp(LOWORD(wParam)); return 0;
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_QUERYENDSESSION: return MayEndSession();
    // The message loop does not get to its end when the session does.
    case WM_ENDSESSION:
        if (wParam)
            SaveUserDefaults();
        return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefFrameProcA(window, gApp.client, message, wParam, lParam);
}
