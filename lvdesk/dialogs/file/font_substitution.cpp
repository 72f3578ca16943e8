#include "lvdesk/dialogs/file/font_substitution.h"

#include "common/guards.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/font_substitutes.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/file/font_substitution_ids.h"
#include "lvdesk/dialogs/kit/form.h"

namespace {

// Text is drawn from outlines, so no other kind of font will do. A name that begins with "@" is a family
// listed a second time for vertical lines, with its East Asian glyphs turned on their side. A scene's lines
// run across, where those would lie sideways, so the list offers the family once, under its own name.
int CALLBACK EnumFontFamProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM names)
{
    if (type & TRUETYPE_FONTTYPE && font->lfFaceName[0] != '@')
        reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(font->lfFaceName);
    return TRUE;
}

// The faces of one family, or one of every family for null, in the order in which the system lists them.
std::vector<std::string> TrueTypeFaces(const char* family)
{
    std::vector<std::string> names;
    EnumFontFamiliesA(BorrowDC(nullptr).Get(), family, EnumFontFamProc, reinterpret_cast<LPARAM>(&names));
    return names;
}

} // namespace

std::string AskFontSubstitute(const std::string& font)
{
    if (const std::optional<std::string> stored = GetFontSubstitute(font))
        return *stored;
    if (!TrueTypeFaces(font.substr(0, LF_FACESIZE - 1).c_str()).empty())
        return font;

    static bool keep = true;
    const std::vector<std::string> families = TrueTypeFaces(nullptr);
    size_t chosen = 0;
    const auto describe = [&](Form& form) {
        form.Label(IDC_MISSING_FONT, font);
        form.List(IDC_SUBSTITUTE_FONT, chosen, families);
        form.Check(IDC_KEEP_SUBSTITUTE, keep);
        form.Button(IDCANCEL); // Escape is no answer.
    };
    if (families.empty() || RunDialog("FONTSUB", gApp.frame, describe) != IDOK || chosen >= families.size())
        return font;
    // The choice still holds for this scene.
    if (keep && !WriteFontSubstitute(font, families[chosen]))
        ShowMessageBox(gApp.frame, MSG_FILE_UNWRITABLE, "ORVLUM.INI");
    return families[chosen];
}
