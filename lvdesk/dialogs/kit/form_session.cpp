// The dialog procedure behind every form: it turns messages into runs of the form's function.
#include "lvdesk/dialogs/kit/form_session.h"

#include "common/guards.h"
#include "common/window.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"

#include <utility>

namespace {

constexpr UINT_PTR kPreviewTimer = 100;

// Dialog units round, which would leave a gap or an overlap here and there.
void JoinSpinsToFields(HWND dialog)
{
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (ClassNameOf(control) == SPIN_CLASS)
            AlignItemsHorz(dialog, GetDlgCtrlID(control) - 1, GetDlgCtrlID(control), -1);
    }
}

// The system chose the first control before the form had hidden or disabled any.
void FocusFirstControl(HWND dialog)
{
    if (const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE))
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

bool IsForTheForm(UINT message)
{
    return message == WM_HSCROLL || message == WM_VSCROLL || message == WM_SETCURSOR || message == WM_TIMER ||
           message == WM_DRAWITEM || message == WM_DESTROY || message > DM_REPOSITION ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// Serves every form. The creation parameter is the session, so no other module can open a form.
INT_PTR CALLBACK FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<FormSession*>(lParam)->window = dialog;
    }
    auto* const session = reinterpret_cast<FormSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    return session ? session->Handle(message, wParam, lParam) : FALSE;
}

} // namespace

void FormSession::ShowValues()
{
    const Restore guard{showing, true};
    Form form{*this, nullptr};
    describe(form);
}

void FormSession::RedrawPreview()
{
    KillTimer(window, kPreviewTimer);
    if (previewId)
        InvalidateRect(GetDlgItem(window, previewId), nullptr, FALSE);
}

void FormSession::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG event{window, message, wParam, lParam, 0, {}};
    Form form{*this, &event};
    describe(form);
    for (const int id : {IDOK, IDCANCEL}) {
        if (form.IsCommand(id, BN_CLICKED) && !form.pressed_)
            form.End(id);
    }
    if (!form.taken_ || ended)
        return;

    ShowValues();
    if (form.redrawNow_)
        RedrawPreview();
    else if (form.changed_ && previewId)
        SetTimer(window, kPreviewTimer, options.previewDelay, nullptr);
}

void FormSession::FinishTyping()
{
    if (const int id = std::exchange(fieldBeingTyped, 0))
        Dispatch(FORM_TYPING_DONE, id, 0);
}

void FormSession::Open()
{
    CenterWindow(window, GetWindow(window, GW_OWNER), options.centerStep);
    JoinSpinsToFields(window);
    Dispatch(FORM_OPENING, 0, 0);
    ShowValues();
    if (!IsChild(window, GetFocus()))
        FocusFirstControl(window);
}

void FormSession::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter presses a button while the focus stays in the field.
    if (LOWORD(wParam) != fieldBeingTyped || HIWORD(wParam) == EN_KILLFOCUS)
        FinishTyping();
    Dispatch(WM_COMMAND, wParam, lParam);
}

INT_PTR FormSession::ColorLabel(HDC dc, HWND label) const
{
    const auto color = textColors.find(GetDlgCtrlID(label));
    if (color == textColors.end())
        return FALSE;
    SetTextColor(dc, color->second);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

INT_PTR FormSession::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: Open(); return FALSE;
    case WM_CTLCOLORSTATIC: return ColorLabel(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    // A form is destroyed once it has ended. Any program can post or send the destroy messages before that,
    // and a dialog that took one would answer no button again, nor let the program go on.
    case WM_NCDESTROY:
        if (!ended)
            return TRUE;
        ZelRemoveHandle(window, nullptr);
        return FALSE;
    case WM_DESTROY:
        if (!ended)
            return TRUE;
        break;
    case WM_COMMAND:
        if (!showing && !ended)
            OnCommand(wParam, lParam);
        return TRUE;
    case WM_TIMER:
        if (wParam != kPreviewTimer)
            break;
        RedrawPreview();
        return TRUE;
    case SPIN_CHANGED: FinishTyping(); break;
    default: break;
    }

    if (!IsForTheForm(message))
        return FALSE;
    const Restore outerReply{reply, std::nullopt};
    Dispatch(message, wParam, lParam);
    if (reply)
        SetWindowLongPtrA(window, DWLP_MSGRESULT, *reply);
    return reply.has_value();
}

int RunDialog(const char* templateName, HWND owner, const std::function<void(Form&)>& describe,
              const DialogOptions& options)
{
    FormSession session{describe, options};
    const INT_PTR result = DialogBoxParamA(gApp.instance, templateName, QuestionOwner(owner), FormProc,
                                           reinterpret_cast<LPARAM>(&session));
    return session.window && result != -1 ? static_cast<int>(result) : IDCANCEL;
}

std::vector<std::string> LoadTexts(UINT firstId, UINT lastId)
{
    std::vector<std::string> texts;
    for (UINT id = firstId; id <= lastId; ++id)
        texts.push_back(LoadText(id));
    return texts;
}
