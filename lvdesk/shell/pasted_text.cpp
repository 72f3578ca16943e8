/*
 * Cuts clipboard text into lines and builds a text element from them; text that holds nothing but
 * line ends gives no lines, and so no element.
 */
#include "lvdesk/shell/pasted_text.h"

#include "lvdesk/base/messages.h"
#include "lvdesk/scene/settings.h"
#include "lvdesk/scene/text_layout.h"

namespace {

constexpr size_t kSpacesInTab = 8;

} // namespace

std::vector<std::string> SplitPastedText(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    // With nothing left to find, the search answers npos, and npos + 1 wraps to 0, which keeps the
    // text empty.
    text = text.substr(0, text.find_last_not_of("\r\n") + 1);

    std::vector<std::string> lines(text.empty() ? 0 : 1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back();
            // The second half of a pair is skipped, but two equal characters end two lines:
            // "a\n\nb" gives a, an empty line and b.
            const std::string_view pair = text.substr(i, 2);
            if (pair == "\r\n" || pair == "\n\r")
                ++i;
        } else if (text[i] == '\t') {
            lines.back().append(kSpacesInTab, ' ');
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

OwnedGE CreatePastedText(HDC dc, std::string_view text)
{
    const std::vector<std::string> lines = SplitPastedText(text);
    const std::vector<std::string_view> views{lines.begin(), lines.end()};
    OwnedGE ge = lines.empty() ? nullptr : CreateDefaultGE(dc, GE_TEXT);
    if (!ge || !SetTextLines(ge->data.text, views, kPastedTextOrigin))
        return nullptr;
    if (!CenterTextGE(dc, ge.get())) {
        ShowMessageBox(nullptr, MSG_BAD_FONT);
        return nullptr;
    }
    return ge;
}
