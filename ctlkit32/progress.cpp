// The time control, which is a progress bar, and the progress dialog around it.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/rect.h"
#include "common/text.h"
#include "ctlkit32/dialog_ids.h"

namespace {

// A percentage is painted as a raised bar in a sunken well above a scale, and a modeless dialog
// shows it with a title and a text. TimeWndProc creates a Bar at WM_CREATE, replaces its contents
// at TIME_SETINFO and frees it at WM_DESTROY. TimerRoutine opens the dialog and later takes
// updates; both paths end in ShowProgress, which passes the caller's record on to the bar. Stop is
// reported to the window that OpenProgress stored in the dialog.
struct Bar {
    COLORREF faceColor = RGB(0, 255, 0);
    COLORREF barColor = RGB(255, 0, 0);
    // SetInfo keeps this within 0 to 100, so the bar is never wider than the control.
    int percent = 0;
};

constexpr int kNarrowestBar = 8; // anything less would be all bevel
constexpr int kScaleSteps = 16;

void PaintScale(HDC dc, const RECT& client, int top)
{
    for (int i = 0; i <= kScaleSteps; ++i) {
        // Taking one off the width puts the last mark on the last column: a width of 161 gives
        // marks at 0, 10, 20 and so on up to 160.
        const int x = i * (client.right - 1) / kScaleSteps;
        // Odd marks get 0 extra rows, 2 gets 1, 4 gets 2, and 0, 8 and 16 get 4.
        const int emphasis = (i % 2 == 0) + (i % 4 == 0) + 2 * (i % 8 == 0);
        Fill(dc, {x, top, x + 1, top + client.bottom / 10 + 1 + emphasis}, kBlack);
    }
}

void Paint(HWND window)
{
    const PaintDC dc = BeginPainting(window);
    const SavedDC saved{dc.Get()};
    const Bar& state = StateOf<Bar>(window);
    const RECT client = ClientRectOf(window);
    const RECT well{0, 0, client.right, client.bottom * 3 / 4};
    const RECT bar{0, 0, state.percent * client.right / 100, well.bottom};

    // In a control 200 wide, 3 percent gives 6 pixels and no bar, while 4 percent gives 8 and the
    // first one.
    if (Width(bar) >= kNarrowestBar) {
        Fill(dc.Get(), DrawRaisedEdge(dc.Get(), DrawFrame(dc.Get(), bar, kBlack), 2), state.barColor);
        // The bar is painted first and then cut out of the clip region, so filling the well cannot
        // touch it.
        ExcludeClipRect(dc.Get(), bar.left, bar.top, bar.right, bar.bottom);
    }
    Fill(dc.Get(), DrawSunkenEdge(dc.Get(), DrawFrame(dc.Get(), well, kBlack), 2), state.faceColor);
    PaintScale(dc.Get(), client, well.bottom + 1);
}

void SetInfo(HWND window, const ProgressInfo& info)
{
    StateOf<Bar>(window) = {info.faceColor, info.barColor, std::clamp(info.percent, 0, 100)};
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ShowProgress(HWND dialog, const ProgressInfo& info)
{
    TestSetDlgItemText(dialog, IDC_PROGRESS_TEXT, std::string{TextOf(info.text)}.c_str());
    // The message is sent, not posted, so the bar has copied the values before the caller's record
    // can go away.
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, TIME_SETINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The caller is busy and takes few messages.
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void OpenProgress(HWND dialog, const ProgressInfo& info)
{
    // A dialog without an owner stays where it is, since the placing gives up on a null reference.
    CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 1);
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(info.owner));
    SetDlgItemTextA(dialog, IDC_PROGRESS_TITLE, std::string{TextOf(info.title)}.c_str());
    ShowProgress(dialog, info);
}

void OnProgressCommand(HWND dialog, int id)
{
    // Stop and cancel both only hide the dialog, and Stop alone tells the owner. The window lives
    // on until PROGRESS_CLOSE.
    if (id == IDC_PROGRESS_STOP)
        PostMessageA(reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER)), PROGRESS_STOPPED, 0, 0);
    if (id == IDC_PROGRESS_STOP || id == IDCANCEL)
        ShowWindow(dialog, SW_HIDE);
}

// Answers TRUE once `use` has had the record that the message points to, FALSE when there is none.
template <class Use>
BOOL WithProgress(LPARAM lParam, Use use)
{
    const auto* const info = reinterpret_cast<const ProgressInfo*>(lParam);
    return Exported(FALSE, {info}, [&] {
        use(*info);
        return TRUE;
    });
}

} // namespace

LRESULT CALLBACK TimeWndProc(HWND time, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE && IsOwnControl(time, TimeWndProc))
        return CreateState(time, Bar{});
    // Messages before WM_CREATE and after WM_DESTROY find no state and take the default path.
    if (!HasOwnState(time, TimeWndProc))
        return DefWindowProcA(time, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: FreeState(time); return 0;
    case TIME_SETINFO: return WithProgress(lParam, [&](const ProgressInfo& info) { SetInfo(time, info); });
    case WM_PAINT: Paint(time); return 0;
    default: return DefWindowProcA(time, message, wParam, lParam);
    }
}

INT_PTR CALLBACK TimerRoutine(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Exported(FALSE, {}, [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            return WithProgress(lParam, [&](const ProgressInfo& info) { OpenProgress(dialog, info); });
        case PROGRESS_UPDATE:
            return WithProgress(lParam, [&](const ProgressInfo& info) { ShowProgress(dialog, info); });
        case WM_COMMAND: OnProgressCommand(dialog, LOWORD(wParam)); return TRUE;
        case PROGRESS_CLOSE:
            DestroyWindow(dialog);
            MessageBeep(MB_OK);
            return TRUE;
        default: return FALSE;
        }
    });
}

HWND WINAPI CreateTimerDialog(HWND owner, const ProgressInfo* progress)
{
    return Exported(nullptr, {progress}, [&] {
        // WM_INITDIALOG arrives before this call returns and the pointer is not stored, so the
        // record need not outlive the call.
        return CreateDialogParamA(LibraryInstance(), "TimerRoutine", owner, TimerRoutine,
                                  reinterpret_cast<LPARAM>(progress));
    });
}
