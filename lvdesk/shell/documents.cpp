#include "lvdesk/shell/documents.h"

#include "gdx32/gdx32.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/shell/saving.h"
#include "lvdesk/shell/tool_routing.h"
#include "lvdesk/shell/window_classes.h"

#include <algorithm>

namespace {

WNDPROC gClientProcedure = nullptr;

// The program's close sequence calls the close path itself, so the questions that it asks hold the program as
// any other box does.
bool AskToClose(HWND window)
{
    {
        const OwnWindowRequest bringing;
        SendMessageA(gApp.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    }
    return CloseDocument(window);
}

bool IsDocumentWindow(HWND window)
{
    const std::vector<HWND> windows = DocumentWindows();
    return std::ranges::find(windows, window) != windows.end();
}

LRESULT CALLBACK GuardedClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HandlerAtWork working;
    if (!TakesDestroyMessage(message))
        return 0;
    if (message == WM_MDIDESTROY && !IsOwnWindowRequest()) {
        const auto document = reinterpret_cast<HWND>(wParam);
        if (!IsProgramHeld() && FindsProgramAtRest() && IsDocumentWindow(document))
            CloseDocument(document);
        return 0;
    }
    // Nor can another program switch documents while something holds the program, as the user cannot: what a
    // dialog's command or a render does at its end would go to another window than the one it was given.
    if ((message == WM_MDIACTIVATE || message == WM_MDINEXT) && IsProgramHeld() && !IsOwnWindowRequest())
        return 0;
    return CallWindowProcA(gClientProcedure, window, message, wParam, lParam);
}

} // namespace

HWND CreateDocumentWindow(const char* windowClass, const std::string& title, const Placement& placement,
                          DWORD style, void* parameter)
{
    if (CountDocuments() >= kMaxDocuments) {
        ShowMessageBox(gApp.frame, MSG_TOO_MANY_DOCUMENTS);
        return nullptr;
    }
    // Otherwise the client restores the maximised window first, and every window jumps.
    BOOL maximised = FALSE;
    SendMessageA(gApp.client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
    const DWORD shown = maximised ? WS_MAXIMIZE : 0;
    const MDICREATESTRUCTA request{windowClass,      title.c_str(), gApp.instance,
                                   placement.x,      placement.y,   placement.width,
                                   placement.height, style | shown, reinterpret_cast<LPARAM>(parameter)};
    const auto window = [&] {
        const OwnWindowRequest creating;
        return reinterpret_cast<HWND>(
            SendMessageA(gApp.client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    }();
    if (!window)
        ShowMessageBox(gApp.frame, MSG_OUT_OF_MEMORY);
    // Wine leaves the frame's title naming the window that was maximised before; a new title puts this one's
    // there.
    else if (maximised)
        SetWindowTextA(window, title.c_str());
    return window;
}

HDC AttachDocumentDC(HWND window)
{
    const HDC dc = GetDC(window);
    ZelSaveHandle(window, dc);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dc));
    return dc;
}

void DetachDocumentDC(HWND window)
{
    const HDC dc = DocumentDC(window);
    if (GetActiveDocDC() == dc)
        SetActiveDocument(nullptr, DOC_NONE);
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    ZelRemoveHandle(window, dc);
    ReleaseDC(window, dc);
    NoteCommandsChanged();
}

HDC DocumentDC(HWND window)
{
    return reinterpret_cast<HDC>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

std::vector<HWND> DocumentWindows()
{
    std::vector<HWND> windows;
    for (HWND child = GetWindow(gApp.client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The title under a minimised window is a child of the client too, and has an owner.
        if (!GetWindow(child, GW_OWNER))
            windows.push_back(child);
    }
    return windows;
}

bool CloseDocument(HWND window)
{
    const HDC dc = DocumentDC(window);
    if (dc == GetActiveDocDC() && GetWindowKind(dc) == WINDOW_SCENE)
        CancelToolMode();
    if (QuerySaveDocument(dc))
        DiscardDocument(window);
    return !IsWindow(window);
}

void DiscardDocument(HWND window)
{
    const OwnWindowRequest discarding;
    SendMessageA(gApp.client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
}

void GuardDocumentClient()
{
    gClientProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(gApp.client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedClientProc)));
}

// A modal dialog or message box disables the frame, its owner.
bool IsProgramHeld()
{
    return !IsWindowEnabled(gApp.frame) || IsLookingForStop();
}

void CloseDocumentOnRequest(HWND window)
{
    if (!IsProgramHeld())
        CloseDocument(window);
}

void CloseAllWindows()
{
    std::ranges::for_each(DocumentWindows(), AskToClose);
}

bool QueryCloseAllWindows()
{
    return std::ranges::all_of(DocumentWindows(), AskToClose);
}

bool ShowDocumentCursor(HDC dc, LPARAM hitTest)
{
    if (LOWORD(hitTest) != HTCLIENT)
        return false;
    SetCursor(GetWindowCursor(dc));
    return true;
}
