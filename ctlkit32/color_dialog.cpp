// The colour dialog of the chips, and the custom colours that it keeps in the settings file.
#include "ctlkit32/library.h"

#include "common/text.h"
#include "prof32/prof32.h"

#include <colordlg.h>
#include <commdlg.h>

namespace {

constexpr char kSection[] = "CustomColors";

// The hook procedure is handed no pointer to its caller's data, so it reports through this one
// record. Chips share it too, which makes `current` the colour of whichever chip wrote it last.
struct {
    COLORREF current;
    COLORREF custom[kCustomColorCount];
    bool fullOpen; // so that the dialog comes back from the screen picker as it was
    bool wantsScreenColor;
} gColors;

// Key('R', 3) gives "RCOLOR3"; loading and saving must build the same names.
std::string Key(char channel, int index)
{
    return Format("%cCOLOR%d", channel, index);
}

} // namespace

COLORREF& CurrentColor()
{
    return gColors.current;
}

void WINAPI LoadCustomColors(COLORREF colors[kCustomColorCount])
{
    Exported({colors}, [&] {
        SetPublic(FALSE);
        for (int i = 0; i < kCustomColorCount; ++i) {
            const int red = GetProInt(kSection, Key('R', i).c_str());
            const int green = GetProInt(kSection, Key('G', i).c_str());
            const int blue = GetProInt(kSection, Key('B', i).c_str());
            // A colour counts only when all three parts are there; otherwise the caller's entry
            // keeps what it held.
            if (red != PRO_NO_VALUE && green != PRO_NO_VALUE && blue != PRO_NO_VALUE)
                colors[i] = RGB(red, green, blue);
        }
    });
}

BOOL WINAPI SaveCustomColors(const COLORREF colors[kCustomColorCount])
{
    return Exported(FALSE, {colors}, [&] {
        SetPublic(FALSE);
        for (int i = 0; i < kCustomColorCount; ++i) {
            // The parts are written one by one and nothing is rolled back: a failure at Key('G',
            // 5) leaves colours 0 to 4 and the red of 5 written.
            if (!WriteProInt(kSection, Key('R', i).c_str(), GetRValue(colors[i]), TRUE) ||
                !WriteProInt(kSection, Key('G', i).c_str(), GetGValue(colors[i]), TRUE) ||
                !WriteProInt(kSection, Key('B', i).c_str(), GetBValue(colors[i]), TRUE))
                return FALSE;
        }
        return TRUE;
    });
}

namespace {

void SaveCustomColorsOrTell(HWND owner, const COLORREF colors[kCustomColorCount])
{
    // The program's message table is out of this library's reach; the words are those of its row.
    if (!SaveCustomColors(colors))
        MessageBoxA(owner, "'ORVLUM.INI' file could not be written!", "File Access Warning",
                    MB_ICONEXCLAMATION | MB_OK);
}

} // namespace

UINT_PTR CALLBACK ChipColorDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CenterWindowLeft(dialog, GetWindow(dialog, GW_OWNER), 0);
        return TRUE;
    }
    // The message is not claimed here, so the dialog still unfolds its right half itself. The flag
    // is only noted for a later reopening.
    if (message == WM_COMMAND && LOWORD(wParam) == COLOR_MIX)
        gColors.fullOpen = true;
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_GET_COLOR) {
        // The wish must be recorded in the flag, because IDOK alone would look like an ordinary
        // confirmation to ChooseChipColor.
        gColors.wantsScreenColor = true;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

ChipChoice WINAPI ChooseChipColor(HWND owner)
{
    // The file is read again for each opening, so custom colours edited in a cancelled dialog give
    // way to the stored ones, where the file has them.
    LoadCustomColors(gColors.custom);
    gColors.wantsScreenColor = false;

    CHOOSECOLORA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.hInstance = reinterpret_cast<HWND>(LibraryInstance()); // the record declares the wrong type
    request.rgbResult = gColors.current;
    request.lpCustColors = gColors.custom;
    request.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_ENABLETEMPLATE | (gColors.fullOpen ? CC_FULLOPEN : 0);
    request.lpfnHook = ChipColorDlgHookProc;
    request.lpTemplateName = "ChooseColor";
    const bool confirmed = ChooseColorA(&request);

    // This test comes before `confirmed`: the hook ends the dialog with IDOK, and its colour must
    // not be taken as the user's choice, nor the custom colours saved.
    if (gColors.wantsScreenColor)
        return CHIP_CHOICE_FROM_SCREEN;
    if (!confirmed)
        return CHIP_CHOICE_CANCELLED;
    gColors.current = request.rgbResult;
    SaveCustomColorsOrTell(owner, gColors.custom);
    return CHIP_CHOICE_COLOR;
}

bool ChooseColorForChip(HWND chip)
{
    // Cleared once for each double click and not in the loop, so the unfolded state survives a
    // trip to the screen picker but not a new visit.
    gColors.fullOpen = false;
    for (;;) {
        const ChipChoice choice = ChooseChipColor(GetParent(chip));
        if (choice != CHIP_CHOICE_FROM_SCREEN)
            return choice == CHIP_CHOICE_COLOR;
        const INT_PTR picked =
            DialogBoxParamA(LibraryInstance(), "GetColor", chip, DoGetColorDlg, gColors.current);
        // -1 leaves the current colour as it was. Either way the loop opens the colour dialog
        // again, where the user confirms or cancels for good.
        if (picked != -1)
            gColors.current = static_cast<COLORREF>(picked);
    }
}
