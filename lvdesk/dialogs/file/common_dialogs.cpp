#include "lvdesk/dialogs/file/common_dialogs.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/text.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/common_dialogs_ids.h"

#include <commdlg.h>

#include <vector>

namespace {

constexpr int kSmallestPoints = 2;
constexpr int kLargestPoints = 9999;

struct {
    COLORREF custom[kCustomColorCount];
    COLORREF lastChosen;
} gPalette;

// The family that draws this font, which is another one where the font is not installed.
std::string InstalledFamilyOf(const LOGFONTA& font)
{
    const WindowDC screen = BorrowDC(nullptr);
    const OwnedFont created{CreateFontIndirectA(&font)};
    const Selected selected{screen.Get(), created.Get()};
    // The names follow the record, which holds their offsets in place of pointers.
    std::vector<char> block(GetOutlineTextMetricsA(screen.Get(), 0, nullptr));
    auto* const metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(block.data());
    if (block.empty() || !GetOutlineTextMetricsA(screen.Get(), static_cast<UINT>(block.size()), metrics))
        return std::string{TextOf(font.lfFaceName)};
    return block.data() + reinterpret_cast<uintptr_t>(metrics->otmpFamilyName);
}

} // namespace

extern "C" UINT_PTR CALLBACK CommonDlgHookProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CenterWindow(dialog, GetWindow(dialog, GW_OWNER), 0);
    return TRUE;
}

extern "C" UINT_PTR CALLBACK CommonColorDlgHookProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // Leaves room on the right for the half that defines custom colours.
    CenterWindowLeft(dialog, GetWindow(dialog, GW_OWNER), 0);
    EnableWindow(GetDlgItem(dialog, IDC_GET_COLOR), FALSE);
    return TRUE;
}

std::optional<int> ChooseTextFont(HWND owner, LOGFONTA& font)
{
    // Given a face that is not in its list, the chooser would drop the size and the style as well.
    const std::string family = InstalledFamilyOf(font);
    LOGFONTA edited = font;
    CopyText(edited.lfFaceName, family);
    CHOOSEFONTA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpLogFont = &edited;
    request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE | CF_TTONLY |
                    CF_ENABLEHOOK | CF_ENABLETEMPLATE;
    request.lpfnHook = CommonDlgHookProc;
    request.lpTemplateName = MAKEINTRESOURCEA(IDD_FONT);
    request.hInstance = gApp.instance;
    request.nSizeMin = kSmallestPoints;
    request.nSizeMax = kLargestPoints;
    if (!ChooseFontA(&request))
        return std::nullopt;
    if (TextOf(edited.lfFaceName) == family)
        CopyText(edited.lfFaceName, TextOf(font.lfFaceName));
    font = edited;
    return request.iPointSize;
}

bool EditColorPalette(HWND owner)
{
    LoadCustomColors(gPalette.custom);
    CHOOSECOLORA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.hInstance = reinterpret_cast<HWND>(gApp.instance); // the record declares the wrong type
    request.rgbResult = gPalette.lastChosen;
    request.lpCustColors = gPalette.custom;
    request.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_ENABLETEMPLATE;
    request.lpfnHook = CommonColorDlgHookProc;
    request.lpTemplateName = "ChooseColor";
    if (!ChooseColorA(&request))
        return false;
    gPalette.lastChosen = request.rgbResult;
    if (!SaveCustomColors(gPalette.custom))
        ShowMessageBox(owner, MSG_FILE_UNWRITABLE, "ORVLUM.INI");
    return true;
}
