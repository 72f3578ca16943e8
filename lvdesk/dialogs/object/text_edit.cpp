/*
 * Lets the user edit a block of text in a single edit control. The form's callback loads the
 * control at opening, passes the buttons on to it as messages, and at OK copies the text out if
 * the control reports a change. Until then the control alone holds the edits.
 */
#include "lvdesk/dialogs/object/text_edit.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/text.h"
#include "common/window.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/object/text_edit_ids.h"
#include "lvdesk/scene/units.h"

namespace {

constexpr int kFontPoints = 12;

struct EditButton {
    int id;
    UINT message;
};

constexpr EditButton kEditButtons[] = {
    {IDC_TEXT_EDIT_UNDO, EM_UNDO},
    {IDC_TEXT_EDIT_CUT, WM_CUT},
    {IDC_TEXT_EDIT_COPY, WM_COPY},
    {IDC_TEXT_EDIT_PASTE, WM_PASTE},
};

OwnedFont CreateFieldFont(HWND owner)
{
    LOGFONTA font{};
    // Negative for the height of the characters: at 96 dots per inch, -96 * 12 / 72 = -16 pixels.
    font.lfHeight = -GetDeviceCaps(BorrowDC(owner).Get(), LOGPIXELSY) * kFontPoints / kPointsPerInch;
    CopyText(font.lfFaceName, "Arial");
    return OwnedFont{CreateFontIndirectA(&font)};
}

} // namespace

std::optional<std::string> ShowTextEditDialog(HWND owner, const std::string& text)
{
    // Declared ahead of RunDialog because WM_SETFONT does not hand over ownership: the font must
    // outlive the control.
    const OwnedFont font = CreateFieldFont(owner);
    std::optional<std::string> edited;
    RunDialog("TEXTEDIT", owner, [&](Form& form) {
        const HWND field = GetDlgItem(form.Window(), IDC_TEXT_EDIT_FIELD);
        if (form.Opening()) {
            SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
            SendMessageA(field, EM_SETLIMITTEXT, 0, 0); // as much as the control can hold
            SetWindowTextA(field, text.c_str());
        }
        for (const EditButton& button : kEditButtons) {
            if (form.Button(button.id)) {
                SendMessageA(field, button.message, 0, 0);
                // The click moved the focus to the button; typing should go on in the text.
                SetFocus(field);
            }
        }
        if (form.Button(IDOK)) {
            if (SendMessageA(field, EM_GETMODIFY, 0, 0))
                edited = WindowText(field);
            form.End(IDOK);
        }
    });
    return edited;
}
