// The rows of a form. Each looks at the event, or, when there is none, brings its control up to date.
#include "lvdesk/dialogs/kit/form.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "common/rect.h"
#include "common/text.h"
#include "common/window.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form_session.h"

#include <bit>

namespace {

constexpr int kNumberTextLimit = 99;
constexpr int kLeastGradientColors = 2;
constexpr int kImagesPerButton = 3;

// Combo boxes and list boxes do the same things under different numbers.
struct ListMessages {
    UINT reset, add, select, selection;
};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL};
// ListRow compares with CBN_SELCHANGE for both kinds of list.
static_assert(CBN_SELCHANGE == LBN_SELCHANGE);

bool IsOfClass(HWND control, const char* name)
{
    return EqualsIgnoringCase(ClassNameOf(control), name);
}

// Stores what a control has been given; true when that is news.
template <class Value>
bool Remember(std::map<int, Value>& given, int id, const Value& value)
{
    // The first value for an id counts as news. Rows use this to refill or repaint a control when
    // something differs, not at each update.
    const auto known = given.find(id);
    if (known != given.end() && known->second == value)
        return false;
    given[id] = value;
    return true;
}

// The control and, if it is a field, its spin and its label.
std::vector<HWND> WithCompanions(HWND control)
{
    std::vector<HWND> group{control};
    // A missing control comes back as a group of one null, which ShowControl and EnableControl
    // pass over.
    if (!control || IsOfClass(control, "Button") || IsOfClass(control, "Static"))
        return group;
    // The neighbours are found by window order, which follows the template: a field's label must
    // stand directly before it and its spin directly after it.
    if (const HWND next = GetWindow(control, GW_HWNDNEXT); IsOfClass(next, SPIN_CLASS))
        group.push_back(next);
    // IDC_STATIC is -1 in 16 or in 32 bits, depending on the template's format.
    if (const HWND label = GetWindow(control, GW_HWNDPREV);
        IsOfClass(label, "Static") && LOWORD(GetDlgCtrlID(label)) == 0xFFFF)
        group.push_back(label);
    return group;
}

// The keyboard goes dead when the control that has the focus is disabled or hidden.
void PassFocusOn(HWND control)
{
    // The focus has to move while the control can still be left in the normal way, so callers do
    // this before they hide or disable it.
    if (control == GetFocus())
        SendMessageA(GetParent(control), WM_NEXTDLGCTL, 0, FALSE);
}

void ShowControl(HWND control, bool shown)
{
    if (!control || HasStyle(control, WS_VISIBLE) == shown)
        return;
    if (!shown)
        PassFocusOn(control);
    ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
}

void EnableControl(HWND control, bool enabled)
{
    // WS_DISABLED is the reverse of `enabled`, so a difference between the two means that the
    // control is already as wanted.
    if (!control || HasStyle(control, WS_DISABLED) != enabled)
        return;
    if (!enabled)
        PassFocusOn(control);
    EnableWindow(control, enabled);
}

// Keeps the caret behind the character it followed.
void FilterField(HWND edit, double value, const NumberFormat& format)
{
    std::string text = WindowText(edit);
    // The place is counted from the end, since the filter takes out characters before the caret.
    // With "12a4" and the caret behind the "a", one character follows; if "124" is left, the caret
    // goes to 2, again just before the "4".
    const int afterCaret = static_cast<int>(text.size()) - HIWORD(SendMessageA(edit, EM_GETSEL, 0, 0));
    if (FilterNumberText(text, format))
        return;
    if (format.revertsBadText)
        text = NumberText(value, format);
    SetWindowTextA(edit, text.c_str());
    // A text put back from the value can be shorter than what followed the caret, hence the lower
    // bound of 0.
    const int caret = std::max(static_cast<int>(text.size()) - afterCaret, 0);
    SendMessageA(edit, EM_SETSEL, caret, caret);
}

void SetUpSpin(HWND spin, double value, const NumberFormat& format)
{
    const NumberFormat::Range range = format.spinRange.value_or(format.range);
    const SpinInfo info{RoundToNearest(value), range.minimum, range.maximum, format.step};
    // The id after a number field may belong to another kind of control, or to none.
    if (IsOfClass(spin, SPIN_CLASS))
        SendMessageA(spin, SPIN_SETINFO, 0, reinterpret_cast<LPARAM>(&info));
}

void FitToBitmap(HWND button, const char* name)
{
    const OwnedBitmap bitmap{LoadBitmapA(gApp.instance, name)};
    BITMAP size{};
    if (bitmap && GetObjectA(bitmap.Get(), sizeof size, &size)) {
        // The images lie one below another in the bitmap, so one that is 60 lines high gives a
        // button of 20.
        SetWindowPos(button, nullptr, 0, 0, size.bmWidth, size.bmHeight / kImagesPerButton,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PaintOffScreen(const DRAWITEMSTRUCT& item, const std::function<void(HDC, const RECT&)>& draw)
{
    // `draw` works in coordinates that start at 0, 0, wherever the item lies in its window. The
    // finished picture is copied in one go, so the user does not see it being built up.
    const RECT box{0, 0, Width(item.rcItem), Height(item.rcItem)};
    const DibSection picture{box.right, box.bottom};
    const MemoryDC dc = OpenMemoryDC(item.hDC, picture);
    if (!picture || !dc)
        return;
    FillRect(dc.Get(), &box, GetSysColorBrush(COLOR_BTNFACE));
    {
        // The inner block ends before the copy, so that a clip region or mapping set by `draw`
        // does not affect BitBlt.
        const SavedDC saved{dc.Get()};
        draw(dc.Get(), box);
    }
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, box.right, box.bottom, dc.Get(), 0, 0, SRCCOPY);
}

} // namespace

HWND Form::Window() const
{
    return session_.window;
}

HWND Form::Item(int id) const
{
    return GetDlgItem(session_.window, id);
}

bool Form::Is(UINT message, int id) const
{
    return event_ && event_->message == message && event_->wParam == static_cast<WPARAM>(id);
}

bool Form::IsCommand(int id, UINT notification) const
{
    // WM_COMMAND carries the id in the low word and the notification in the high one, and MAKELONG
    // builds the same number.
    return Is(WM_COMMAND, MAKELONG(id, notification));
}

bool Form::Take(bool changed)
{
    // Both flags gather over all rows of a pass, so a row that has nothing to do cannot undo an
    // earlier one. Take(false) marks an event as dealt with though no value changed.
    taken_ = true;
    changed_ |= changed;
    return changed;
}

// ---- Rows that edit a value

// `value` is in the format's small units. True when the user has given one, changed or not.
bool Form::NumberRow(int id, double& value, const NumberFormat& format)
{
    if (Showing()) {
        // The field in which the user is typing keeps its text; rewriting it from the value would
        // change it under the caret.
        if (session_.fieldBeingTyped != id)
            TestSetDlgItemText(Window(), id, NumberText(value, format).c_str());
        SetUpSpin(Item(id + 1), value, format);
    } else if (Is(FORM_OPENING, 0)) {
        SendMessageA(Item(id), EM_LIMITTEXT, kNumberTextLimit, 0);
    } else if (IsCommand(id, EN_UPDATE)) {
        // FilterField may set the text, and the edit control then sends EN_UPDATE again. While
        // `showing` is set, that counts as the form's own doing. The value stays untouched here
        // and is read at FORM_TYPING_DONE.
        const Restore ownChange{session_.showing, true};
        session_.typed = true;
        session_.fieldBeingTyped = id;
        FilterField(Item(id), value, format);
    } else if (Is(FORM_TYPING_DONE, id)) {
        value = ReadNumberText(ItemText(Window(), id), format);
        return true;
    } else if (Is(SPIN_CHANGED, id + 1)) {
        // The spin's value is kept as it is. Rounded to what the field shows, a step that is not a whole
        // number of the units shown would skip a number at one press and show the same one at the next.
        value = static_cast<int>(event_->lParam);
        return true;
    }
    return false;
}

bool Form::Number(int id, int& value, const NumberFormat& format)
{
    double given = value;
    // Giving the old number again is still taken as an event, but it is not reported as a change.
    return NumberRow(id, given, format) && Take(Assign(value, RoundToNearest(given)));
}

bool Form::Number(int id, LONG& value, const NumberFormat& format)
{
    double given = value;
    return NumberRow(id, given, format) && Take(Assign(value, LONG{RoundToNearest(given)}));
}

bool Form::Number(int id, float& value, const NumberFormat& format)
{
    // NumberRow works in small units: with 100 of them to the unit, 1.5 is edited as 150 and
    // divided again on the way back.
    double given = value * format.perUnit;
    return NumberRow(id, given, format) && Take(Assign(value, static_cast<float>(given / format.perUnit)));
}

bool Form::Text(int id, std::string& text, int maxLength)
{
    if (Showing()) {
        SendMessageA(Item(id), EM_LIMITTEXT, maxLength, 0);
        TestSetDlgItemText(Window(), id, text.c_str());
    }
    // EM_LIMITTEXT holds back typing but not a text set by the program, so the length is cut here
    // as well.
    return IsCommand(id, EN_CHANGE) && Take(Assign(text, ItemText(Window(), id).substr(0, maxLength)));
}

// True when the button was clicked.
bool Form::CheckRow(int id, bool checked)
{
    if (Showing() && (IsDlgButtonChecked(Window(), id) != static_cast<UINT>(checked)))
        CheckDlgButton(Window(), id, checked);
    return IsCommand(id, BN_CLICKED) && Take(true);
}

// True when the button was pressed.
bool Form::PictureRow(int id, bool current, const char* bitmap, int depth)
{
    if (Showing() && Remember(session_.pressedPictures, id, current))
        InvalidateRect(Item(id), nullptr, FALSE);
    if (Is(FORM_OPENING, 0))
        FitToBitmap(Item(id), bitmap);
    if (Is(WM_DRAWITEM, id)) {
        // Painting can change the value: a button held down becomes the current one during its own
        // WM_DRAWITEM, before any click is reported.
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(event_->lParam);
        return DrawBitmapButton(item, current, bitmap, depth) && Take(true);
    }
    return IsCommand(id, BN_CLICKED) && Take(true);
}

bool Form::ListRow(int id, int& selection, const std::vector<std::string>& entries)
{
    if (!Showing() && !IsCommand(id, CBN_SELCHANGE))
        return false;
    const HWND list = Item(id);
    const ListMessages& messages = IsOfClass(list, "ComboBox") ? kComboBox : kListBox;
    if (!Showing()) {
        // With nothing selected this is -1, and the row reports no change. The index is the
        // control's own, so it fits `entries` as long as the control does not sort them.
        selection = static_cast<int>(SendMessageA(list, messages.selection, 0, 0));
        return Take(selection >= 0);
    }

    // Refilling clears the selection, so the selection is set after this block. Unchanged entries
    // are left alone, which also keeps the list's scroll position.
    if (Remember(session_.listEntries, id, entries)) {
        SendMessageA(list, messages.reset, 0, 0);
        for (const std::string& entry : entries)
            SendMessageA(list, messages.add, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    if (SendMessageA(list, messages.selection, 0, 0) != selection)
        SendMessageA(list, messages.select, selection, 0);
    return false;
}

bool Form::Chip(int id, ChipInfo& chip)
{
    if (const HWND window = Showing() ? Item(id) : nullptr) {
        SendMessageA(window, CHIP_SETINFO, 0, reinterpret_cast<LPARAM>(&chip));
        InvalidateRect(window, nullptr, FALSE);
    }
    if (Is(CHIP_ENABLED, id))
        return Take(Assign(chip.enabled, static_cast<BOOL>(event_->lParam)));
    return Is(CHIP_COLORCHANGED, id) && Take(Assign(chip.color, static_cast<COLORREF>(event_->lParam)));
}

bool Form::Chip(int id, COLORREF& color)
{
    ChipInfo chip{TRUE, color};
    // The chip is offered as enabled, and switching it off alone leaves the colour as it was and
    // gives false.
    return Chip(id, chip) && Assign(color, chip.color);
}

bool Form::GradientRow(int firstId, std::span<COLORREF> colors, unsigned& mask)
{
    while (std::popcount(mask) < kLeastGradientColors)
        mask |= mask + 1; // sets the lowest clear bit

    bool changed = false;
    for (size_t i = 0; i < colors.size(); ++i) {
        const unsigned bit = 1U << i;
        ChipInfo chip{(mask & bit) != 0, colors[i]};
        if (!Chip(firstId + static_cast<int>(i), chip))
            continue;
        // Switching off one of the last two colours is refused: from binary 101 without 100 only
        // 001 would be left. The mask stays, and the next update shows the chip enabled again. An
        // event brings either a colour or a state, so stopping at the first change loses nothing.
        const unsigned wanted = chip.enabled ? mask | bit : mask & ~bit;
        changed = Assign(colors[i], chip.color) ||
                  (std::popcount(wanted) >= kLeastGradientColors && Assign(mask, wanted));
    }
    return changed;
}

// ---- Rows that only show

void Form::Label(int id, const std::string& text)
{
    if (Showing())
        TestSetDlgItemText(Window(), id, text.c_str());
    // This message comes only from a label that its template makes owner-drawn; others paint the
    // text set above.
    if (Is(WM_DRAWITEM, id)) {
        DrawRightAlignedLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(event_->lParam));
        Take(false);
    }
}

void Form::DirectoryLabel(int id, const std::string& filePath)
{
    if (Showing())
        ShowDirectory(Window(), id, filePath);
}

void Form::UnitLabel(int id, PageUnit unit)
{
    char name[kUnitNameSize];
    if (Showing() && GetUnitName(Window(), unit, name))
        Label(id, name);
}

void Form::TextColor(int id, COLORREF color)
{
    // The test of Item matters: InvalidateRect with a null window repaints all windows on the
    // screen.
    if (Showing() && Remember(session_.textColors, id, color) && Item(id))
        InvalidateRect(Item(id), nullptr, TRUE);
}

void Form::Note(int firstId, int lastId, bool shown)
{
    for (int id = firstId; id <= lastId; ++id)
        TextColor(id, GetSysColor(COLOR_GRAYTEXT));
    ShowRange(firstId, lastId, shown);
}

void Form::Enable(std::initializer_list<int> ids, bool enabled)
{
    if (!Showing())
        return;
    for (const int id : ids) {
        // A field's spin and label go along with it, so forms need to name the field alone.
        for (const HWND control : WithCompanions(Item(id)))
            EnableControl(control, enabled);
    }
}

void Form::Show(std::initializer_list<int> ids, bool shown)
{
    if (!Showing())
        return;
    for (const int id : ids) {
        for (const HWND control : WithCompanions(Item(id)))
            ShowControl(control, shown);
    }
}

void Form::ShowRange(int firstId, int lastId, bool shown)
{
    for (int id = firstId; Showing() && id <= lastId; ++id)
        Show({id}, shown);
}

// ---- The preview

void Form::Preview(int id, const std::function<void(HDC, const RECT&)>& draw)
{
    session_.previewId = id;
    if (Is(WM_DRAWITEM, id))
        PaintOffScreen(*reinterpret_cast<const DRAWITEMSTRUCT*>(event_->lParam), draw);
}

void Form::RedrawPreviewNow()
{
    // The event counts as dealt with, but no value is reported as changed.
    taken_ = redrawNow_ = true;
}

// ---- Events

bool Form::Opening()
{
    return Is(FORM_OPENING, 0);
}

bool Form::Button(int id)
{
    // The flag is gathered with |=, since the buttons that follow in the same pass would otherwise
    // clear it.
    pressed_ |= IsCommand(id, BN_CLICKED);
    return IsCommand(id, BN_CLICKED) && Take(true);
}

bool Form::Timer(UINT_PTR id)
{
    const bool ticked = Is(WM_TIMER, static_cast<int>(id));
    // Take(true) would report a changed value, which a tick by itself is not.
    taken_ |= ticked;
    return ticked;
}

const MSG* Form::Message(UINT message)
{
    // Matches on the message alone, so the caller has to look at wParam itself. The pointer is
    // good for the current event only.
    if (!event_ || event_->message != message)
        return nullptr;
    taken_ = true;
    return event_;
}

void Form::Reply(LRESULT result)
{
    session_.reply = result;
}

bool Form::Typed() const
{
    return session_.typed;
}

void Form::End(int result)
{
    // EndDialog hides the window but leaves it to the dialog's loop to destroy it, so messages can
    // still arrive. The flag is set first because hiding already sends some.
    session_.ended = true;
    EndDialog(Window(), result);
}

void ShowDirectory(HWND dialog, int id, const std::string& filePath)
{
    char shown[MAX_PATH];
    // LimitPath works on this copy, which leaves the caller's path whole.
    CopyText(shown, filePath);
    LimitPath(dialog, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), id, shown);
    TestSetDlgItemText(dialog, id, shown);
}
