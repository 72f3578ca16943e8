/*
 * Decides which commands are available for a document. Constructing the rules object gathers the
 * document's state once into a word of bits, each a reason to gray something. The tables pair
 * ranges of command ids with the bits that gray them, so a query is a table scan with a bit test.
 * Menu items and buttons pass the common table first and then a short one of their own, so they
 * can be stricter than Applies() but not looser. The facts are a snapshot: once the selection,
 * scene or clipboard changes, a new object is needed.
 */
#include "lvdesk/shell/command_rules.h"

#include "lvdesk/base/commands.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/pictures/file_type.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/shell/clipboard.h"
#include "lvdesk/shell/recent_files.h"

#include <span>

namespace {

// Those from kNoElements on are about a scene, and all hold where there is none.
enum Fact : unsigned {
    // Each fact is worded so that a set bit can only gray commands. That lets a word with all bits
    // set stand for having no document.
    kNoDocument = 1 << 0,
    kNoScene = 1 << 1,
    kNoImage = 1 << 2,
    kNothingToUndo = 1 << 3,
    kNoElements = 1 << 4,
    kNoGroups = 1 << 5,
    kNothingToRedo = 1 << 6,
    kNothingToPaste = 1 << 7,
    kWholePageShown = 1 << 8,
    kFullyZoomed = 1 << 9,
    kNoneSelected = 1 << 10,
    kOneSelected = 1 << 11,
    kAllSelected = 1 << 12,
    kAllVisibleSelected = 1 << 13,
    kNoTextSelected = 1 << 14,
    kNoGroupSelected = 1 << 15,
    kNoShapePairSelected = 1 << 16,
    kNothingToConvert = 1 << 17,
    kNoOutlineSelected = 1 << 18,
};

// The commands from `first` to `last` are grayed when any of the facts holds.
struct CommandEnableRule {
    // Both ends are included. A range relies on the numeric order of the ids, so an id inserted
    // between them falls under the rule too.
    UINT first, last;
    unsigned grayedWhen;

    constexpr CommandEnableRule(UINT from, UINT to, unsigned facts) : first{from}, last{to}, grayedWhen{facts}
    {
    }
    constexpr CommandEnableRule(UINT command, unsigned facts) : CommandEnableRule{command, command, facts} {}
};

// A command in none of these rows is not grayed by this table, and one that several rows cover is
// grayed as soon as one of them matches.
constexpr CommandEnableRule kCommandRules[] = {
    {CMD_OPEN_OBJECT, kNoScene},
    {CMD_CLOSE, CMD_SAVE_AS, kNoDocument},
    {CMD_PRINT_TO_DEVICE, kNoDocument},
    {CMD_PRINT_SETUP, kNoDocument},
    {CMD_PRINT_TO_FILE, kNoScene},
    {CMD_UNDO, kNothingToUndo},
    {CMD_REDO, kNothingToRedo},
    {CMD_CUT, CMD_COPY, kNoneSelected},
    {CMD_PASTE, kNothingToPaste},
    {CMD_CLEAR, kNoScene},
    {CMD_DELETE, kNoneSelected},
    {CMD_BUILD_ARC, CMD_BUILD_PIE_CHART_3D, kNoScene},
    {CMD_DEFAULTS_ARC, CMD_DEFAULTS_IMAGE, kNoScene},
    {CMD_PAGE_FORMAT, CMD_LAYOUT_TOOLS, kNoScene},
    {CMD_DRAW_MODES, kNoScene},
    {CMD_TOOL_BAR, CMD_SAVE_DEFAULTS, kNoScene},
    {CMD_ZOOM_IN, kFullyZoomed},
    {CMD_ZOOM_OUT, CMD_ZOOM_PAGE, kWholePageShown},
    {CMD_PREVIOUS_ZOOM, CMD_RENDER_WINDOW, kNoScene},
    {CMD_RENDER_SELECTED, kNoneSelected},
    {CMD_GROUP, kNoneSelected},
    {CMD_UNGROUP, kNoneSelected | kNoGroups},
    {CMD_SELECT_ALL, kNoElements | kAllSelected},
    {CMD_DESELECT_ALL, kNoneSelected},
    {CMD_SELECT_BY_TYPE, kNoElements},
    {CMD_SELECT_NEXT, kNoneSelected | kAllSelected},
    {CMD_ALIGN, kNoneSelected},
    {CMD_SPLIT_TEXT, kNoTextSelected},
    {CMD_SPACE, kNoneSelected | kOneSelected},
    {CMD_DUPLICATE, kNoneSelected},
    {CMD_MORPH, kNoShapePairSelected},
    {CMD_CONVERT_TO_CURVES, kNothingToConvert},
    {CMD_COMBINE_CURVES, CMD_JOIN_CURVES, kOneSelected | kNoOutlineSelected},
    {CMD_PULL_TO_FRONT, CMD_PULL, kNoneSelected},
    {CMD_LAYER_MANAGER, CMD_SELECT_LAYER, kNoScene},
    {CMD_PLUGIN_FIRST, CMD_PLUGIN_LAST, kNoImage},
    {CMD_TILE, CMD_CASCADE, kNoDocument},
    {CMD_CLOSE_ALL, kNoDocument},
    {CMD_SYSTEM_OBJECTS, kNoScene},
};

// No document is both a scene and an image: these three are not offered, but work when they are sent.
constexpr CommandEnableRule kMenuOnlyRules[] = {
    {CMD_EXPORT, kNoScene | kNoImage},
    {CMD_ACQUIRE, kNoScene | kNoImage},
    {CMD_PRINT_QUEUE, kNoScene | kNoImage},
};

// With one plain element selected in a scene that has a group elsewhere, the menu still offers
// Group and Ungroup, but both buttons are gray.
constexpr CommandEnableRule kButtonOnlyRules[] = {
    {CMD_COLORS, kNoScene},
    {CMD_GROUP, kOneSelected},
    {CMD_UNGROUP, kNoGroupSelected},
    {CMD_PULL_TO_FRONT, CMD_PUSH_TO_BACK, kAllSelected | kAllVisibleSelected},
};

// One shared bit is enough. CMD_SPACE has kNoneSelected | kOneSelected, 0x400 | 0x800 = 0xC00;
// with one element selected the facts contain 0x800, so the AND is not zero and the command is
// grayed.
bool Grays(std::span<const CommandEnableRule> rules, UINT command, unsigned facts)
{
    return std::ranges::any_of(rules, [&](const CommandEnableRule& rule) {
        return command >= rule.first && command <= rule.last && (rule.grayedWhen & facts);
    });
}

constexpr unsigned When(bool holds, Fact fact)
{
    return holds ? unsigned{fact} : 0;
}

// Several facts can hold at once: in an empty scene 0 elements are selected and 0 are live, so
// both kNoneSelected and kAllSelected are set.
unsigned SelectionFacts(const GEStatistics& counts)
{
    const int selected = counts.selectedCount;
    const CountPerType& ofType = counts.selectedPerType;
    // Groups and images are left out. A rectangle, a Bezier curve and an image give 3 - 0 - 1 = 2;
    // one of the 2 is a Bezier, so there is still something to convert. The count of 3 rules out a
    // shape pair, which needs exactly two elements, both with an outline.
    const int withOutline = selected - ofType[GE_GROUP] - ofType[GE_IMAGE];
    return When(selected == 0, kNoneSelected) | When(selected == 1, kOneSelected) |
           When(selected == counts.liveCount, kAllSelected) |
           When(counts.visibleSelectedCount == counts.visibleCount - counts.visibleGroupedCount,
                kAllVisibleSelected) |
           When(ofType[GE_TEXT] == 0, kNoTextSelected) | When(ofType[GE_GROUP] == 0, kNoGroupSelected) |
           When(selected != 2 || withOutline != 2, kNoShapePairSelected) |
           When(withOutline == ofType[GE_BEZIER], kNothingToConvert) |
           When(withOutline == 0, kNoOutlineSelected);
}

unsigned SceneFacts(HDC dc)
{
    const GEStatistics counts = GetGEStatistics(dc);
    const int zoom = GetZoomFactor(dc);
    // kNoDocument and kNoScene stay clear here, while kNoImage is set for every scene. A zoom
    // factor of 1 grays zooming out, and kMaxZoom or more grays zooming in.
    return kNoImage | SelectionFacts(counts) | When(counts.liveCount == 0, kNoElements) |
           When(counts.groupCount == 0, kNoGroups) | When(IsUndoEmpty(dc), kNothingToUndo) |
           When(IsRedoEmpty(dc), kNothingToRedo) | When(!CanPaste(), kNothingToPaste) |
           When(zoom == 1, kWholePageShown) | When(zoom >= kMaxZoom, kFullyZoomed);
}

unsigned FactsOf(HDC dc)
{
    switch (GetWindowKind(dc)) {
    case WINDOW_SCENE: return SceneFacts(dc);
    // The complement clears the listed bits and sets all others, so every scene fact holds, and
    // Redo and Paste are gray for an image. kNothingToUndo is cleared only when there is a picture
    // to go back to.
    case WINDOW_IMAGE: return ~(kNoDocument | kNoImage | When(GetWindowRecord(dc)->undoDib, kNothingToUndo));
    default: return ~0u;
    }
}

} // namespace

CommandRules::CommandRules(HDC document) : facts_{FactsOf(document)} {}

bool CommandRules::Applies(UINT command) const
{
    // Recent files are judged by the path in their slot, not by the table. An empty slot is
    // unavailable, and an object file needs whatever CMD_OPEN_OBJECT needs, which is a scene to
    // put it in.
    if (command >= CMD_RECENT_FIRST && command <= CMD_RECENT_LAST) {
        const std::string& path = GetRecentFile(command);
        return !path.empty() && (GetFileTypeCode(path) != FT_WOB || Applies(CMD_OPEN_OBJECT));
    }
    return !Grays(kCommandRules, command, facts_);
}

bool CommandRules::EnablesMenuItem(UINT command) const
{
    return Applies(command) && !Grays(kMenuOnlyRules, command, facts_);
}

bool CommandRules::EnablesButton(UINT command) const
{
    return Applies(command) && !Grays(kButtonOnlyRules, command, facts_);
}
