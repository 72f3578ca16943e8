// Opens every dialog template there is, checks its layout and leaves a picture of it among the artifacts.

#include "common/owner.h"
#include "common/rect.h"
#include "common/text.h"
#include "tests/support/dialog_script.h"

#include <gtest/gtest.h>

namespace {

struct Template {
    const char* module; // null for the program, whose resources this one carries too
    std::string name;   // "#1536" for a number
};

// The result names both the test and its picture. Googletest wants such names unique and made of
// letters, digits and underscores, so the "#" has to go: starts_with yields 1 or 0 as the offset,
// and "#1536" of the library becomes ctlkit32_1536.
void PrintTo(const Template& dialog, std::ostream* out)
{
    *out << (dialog.module ? "ctlkit32_" : "") << dialog.name.substr(dialog.name.starts_with('#'));
}

BOOL CALLBACK AddName(HMODULE, const char*, char* name, LONG_PTR names)
{
    // A resource known by number arrives as that number inside the pointer, which must not be read
    // as a string. DialogBoxParamA later accepts the "#" form as a name.
    reinterpret_cast<std::vector<std::string>*>(names)->push_back(
        IS_INTRESOURCE(name) ? Format("#%d", LOWORD(name)) : name);
    return TRUE;
}

std::vector<Template> AllTemplates()
{
    LoadLibraryA("ctlkit32.dll"); // for good: it also registers the control classes
    std::vector<Template> templates;
    // The cast gives both items one type, which the braced list needs. Were the library not loaded
    // by now, its handle would be null and the program's own dialogs would be listed twice.
    for (const char* module : {static_cast<const char*>(nullptr), "ctlkit32.dll"}) {
        std::vector<std::string> names;
        EnumResourceNamesA(GetModuleHandleA(module), RT_DIALOG, AddName, reinterpret_cast<LONG_PTR>(&names));
        for (const std::string& name : names)
            templates.push_back({module, name});
    }
    return templates;
}

// The room that a button's frame or box takes from its caption, in pixels.
int Trimmings(LONG style)
{
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return 6;
    case BS_GROUPBOX: return 12;
    default: return 17;
    }
}

bool CaptionFits(HWND control)
{
    const bool label = EqualsIgnoringCase(ClassNameOf(control), "Static");
    const bool button = EqualsIgnoringCase(ClassNameOf(control), "Button");
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const std::string text = WindowText(control);
    if (text.empty() || !(label || button) || (button && (style & BS_TYPEMASK) == BS_OWNERDRAW))
        return true;

    RECT room = ClientRectOf(control);
    // A push button 80 pixels wide leaves 74 for its caption.
    room.right -= button ? Trimmings(style) : 0;
    const bool wraps = label ? (style & SS_TYPEMASK) <= SS_RIGHT : (style & BS_MULTILINE) != 0;
    const WindowDC dc = BorrowDC(control);
    const Selected font{dc.Get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))};
    // DrawTextA starts from the width given here. With DT_WORDBREAK it lets the bottom grow and
    // widens only for a word that is too long; with DT_SINGLELINE it moves the right edge.
    RECT needed = room;
    DrawTextA(dc.Get(), text.c_str(), -1, &needed, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    return needed.right <= room.right && needed.bottom <= room.bottom;
}

class DialogTemplate : public testing::TestWithParam<Template> {};

TEST_P(DialogTemplate, HoldsItsControlsAndTheirCaptions)
{
    const DialogScript user{[](HWND dialog) {
        const RECT client = ClientRectOf(dialog);
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            SCOPED_TRACE(Format("control %d \"%s\"", GetDlgCtrlID(control), WindowText(control).c_str()));
            // The union equals the client area only if no side of the control sticks out.
            EXPECT_TRUE(Union(client, ControlRect(control)) == client) << "lies outside the dialog";
            EXPECT_TRUE(CaptionFits(control)) << "is too small for its text";
        }
        SaveDialogPicture(dialog, testing::PrintToString(GetParam()));
    }};
    const DLGPROC idle = [](HWND, UINT, WPARAM, LPARAM) WINAPI -> INT_PTR { return FALSE; };
    // The idle procedure never ends the dialog itself. A template that cannot be created returns
    // -1 and fails here.
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(GetParam().module), GetParam().name.c_str(), nullptr, idle, 0),
              IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Every, DialogTemplate, testing::ValuesIn(AllTemplates()),
                         testing::PrintToStringParamName());

} // namespace
