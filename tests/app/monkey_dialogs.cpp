// The monkey knows no dialog in particular: it works whatever controls it finds.
#include "tests/app/monkey.h"

#include "common/file.h"
#include "common/window.h"
#include "ctlkit32/ctlkit32.h"

#include <dlgs.h>

namespace {

constexpr int kMessageBoxText = 0xFFFF;
// Counted over one call of FinishDialogs, across all dialogs that follow one another in it.
constexpr int kMostStepsInDialogs = 400;

constexpr const char* kOrdinaryValues[] = {"1", "2", "3", "7", "12", "25"};
// Among these are an empty text, negative numbers, a number too large for 32 bits, text that is no
// number, and a printf conversion that would show if input were used as a format.
constexpr const char* kWildValues[] = {"",    "0",   "-1",  "-100",        "0.01", "1.5", "50",  "90",
                                       "100", "180", "360", "99999999999", "4k",   "-",   "A%sW"};

// In these, a large number is a fair request for minutes of work.
bool MultipliesWork(const std::string& caption)
{
    return std::ranges::any_of(std::array{"Duplicate", "Space", "Morph", "Print to File"},
                               [&](const char* word) { return caption.starts_with(word); });
}

// Also false for a null handle, so results of GetDlgItem can be passed without a check.
bool IsUsable(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const std::string kind = ToUpper(ClassNameOf(control));
        const int id = GetDlgCtrlID(control);
        // Group boxes have the class BUTTON too and differ only in the type bits of their style.
        const bool frame =
            kind == "BUTTON" && (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        // Ids up to IDCANCEL are left out, so OK and Cancel are pressed only by Close. Yes and No
        // have higher ids and stay in the list.
        if (IsUsable(control) && kind != "STATIC" && !frame && id > IDCANCEL && id != kMessageBoxText)
            controls.push_back(control);
    }
    return controls;
}

} // namespace

void Monkey::FinishDialogs()
{
    HWND previous = nullptr;
    // The front dialog is asked for anew in each round, because a step may have closed it or
    // opened another above it.
    for (int steps = 0; const HWND dialog = app_.FrontDialog(); ++steps) {
        Button(false);
        if (steps > kMostStepsInDialogs)
            app_.Fail("The dialogs do not end");
        // A dialog is counted once while it stays in front, and again when it returns from behind
        // another.
        if (std::exchange(previous, dialog) != dialog)
            ++tally_['"' + RemoteText(dialog) + '"'];
        WorkDialog(dialog);
    }
}

void Monkey::WorkDialog(HWND dialog)
{
    const std::string caption = RemoteText(dialog);
    if (caption == "Debug Message" || caption == "Low Memory")
        app_.Fail(caption + ": " + RemoteText(GetDlgItem(dialog, kMessageBoxText)));
    // Whatever is posted meanwhile must wait for the dialog, or be dropped.
    if (posting_ && OneIn(3))
        return PostAnything();
    if (GetDlgItem(dialog, edt1) && GetDlgItem(dialog, lst2))
        return WorkFileDialog(dialog, caption);

    const std::vector<HWND> controls = ControlsOf(dialog);
    // The system's colour dialog is not ours to test.
    if (controls.empty() || OneIn(caption == "Color" ? 2 : 8))
        Close(dialog);
    else
        WorkControl(dialog, AnyOf(controls));
}

// Only names in the test's own folder are ever chosen.
void Monkey::WorkFileDialog(HWND dialog, const std::string& caption)
{
    const bool picture = caption.find("Image") != caption.npos || caption.find("Bitmap") != caption.npos;
    std::string name = picture ? AnyOf(std::array{"given.bmp", "given.bmp", "a.tga", "a.pcx", "a.tif"})
                               : AnyOf(std::array{"a.wsc", "b.wsc", "a.wob"});
    if (caption == "Select Image File" && !FileExists(name))
        name = "given.bmp";
    // For a dialog with lst2, Close answers Cancel every time, so no name that happens to stand in
    // the field is accepted.
    if (OneIn(6) || !IsUsable(GetDlgItem(dialog, edt1)))
        return Close(dialog);
    Note(caption + ": " + name);
    app_.ChooseFile(name);
}

void Monkey::WorkControl(HWND dialog, HWND control)
{
    const std::string kind = ToUpper(ClassNameOf(control)), caption = RemoteText(dialog);
    const int id = GetDlgCtrlID(control);
    const std::string where = Format("%s: %s %d", caption.c_str(), kind.c_str(), id);

    if (kind == "EDIT") {
        // The condition groups as (MultipliesWork or OneIn(2)), so wild values reach other dialogs
        // half of the time and those that multiply work not at all.
        const char* value = MultipliesWork(caption) || OneIn(2) ? AnyOf(kOrdinaryValues) : AnyOf(kWildValues);
        Note(where + " = " + value);
        ProgramDialog{app_, dialog}.Type(id, value);
        return;
    }
    if (kind == "COMBOBOX") {
        // An empty list gives 0 - 1 = -1, which is raised to 0. Otherwise Between(0, -1) would
        // divide by zero.
        const int entry = Between(0, std::max<int>(SendMessageA(control, CB_GETCOUNT, 0, 0) - 1, 0));
        Note(where + Format(" = entry %d", entry));
        PostMessageA(control, CB_SETCURSEL, entry, 0);
        // CB_SETCURSEL does not notify the parent, so the notification is posted by hand, after
        // the selection it reports.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
    } else if (kind == "BUTTON") {
        Note(where);
        // Posted, because a sent click that opens a modal dialog would not return until that
        // dialog closes.
        PostMessageA(control, BM_CLICK, 0, 0);
    } else {
        // Chips, spins and scroll bars.
        const RECT area = ClientRectOf(control);
        // Aims at a quarter or three quarters of the height, so both halves of an up-down control
        // are met: in one 20 pixels high, y is 5 or 15.
        const LPARAM at = MAKELPARAM(area.right / 2, area.bottom * (OneIn(2) ? 1 : 3) / 4);
        Note(where);
        PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(control, WM_LBUTTONUP, 0, at);
    }
    app_.Settle();
}

void Monkey::Close(HWND dialog)
{
    std::vector<int> answers;
    // Repeating IDOK weights the choice: where only OK and Cancel are usable, OK is taken four
    // times in five.
    for (const int id : {IDOK, IDOK, IDOK, IDOK, IDCANCEL, IDYES, IDNO}) {
        if (IsUsable(GetDlgItem(dialog, id)))
            answers.push_back(id);
    }
    const int answer = answers.empty() || GetDlgItem(dialog, lst2) ? IDCANCEL : AnyOf(answers);
    Note(Format("%s: answer %d", RemoteText(dialog).c_str(), answer));
    ProgramDialog{app_, dialog}.Press(answer);
}
