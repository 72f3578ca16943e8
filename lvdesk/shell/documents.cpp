#include "lvdesk/shell/documents.h"

#include "common/guards.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/shell/window_classes.h"

#include <algorithm>

namespace {

bool gAskingToClose = false;
bool gDiscarding = false;
WNDPROC gClientProcedure = nullptr;

bool AskToClose(HWND window)
{
    const Restore asking{gAskingToClose, true};
    SendMessageA(gApp.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    SendMessageA(window, WM_CLOSE, 0, 0);
    return !IsWindow(window);
}

// A modal dialog or message box disables the frame, its owner. The program's own close sequence goes on under
// the questions that it asks.
bool IsHeldByDialog()
{
    return !gAskingToClose && !IsWindowEnabled(gApp.frame);
}

bool IsDocumentWindow(HWND window)
{
    const std::vector<HWND> windows = DocumentWindows();
    return std::ranges::find(windows, window) != windows.end();
}

LRESULT CALLBACK GuardedClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HandlerAtWork working;
    if (message == WM_MDIDESTROY && !gDiscarding) {
        const auto document = reinterpret_cast<HWND>(wParam);
        if (!IsHeldByDialog() && FindsProgramAtRest() && IsDocumentWindow(document))
            SendMessageA(document, WM_CLOSE, 0, 0);
        return 0;
    }
    // Nor can another program switch documents while a dialog or a box holds the program, as the user cannot:
    // what the dialog's command does at its end would go to another window than the one it was given.
    if ((message == WM_MDIACTIVATE || message == WM_MDINEXT) && IsHeldByDialog())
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
    const auto window = reinterpret_cast<HWND>(
        SendMessageA(gApp.client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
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

void DiscardDocument(HWND window)
{
    const Restore discarding{gDiscarding, true};
    SendMessageA(gApp.client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
}

void GuardDocumentClient()
{
    gClientProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(gApp.client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardedClientProc)));
}

bool MayCloseDocument()
{
    return !IsHeldByDialog() && !IsLookingForStop();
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
