// What a dialog editor needs to offer the four controls: their description and a style dialog for each.
#include "ctlkit32/library.h"

#include "common/text.h"
#include "ctlkit32/dialog_ids.h"

namespace {

// The editor's records want writable texts, but only read them.
#define STYLE_FLAG(name)                                                                                     \
    CCSTYLEFLAGA                                                                                             \
    {                                                                                                        \
        name, 0, const_cast<char*>(#name)                                                                    \
    }
// Each entry holds the flag's bit, a mask of 0 and the flag's own name as text. The order matters:
// StyleDlgProc pairs the entries with check boxes by position.
CCSTYLEFLAGA gChipFlags[] = {STYLE_FLAG(CHIP_ENABLE_DISABLE)};
CCSTYLEFLAGA gSpinFlags[] = {STYLE_FLAG(SPIN_LONG_PAUSE), STYLE_FLAG(SPIN_ACCELERATE),
                             STYLE_FLAG(SPIN_WRAP_VALUES)};
CCSTYLEFLAGA gLineFlags[] = {STYLE_FLAG(LINE_VERTICAL), STYLE_FLAG(LINE_DOUBLE), STYLE_FLAG(LINE_SPACE)};
CCSTYLEFLAGA gTimeFlags[] = {STYLE_FLAG(TIME_DONE_BEEP)};
#undef STYLE_FLAG

struct Description {
    const char* className;
    const char* text;
    SIZE size;
    DWORD style;
    // The span views one of the static arrays above, so the pointer that Describe hands to the
    // editor stays valid as long as the library is loaded.
    std::span<CCSTYLEFLAGA> flags;
    LPFNCCSTYLEA editStyle;
    LPFNCCSIZETOTEXTA sizeToText;
};

constexpr Description kControls[] = {
    {CHIP_CLASS, "A Chip Control", {11, 11}, CHIP_ENABLE_DISABLE, gChipFlags, ChipStyle, ChipSizeToText},
    {SPIN_CLASS, "A Spin Control", {9, 12}, SPIN_LONG_PAUSE, gSpinFlags, SpinStyle, SpinSizeToText},
    {LINE_CLASS, "A Line Control", {20, 20}, 0, gLineFlags, LineStyle, LineSizeToText},
    {TIME_CLASS, "A Time Control", {60, 20}, TIME_DONE_BEEP, gTimeFlags, TimeStyle, TimeSizeToText},
};

CCINFOA Describe(const Description& control)
{
    CCINFOA info{};
    // CopyText cuts a name that is too long for the record's fixed field and always leaves a
    // terminator.
    CopyText(info.szClass, control.className);
    CopyText(info.szDesc, control.text);
    CopyText(info.szTextDefault, "text");
    info.cxDefault = control.size.cx;
    info.cyDefault = control.size.cy;
    info.flStyleDefault = WS_CHILD | WS_VISIBLE | control.style;
    info.cStyleFlags = static_cast<int>(control.flags.size());
    info.aStyleFlags = control.flags.data();
    info.lpfnStyle = control.editStyle;
    info.lpfnSizeToText = control.sizeToText;
    return info;
}

// Check boxes with consecutive ids, one for each flag.
struct StyleBoxes {
    // A reference to the editor's own style word, so a click on a box changes it at once.
    DWORD& style;
    int firstId;
    std::span<const CCSTYLEFLAGA> flags;
};

INT_PTR CALLBACK StyleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The pointer has to be stored before the code below fetches it. This message then runs on
        // through the loop, which gives the boxes their first check marks.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 0);
    } else if (message != WM_COMMAND) {
        return FALSE;
    }

    // 0 stands for no click, so that WM_INITDIALOG sets the boxes without flipping a flag.
    const int clicked = message == WM_COMMAND ? LOWORD(wParam) : 0;
    const auto& boxes = *reinterpret_cast<StyleBoxes*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // The id counts up in step with the flags. With a style of 0x1 in the spin's dialog, a click
    // on firstId + 1 flips SPIN_ACCELERATE and gives 0x3. Every box is then set from the style, so
    // the two cannot drift apart.
    for (int id = boxes.firstId; const CCSTYLEFLAGA& flag : boxes.flags) {
        if (id == clicked)
            boxes.style ^= flag.flStyle;
        CheckDlgButton(dialog, id++, (boxes.style & flag.flStyle) != 0);
    }
    // The clicks have already changed the style, so both buttons close the dialog with the same
    // result and Cancel takes nothing back.
    if (clicked == IDOK || clicked == IDCANCEL)
        EndDialog(dialog, IDOK);
    return TRUE;
}

BOOL EditStyle(const char* templateName, HWND parent, StyleBoxes boxes)
{
    // The dialog is modal, so the by-value `boxes` outlives every use of its address. A dialog
    // that cannot be created returns something other than IDOK, which gives FALSE.
    return DialogBoxParamA(LibraryInstance(), templateName, parent, StyleDlgProc,
                           reinterpret_cast<LPARAM>(&boxes)) == IDOK;
}

constexpr int kNoSize = -1;

} // namespace

UINT CALLBACK CustomControlInfoA(CCINFOA* controls)
{
    // An editor first passes null to learn the count, then an array with room for that many
    // records, which are filled in the order of kControls.
    if (controls)
        std::ranges::transform(kControls, controls, Describe);
    return std::size(kControls);
}

BOOL CALLBACK ChipStyle(HWND parent, CCSTYLEA* style)
{
    return Exported(FALSE, {style}, [&] {
        // The braces bind the style by reference, so the edit lands in the caller's record. The
        // template's check boxes must be numbered from the first id in the order of the flags.
        return EditStyle("ChipControl", parent, {style->flStyle, IDC_FIRST_STYLE, gChipFlags});
    });
}

BOOL CALLBACK SpinStyle(HWND parent, CCSTYLEA* style)
{
    return Exported(FALSE, {style}, [&] {
        // The spin's boxes begin at an id of their own, and three consecutive ids belong to its
        // flags.
        return EditStyle("SpinControl", parent, {style->flStyle, IDC_FIRST_SPIN_STYLE, gSpinFlags});
    });
}

BOOL CALLBACK LineStyle(HWND parent, CCSTYLEA* style)
{
    return Exported(FALSE, {style}, [&] {
        return EditStyle("LineControl", parent, {style->flStyle, IDC_FIRST_STYLE, gLineFlags});
    });
}

BOOL CALLBACK TimeStyle(HWND parent, CCSTYLEA* style)
{
    return Exported(FALSE, {style}, [&] {
        return EditStyle("TimeControl", parent, {style->flStyle, IDC_FIRST_STYLE, gTimeFlags});
    });
}

INT CALLBACK ChipSizeToText(DWORD, DWORD, HFONT, char*)
{
    return kNoSize;
}

INT CALLBACK SpinSizeToText(DWORD, DWORD, HFONT, char*)
{
    return kNoSize;
}

INT CALLBACK LineSizeToText(DWORD, DWORD, HFONT, char*)
{
    return kNoSize;
}

INT CALLBACK TimeSizeToText(DWORD, DWORD, HFONT, char*)
{
    return kNoSize;
}
