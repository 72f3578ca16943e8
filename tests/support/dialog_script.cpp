/*
 * Drives modal dialogs from inside their own message loops. A timer set by the constructor calls
 * Poll, which finds its DialogScript in gScripts and lets RunNext hand the next script an enabled
 * dialog that was not open before. Scripts act through the free functions, which send messages
 * straight to the controls or the dialog. All of it belongs on the thread that opens the dialogs,
 * because both the timer and the search for windows are bound to the calling thread.
 */
#include "tests/support/dialog_script.h"

#include "common/text.h"
#include "ctlkit32/ctlkit32.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr UINT kPollInterval = 10;
// Only a test that fails waits this long.
constexpr DWORD kPatience = 45'000;

// A timer without a window gives its callback only an id, so this map leads from the id back to
// the object.
std::map<UINT_PTR, DialogScript*> gScripts;

std::set<HWND> VisibleDialogs()
{
    std::set<HWND> dialogs;
    const WNDENUMPROC collect = [](HWND window, LPARAM found) WINAPI -> BOOL {
        // The class name that Windows gives its dialog boxes.
        if (IsWindowVisible(window) && ClassNameOf(window) == "#32770")
            reinterpret_cast<std::set<HWND>*>(found)->insert(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

HWND UsableItem(HWND dialog, int id)
{
    // A failed expectation does not end the script, so callers go on with null.
    const bool usable = IsItemShown(dialog, id) && IsItemEnabled(dialog, id);
    EXPECT_TRUE(usable) << "control " << id << " of \"" << WindowText(dialog) << "\" cannot be used";
    return usable ? GetDlgItem(dialog, id) : nullptr;
}

void Click(HWND control, int y)
{
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, y));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, y));
}

bool IsComboBox(HWND control)
{
    return EqualsIgnoringCase(ClassNameOf(control), "ComboBox");
}

} // namespace

DialogScript::DialogScript(std::initializer_list<Script> scripts)
    : scripts_{scripts}, openBefore_{VisibleDialogs()}, timer_{SetTimer(nullptr, 0, kPollInterval, Poll)}
{
    gScripts[timer_] = this;
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, timer_);
    gScripts.erase(timer_);
    EXPECT_EQ(scripts_.size(), 0U) << "expected dialogs did not open";
}

void CALLBACK DialogScript::Poll(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (const auto script = gScripts.find(timer); script != gScripts.end())
        script->second->RunNext();
}

void DialogScript::RunNext()
{
    // A script may pump messages, and the timer then fires inside it; running_ keeps the next
    // script from starting meanwhile.
    if (running_ || scripts_.empty())
        return;
    for (const HWND dialog : VisibleDialogs()) {
        // A dialog that has opened a modal one is disabled, so it is passed over until the inner
        // one is gone.
        if (openBefore_.contains(dialog) || !IsWindowEnabled(dialog))
            continue;
        const Restore busy{running_, true};
        // Off the queue before it runs, so the destructor finds only scripts that never started.
        const Script script = std::move(scripts_.front());
        scripts_.pop_front();
        script(dialog);
        PumpMessages();
        if (IsWindowVisible(dialog))
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        // A dialog that stays open despite IDCANCEL would hold the test in its modal loop, so it
        // is ended directly.
        if (IsWindowVisible(dialog))
            EndDialog(dialog, IDCANCEL);
        PostMessageA(dialog, WM_NULL, 0, 0); // wakes the dialog's message loop
        return;
    }
}

void Press(HWND dialog, int id)
{
    if (id == IDCANCEL)
        SendMessageA(dialog, WM_COMMAND, id, 0);
    else if (const HWND button = UsableItem(dialog, id); button && id == IDOK)
        SendMessageA(dialog, WM_COMMAND, id, reinterpret_cast<LPARAM>(button));
    else if (button)
        SendMessageA(button, BM_CLICK, 0, 0);
}

void Type(HWND dialog, int id, const std::string& text)
{
    const HWND field = UsableItem(dialog, id);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    // The first key replaces the selection; without a key it has to be cleared explicitly.
    if (text.empty())
        SendMessageA(field, WM_CLEAR, 0, 0);
    // Unsigned, because a negative char such as 0xE9 would be sign-extended when it becomes a
    // WPARAM.
    for (const unsigned char key : text)
        SendMessageA(field, WM_CHAR, key, 0);
}

void Enter(HWND dialog, int id, const std::string& text)
{
    Type(dialog, id, text);
    // Moves the focus to the next tab stop, so the field notifies the dialog that it has lost it.
    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
}

void Step(HWND dialog, int fieldId, int steps)
{
    // The spin must have the id that follows its field's. Steps of 3 click its top row of pixels
    // three times, steps of -2 its bottom row twice.
    const HWND spin = UsableItem(dialog, fieldId + 1);
    for (int step = 0; step < std::abs(steps); ++step)
        Click(spin, steps > 0 ? 0 : ClientRectOf(spin).bottom - 1);
}

void Choose(HWND dialog, int id, int index)
{
    const HWND list = UsableItem(dialog, id);
    EXPECT_EQ(SendMessageA(list, IsComboBox(list) ? CB_SETCURSEL : LB_SETCURSEL, index, 0), index);
    // Setting a selection by message sends no notification, so the dialog is told here.
    // CBN_SELCHANGE equals LBN_SELCHANGE, so one code serves both kinds of list.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ClickChip(HWND dialog, int id)
{
    Click(UsableItem(dialog, id), 2);
}

void ChooseColorOfChip(HWND dialog, int id, COLORREF color)
{
    if (UsableItem(dialog, id))
        SendMessageA(dialog, CHIP_COLORCHANGED, id, color);
}

void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpMessagesUntil(const std::string& what, const std::function<bool()>& holds)
{
    for (const ULONGLONG end = GetTickCount64() + kPatience; !holds(); Sleep(1)) {
        PumpMessages();
        // Asked again, because the messages just pumped may have brought the state about.
        if (GetTickCount64() > end && !holds()) {
            ADD_FAILURE() << "Waited in vain until " << what;
            return false;
        }
    }
    return true;
}

PaintCount::PaintCount(HWND window) : window_{window}
{
    SetWindowSubclass(window_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

PaintCount::~PaintCount()
{
    RemoveWindowSubclass(window_, Procedure, 0);
}

LRESULT CALLBACK PaintCount::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self)
{
    if (message == WM_PAINT)
        ++reinterpret_cast<PaintCount*>(self)->count_;
    // WM_PAINT must reach the window too: without painting, its region stays invalid and the
    // message keeps coming.
    return DefSubclassProc(window, message, wParam, lParam);
}

bool IsItemShown(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id));
}

bool IsItemEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

std::vector<std::string> ListEntries(HWND dialog, int id)
{
    const HWND list = GetDlgItem(dialog, id);
    const bool combo = IsComboBox(list);
    std::vector<std::string> entries(SendMessageA(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].resize(SendMessageA(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0));
        // The control also writes a terminating null, which falls on the string's own.
        SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(entries[i].data()));
    }
    return entries;
}

void SaveDialogPicture(HWND dialog, const std::string& name)
{
    PumpMessages();
    HideCaret(nullptr);
    // Hiding a caret is cumulative, so each HideCaret needs its ShowCaret, even if saving throws.
    const OnExit showCaret{[] { ShowCaret(nullptr); }};
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CreateDirectoryA(ArtifactFile("dialogs").c_str(), nullptr);
    SavePicture(CaptureClientArea(dialog), ArtifactFile("dialogs\\" + name + ".png"));
}
