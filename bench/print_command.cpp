/*
 * Runs the Print to File command and answers its dialogs from a timer. The command is sent
 * synchronously, and the dialogs' own message loops dispatch the ticks to Act, which compares the
 * front window's caption with the awaited step and performs it. The state is global because a
 * timer callback is handed no context, so only one run can be under way.
 */
#include "bench/print_command.h"

#include "bench/bench.h"
#include "common/file.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/print/print_file_ids.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The action awaited next; the same caption shows before and after browsing, and only the step
// tells the two apart.
enum class Step { Browse, ChooseFile, Confirm, Render };

struct User {
    int width;
    Step step = Step::Browse;
    Clock::time_point confirmed{};
} gUser;

void ChooseFile(HWND dialog)
{
    const HWND styles = GetDlgItem(dialog, IDC_FILE_STYLE);
    const LRESULT plain = SendMessageA(styles, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("24-bit"));
    SendMessageA(styles, CB_SETCURSEL, plain, 0);
    // CB_SETCURSEL does not notify the parent, so the notification is sent by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FILE_STYLE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(styles));
    SetDlgItemTextA(dialog, IDC_FILE_NAME, JoinPath(CurrentDirectory(), "ours.tga").c_str());
}

// Takes the next step once its dialog is in front.
void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND dialog = GetLastActivePopup(gApp.frame);
    const std::string caption = WindowText(dialog);
    if (gUser.step == Step::Browse && caption == "Print to File") {
        // The step moves on before the message is posted, so a later tick cannot repeat it.
        // Posting lets this callback return before the next dialog opens.
        gUser.step = Step::ChooseFile;
        PostMessageA(dialog, WM_COMMAND, IDC_TARGET_BROWSE, 0);
    } else if (gUser.step == Step::ChooseFile && caption == "Save Image") {
        gUser.step = Step::Confirm;
        ChooseFile(dialog);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else if (gUser.step == Step::Confirm && caption == "Print to File") {
        gUser.step = Step::Render;
        Require(ItemText(dialog, IDC_TARGET_STYLE) == "24-bit - tga", "choosing the picture's style");
        SetDlgItemInt(dialog, IDC_TARGET_WIDTH, gUser.width, FALSE);
        gUser.confirmed = Clock::now();
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
}

} // namespace

double RunPrintToFileCommand(int width)
{
    constexpr UINT kPollMilliseconds = 50;
    // Removed so that the check at the end cannot be met by an earlier run's file.
    DeleteFileA("ours.tga");
    gUser = {width};
    const UINT_PTR timer = SetTimer(nullptr, 0, kPollMilliseconds, Act);
    SendMessageA(gApp.frame, WM_COMMAND, CMD_PRINT_TO_FILE, 0);
    const std::chrono::duration<double> taken = Clock::now() - gUser.confirmed;
    KillTimer(nullptr, timer);
    Require(FileExists("ours.tga"), "Print to File");
    return taken.count();
}
