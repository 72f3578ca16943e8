// Texts of controls, and numbers and paths as text.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/path.h"
#include "common/rect.h"
#include "common/text.h"

#include <cstdlib>

namespace {

// The exports here are independent of each other: some change the text of a dialog control, and
// write only when there is something to change, while others format a unit, a time or a path into
// the caller's buffer. NameOfUnit serves GetUnitName, and TextWidth serves LimitPath.
constexpr int kUnitInches = 1;
constexpr int kUnitPixels = 3;

struct UnitName {
    UINT stringId;
    const char* fallback;
};

UnitName NameOfUnit(int unit)
{
    switch (unit) {
    case kUnitPixels: return {IDS_UNIT_PIXELS, "Pixels"};
    case kUnitInches: return {IDS_UNIT_INCHES, "Inches"};
    // Unknown units count as millimetres too.
    default: return {IDS_UNIT_MILLIMETERS, "MM"};
    }
}

int TextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

BOOL WINAPI TestSetDlgItemText(HWND dialog, int id, const char* text)
{
    // FALSE can also mean that the text was already the same, so it is no sign of failure.
    return Exported(FALSE, {text},
                    [&] { return ItemText(dialog, id) != text && SetDlgItemTextA(dialog, id, text); });
}

BOOL WINAPI UpdateTextDlg(HWND dialog, int id, int value)
{
    return Exported(FALSE, {}, [&] {
        const std::string shown = ItemText(dialog, id);
        // Numbers are compared, not texts, so "007" is left alone for 7. An empty text would parse
        // as 0 and must be tested apart, or a 0 would never be written into it.
        if (!shown.empty() && std::strtoll(shown.c_str(), nullptr, 10) == value)
            return FALSE;
        return SetDlgItemInt(dialog, id, value, TRUE);
    });
}

BOOL WINAPI ReverseMenuText(HWND dialog, int id)
{
    return Exported(FALSE, {}, [&] {
        constexpr std::string_view kLess = "<< ";
        constexpr std::string_view kMore = " >>";
        std::string text = ItemText(dialog, id);
        // "<< More" becomes "More >>", and a second call turns it back. A text with neither mark
        // is left as it is.
        if (text.starts_with(kLess))
            text.erase(0, kLess.size()).append(kMore);
        else if (text.ends_with(kMore))
            text.erase(text.size() - kMore.size()).insert(0, kLess);
        else
            return FALSE;
        return SetDlgItemTextA(dialog, id, text.c_str());
    });
}

int WINAPI GetUnitName(HWND window, int unit, char name[kUnitNameSize])
{
    return Exported(0, {name}, [&] {
        // The string is looked up in the module that created the window, and the fallback serves
        // when that has none.
        const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
        const UnitName source = NameOfUnit(unit);
        if (LoadStringA(module, source.stringId, name, kUnitNameSize) == 0)
            CopyText({name, kUnitNameSize}, source.fallback);
        return lstrlenA(name);
    });
}

char* WINAPI SecondsToTime(int seconds, char text[kTimeTextSize])
{
    return Exported(nullptr, {text}, [&] {
        const int minutes = seconds / 60;
        // 65 seconds give "1:05", 3599 give "59:59" and 3725 give "1:02:05".
        if (minutes < 60)
            std::snprintf(text, kTimeTextSize, "%d:%02d", minutes, seconds % 60);
        else
            std::snprintf(text, kTimeTextSize, "%d:%02d:%02d", minutes / 60, minutes % 60, seconds % 60);
        return text;
    });
}

BOOL WINAPI LimitPath(HWND dialog, HFONT font, int id, char path[MAX_PATH])
{
    return Exported(FALSE, {path}, [&] {
        const std::string drive{DriveOf(path)};
        std::string directory{FolderOf(path).substr(drive.size())};
        if (directory.size() > 1 && directory.ends_with('\\'))
            directory.pop_back();

        const WindowDC dc = BorrowDC(dialog);
        // The width depends on the font, so it must be selected before anything is measured.
        const Selected selected{dc.Get(), font};
        const int room = Width(ItemRect(dialog, id));
        std::string shown = drive + directory;
        // Each round drops one more leading folder: "C:" with "\one\two\three" becomes
        // "C:\...\two\three", then "C:\...\three". The last folder stays even if it is too wide.
        for (size_t cut = 0;
             TextWidth(dc.Get(), shown) > room && (cut = directory.find('\\', cut + 1)) != directory.npos;)
            shown = drive + "\\..." + directory.substr(cut);
        // The result replaces the caller's path, and the control's text is not set here.
        lstrcpynA(path, shown.c_str(), MAX_PATH);
        return TRUE;
    });
}
