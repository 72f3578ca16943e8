#include "lvdesk/shell/menus.h"

#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/shell/bars/button_bars.h"
#include "lvdesk/shell/command_rules.h"

namespace {

// Leaves the documents' entries and the system commands, which come after ours, to the system.
void EnableItems(HMENU menu, const CommandRules& rules)
{
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
        if (const HMENU popup = GetSubMenu(menu, i))
            EnableItems(popup, rules);
        else if (const UINT id = GetMenuItemID(menu, i); id >= CMD_NEW && id < CMD_FIRST_DOCUMENT)
            EnableMenuItem(menu, i, MF_BYPOSITION | (rules.EnablesMenuItem(id) ? MF_ENABLED : MF_GRAYED));
    }
}

void CheckItems(HMENU menu, HDC scene)
{
    const auto check = [&](UINT id, bool on) { CheckMenuItem(menu, id, on ? MF_CHECKED : MF_UNCHECKED); };
    check(CMD_TOOL_BAR, gUserDefaults.toolbarShown);
    check(CMD_RIBBON_BAR, gUserDefaults.ribbonShown);
    check(CMD_STATUS_BAR, gUserDefaults.statusBarShown);
    check(CMD_RULERS, scene && GetRulers(SceneOf(scene)));
    for (int level = kBestPreviewLevel; level <= kFastestPreviewLevel; ++level)
        check(CMD_PREVIEW_BEST + level - kBestPreviewLevel, level == gUserDefaults.previewLevel);
}

void Label(HMENU menu, UINT id, std::string verb, const char* operation, const char* key)
{
    if (operation && *operation)
        verb.append(" ").append(operation);
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = verb.append(key).data()};
    SetMenuItemInfoA(menu, id, FALSE, &item);
}

void LabelHistory(HMENU menu, const char* undoName, const char* redoName)
{
    Label(menu, CMD_UNDO, "&Undo", undoName, "\tAlt+Backspace");
    Label(menu, CMD_REDO, "&Redo", redoName, "");
}

} // namespace

void UpdateMenus()
{
    const HMENU menu = GetMenu(gApp.frame);
    const HDC dc = GetActiveDocDC();
    const HDC scene = GetActiveDocKind() == DOC_SCENE ? dc : nullptr;
    EnableItems(menu, CommandRules{dc});
    CheckItems(menu, scene);
    if (scene)
        LabelHistory(menu, GetUndoName(dc), GetRedoName(dc));
    else if (const ImageWindowRecord* image = GetWindowRecord(dc))
        LabelHistory(menu, std::string{TextOf(image->undoLabel)}.c_str(), nullptr);
    UpdateBarButtons();
}

void UpdateBarButtons()
{
    TakeCommandsChanged();
    const HDC dc = GetActiveDocDC();
    const CommandRules rules{dc};
    const bool minimized = dc && IsIconic(ZelWindowFromDC(dc));
    EnableBarButtons(gApp.toolbar, [&](UINT command) { return !minimized && rules.EnablesButton(command); });
    EnableBarButtons(gApp.ribbon, [&](UINT command) { return rules.EnablesButton(command); });
}

void UpdateNotedBarButtons()
{
    if (TakeCommandsChanged())
        UpdateBarButtons();
}

HMENU MenuContaining(UINT command)
{
    const HMENU bar = GetMenu(gApp.frame);
    for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i) {
        const HMENU popup = GetSubMenu(bar, i);
        if (popup && GetMenuState(popup, command, MF_BYCOMMAND) != UINT(-1))
            return popup;
    }
    return nullptr;
}
