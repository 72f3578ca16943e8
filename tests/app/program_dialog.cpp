// Everything here is posted, never sent: any of it may open another dialog.

#include "common/window.h"
#include "tests/app/program.h"

// Works the controls of a dialog that belongs to another process, through window messages.
// UsableItem stops the test when a control is hidden or disabled. The actions post their messages
// in the order that the dialog must handle them, then wait in Settle, except PressAndGoOn. The
// queries at the end read the present state without waiting.
HWND ProgramDialog::UsableItem(int id) const
{
    if (!IsWindowVisible(GetDlgItem(window_, id)) || !IsEnabled(id))
        program_.Fail(Format("Control %d of \"%s\" cannot be used", id, RemoteText(window_).c_str()));
    return GetDlgItem(window_, id);
}

void ProgramDialog::PressAndGoOn(int id) const
{
    // Like Enter and Escape, these two need no button.
    if (id == IDOK || id == IDCANCEL)
        PostMessageA(window_, WM_COMMAND, id, reinterpret_cast<LPARAM>(GetDlgItem(window_, id)));
    else
        PostMessageA(UsableItem(id), BM_CLICK, 0, 0);
}

const ProgramDialog& ProgramDialog::Press(int id) const
{
    // A button that exists must be usable, since the WM_COMMAND that PressAndGoOn posts for IDOK
    // would go round a disabled one.
    if (id == IDOK && GetDlgItem(window_, id))
        UsableItem(id);
    PressAndGoOn(id);
    program_.Settle();
    return *this;
}

const ProgramDialog& ProgramDialog::Type(int id, const std::string& text) const
{
    const HWND field = UsableItem(id);
    PostMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    // Selects everything, so that the first character replaces the old text.
    PostMessageA(field, EM_SETSEL, 0, -1);
    if (text.empty())
        PostMessageA(field, WM_CLEAR, 0, 0);
    // An unsigned key keeps codes above 127 from being sign-extended in WPARAM.
    for (const unsigned char key : text)
        PostMessageA(field, WM_CHAR, key, 0);
    program_.Settle();
    return *this;
}

const ProgramDialog& ProgramDialog::Enter(int id, const std::string& text) const
{
    Type(id, text);
    PostMessageA(window_, WM_NEXTDLGCTL, 0, FALSE);
    program_.Settle();
    return *this;
}

const ProgramDialog& ProgramDialog::Choose(int id, const std::string& entry) const
{
    const HWND list = UsableItem(id);
    const bool combo = EqualsIgnoringCase(ClassNameOf(list), "ComboBox");
    const LRESULT index = SendMessageA(list, combo ? CB_FINDSTRING : LB_FINDSTRING, -1,
                                       reinterpret_cast<LPARAM>(entry.c_str()));
    if (index < 0)
        program_.Fail(Format("List %d has no \"%s\"", id, entry.c_str()));
    PostMessageA(list, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
    // Setting a selection by message notifies nobody, so the dialog is told here. LBN_SELCHANGE
    // has the same value, 1, and so serves lists too.
    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    program_.Settle();
    return *this;
}

std::string ProgramDialog::Text(int id) const
{
    return RemoteText(GetDlgItem(window_, id));
}

bool ProgramDialog::IsChecked(int id) const
{
    return IsDlgButtonChecked(window_, id) == BST_CHECKED;
}

bool ProgramDialog::IsEnabled(int id) const
{
    return IsWindowEnabled(GetDlgItem(window_, id));
}
