#include "lvdesk/shell/recent_files.h"

#include "common/path.h"
#include "common/text.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/shell/menus.h"

#include <algorithm>
#include <array>

namespace {

// Newest first.
std::array<std::string, CMD_RECENT_LAST - CMD_RECENT_FIRST + 1> gRecentFiles;

// A single ampersand would underline the next letter.
std::string AsMenuText(const std::string& path)
{
    std::string text;
    for (const char c : path)
        text.append(c == '&' ? 2 : 1, c);
    return text;
}

} // namespace

void AddRecentFile(const std::string& path)
{
    // Windows names a file in any case, so one file reached by two ways must not take two entries.
    const std::string stored = PathAsStored(path);
    if (std::ranges::any_of(gRecentFiles,
                            [&](const std::string& entry) { return EqualsIgnoringCase(entry, stored); }))
        return;
    std::shift_right(gRecentFiles.begin(), gRecentFiles.end(), 1);
    gRecentFiles.front() = stored;
}

const std::string& GetRecentFile(UINT command)
{
    return gRecentFiles[command - CMD_RECENT_FIRST];
}

void UpdateRecentFileMenu()
{
    const HMENU menu = MenuContaining(CMD_EXIT);
    for (int last = GetMenuItemCount(menu) - 1; last > 0 && GetMenuItemID(menu, last) != CMD_EXIT; --last)
        DeleteMenu(menu, last, MF_BYPOSITION);

    for (UINT i = 0; i < gRecentFiles.size() && !gRecentFiles[i].empty(); ++i) {
        if (i == 0)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        const std::string text = Format("&%u %s", i + 1, AsMenuText(gRecentFiles[i]).c_str());
        AppendMenuA(menu, MF_STRING, CMD_RECENT_FIRST + i, text.c_str());
    }
}
