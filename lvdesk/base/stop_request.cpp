#include "lvdesk/base/stop_request.h"

#include "common/text.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/stop_request_ids.h"

namespace {

int gLooksForStop = 0;

} // namespace

LookForStop::LookForStop()
{
    ++gLooksForStop;
}

LookForStop::~LookForStop()
{
    --gLooksForStop;
}

bool IsLookingForStop()
{
    return gLooksForStop > 0;
}

bool CheckStopRequest(const char* operation)
{
    MSG click;
    const bool clicked = [&] {
        const LookForStop looking;
        return PeekMessageA(&click, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE) != FALSE;
    }();
    // WM_QUIT passes every filter, and belongs to the message loop.
    if (clicked && click.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(click.wParam));
        return false;
    }
    if (!clicked && GetAsyncKeyState(VK_ESCAPE) >= 0)
        return false;
    return DialogBoxParamA(gApp.instance, "STOPPROCESSING", QuestionOwner(gApp.frame), StopProcessing,
                           reinterpret_cast<LPARAM>(operation)) == IDYES;
}

INT_PTR CALLBACK StopProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_STOP_QUESTION,
                        Format("Do you want to stop %s?", reinterpret_cast<const char*>(lParam)).c_str());
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 0);
        return TRUE;
    case WM_COMMAND:
        // Escape is ignored: the press that raised the question may still be repeating.
        if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
