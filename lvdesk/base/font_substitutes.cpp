#include "lvdesk/base/font_substitutes.h"

#include "prof32/prof32.h"

#include <algorithm>

namespace {

constexpr char kSection[] = "Font Substitutions";
constexpr size_t kMaxKeyLength = 79;

// Font names come out of imported files, and must not be able to start a line, a section or a comment, or
// end the key. Brackets and semicolons are special only where a line starts, and faces such as "Foo [Old]"
// have them further on.
std::string KeyOf(const std::string& font)
{
    std::string key = font.substr(0, kMaxKeyLength);
    std::ranges::replace_if(
        key, [](unsigned char c) { return c < ' ' || c == '='; }, '_');
    if (key.starts_with('[') || key.starts_with(';'))
        key[0] = '_';
    return key;
}

} // namespace

bool WriteFontSubstitute(const std::string& font, const std::string& substitute)
{
    SetPublic(FALSE);
    return WriteProStr(kSection, KeyOf(font).c_str(), substitute.c_str());
}

std::optional<std::string> GetFontSubstitute(const std::string& font)
{
    SetPublic(FALSE);
    const char* substitute = GetProStr(kSection, KeyOf(font).c_str());
    if (!*substitute)
        return std::nullopt;
    return substitute;
}
