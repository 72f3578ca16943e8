/*
 * Checks which commands are offered in which state, mostly by walking ranges of command ids and
 * comparing the enabled ones with a literal list. The state comes from the device context given to
 * CommandRules: null for no document, the key of an image record, or a scene with its selection.
 * Further tests compare the handlers with the full set of ids, follow the recent-file list and
 * work out the size of reduced pictures.
 */
#include "common/path.h"
#include "common/text.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/shell/command_rules.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/commands/dispatcher.h"
#include "lvdesk/shell/opening.h"
#include "lvdesk/shell/recent_files.h"
#include "tests/support/dialog_script.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

namespace {

using Ids = std::vector<UINT>;

Ids EnabledAmong(HDC dc, std::initializer_list<std::pair<UINT, UINT>> ranges)
{
    // Built anew on each call, so a test that changes the selection and calls again gets rules for
    // the new state. Ranges include both ends, and ids come out in the order of the ranges.
    const CommandRules rules{dc};
    Ids enabled;
    for (const auto& [first, last] : ranges) {
        for (UINT id = first; id <= last; ++id) {
            if (rules.EnablesMenuItem(id))
                enabled.push_back(id);
        }
    }
    return enabled;
}

Ids EnabledOutsideScenes(HDC dc)
{
    // Ids 117 to 120 are left out because their state depends on the recent files, which have a
    // test of their own.
    return EnabledAmong(dc, {{100, 116},
                             {200, 207},
                             {300, 314},
                             {350, 360},
                             {401, 407},
                             {409, 413},
                             {500, 502},
                             {504, 509},
                             {600, 605},
                             {700, 711},
                             {800, 803},
                             {900, 900},
                             {1000, 1003},
                             {1104, 1106}});
}

TEST(CommandRules, WithoutASceneOnlyTheGeneralCommandsAreLeft)
{
    EXPECT_EQ(EnabledOutsideScenes(nullptr),
              (Ids{100, 101, 102, 107, 109, 115, 116, 207, 405, 407, 409, 413, 1002, 1104, 1105}));

    const Canvas key{1, 1};
    ImageWindowRecord& image = *CreateImageWindowRecord(key);
    // Compared with no document, an image adds 104, 105, 106, 111, 113, 900, 1000, 1001 and 1003.
    EXPECT_EQ(EnabledOutsideScenes(key),
              (Ids{100, 101, 102, 104, 105, 106, 107,  109,  111,  113,  115,  116,
                   207, 405, 407, 409, 413, 900, 1000, 1001, 1002, 1003, 1104, 1105}));
    {
        // Borrows the current picture as the undo picture, just to make it non-null. The inner
        // block ends this before the record is destroyed, so that two pointers to one picture
        // don't reach the cleanup.
        const Restore undoable{image.undoDib, image.dib};
        EXPECT_EQ(EnabledAmong(key, {{200, 201}}), Ids{200});
    }
    DestroyImageWindowRecord(key);
}

TEST(CommandRules, TheSelectionDecidesWhatCanBeDone)
{
    TestScene scene;
    const auto enabled = [&] { return EnabledAmong(scene, {{600, 605}, {700, 708}}); };
    EXPECT_EQ(enabled(), Ids{});

    GE* rect = scene.AddAny(GE_RECT, {2000, 2000});
    GE* text = scene.AddAny(GE_TEXT, {4000, 2000});
    GE* curve = scene.AddAny(GE_BEZIER, {6000, 2000});
    EXPECT_EQ(enabled(), (Ids{602, 604}));
    scene.Select({curve});
    EXPECT_EQ(enabled(), (Ids{600, 602, 603, 604, 605, 700, 703, 708}));
    scene.Select({rect, text});
    EXPECT_EQ(enabled(), (Ids{600, 602, 603, 604, 605, 700, 701, 702, 703, 704, 705, 706, 707, 708}));
    scene.Select({rect, text, curve});
    // Adding the curve to the rectangle and the text takes away 602, 605 and 704.
    EXPECT_EQ(enabled(), (Ids{600, 603, 604, 700, 701, 702, 703, 705, 706, 707, 708}));
    scene.Select({scene.Group({rect, text}), curve});
    // Against the plain rectangle and text, a group in the selection brings 601 and takes away
    // 701, 704 and 705.
    EXPECT_EQ(enabled(), (Ids{600, 601, 602, 603, 604, 605, 700, 702, 703, 706, 707, 708}));
}

TEST(CommandRules, ButtonsAskForMoreThanMenuItemsAndThreeCommandsAreNeverOffered)
{
    TestScene scene;
    GE* group = scene.Group({scene.AddRect({2000, 2000}), scene.AddRect({4000, 2000})});
    GE* loose = scene.AddRect({6000, 2000});
    const auto buttons = [&] {
        Ids ids{CMD_GROUP, CMD_UNGROUP, CMD_PULL_TO_FRONT};
        std::erase_if(ids, [&](UINT id) { return !CommandRules{scene}.EnablesButton(id); });
        return ids;
    };
    scene.Select({loose});
    EXPECT_EQ(buttons(), Ids{CMD_PULL_TO_FRONT});
    scene.Select({loose, group});
    EXPECT_EQ(buttons(), (Ids{CMD_GROUP, CMD_UNGROUP}));

    const CommandRules rules{scene};
    // Applies and EnablesMenuItem are separate questions: these three ids pass the first and still
    // fail the second.
    for (const UINT id : {CMD_EXPORT, CMD_ACQUIRE, CMD_PRINT_QUEUE})
        EXPECT_TRUE(rules.Applies(id) && !rules.EnablesMenuItem(id)) << id;
}

TEST(Commands, EveryOneHasAHandlerAndNoOtherIdHas)
{
    constexpr std::pair<UINT, UINT> kCommands[] = {
        {100, 120}, {200, 208}, {300, 314}, {350, 360}, {401, 407}, {409, 417},   {500, 502},   {504, 504},
        {506, 509}, {600, 605}, {700, 711}, {800, 803}, {900, 920}, {1000, 1003}, {1100, 1102}, {1104, 1106}};
    // Tests every id in both directions, so a command without a handler fails and so does a
    // handler in a gap such as 408, 503 or 1103. A new command has to be added to the ranges
    // above.
    for (UINT id = 0; id <= CMD_FIRST_DOCUMENT; ++id) {
        const auto holds = [id](const auto& run) { return id >= run.first && id <= run.second; };
        EXPECT_EQ(HandlerOf(id) != nullptr, std::ranges::any_of(kCommands, holds)) << id;
    }
}

TEST(Commands, MovingAndDeletingByLayerMarkTheSceneModifiedEvenWhenCancelled)
{
    TestScene scene;
    scene.AddRect({1000, 1000});
    for (const UINT id : {CMD_MOVE_LAYER, CMD_DELETE_LAYER}) {
        // Without this the flag could still be set from adding the rectangle or from the previous
        // command, and the check below would prove nothing.
        ClearSceneModified(scene);
        const DialogScript user{[](HWND dialog) { Press(dialog, IDCANCEL); }};
        EXPECT_TRUE(DoMenuCommand(id));
        EXPECT_TRUE(scene.View().modified) << id;
        EXPECT_EQ(scene.Elements().size(), 1U) << id;
    }
}

TEST(RecentFiles, KeepFourInTheirOrderAndObjectFilesNeedAScene)
{
    // The second "c.wob" leaves the list as it is, d c b a, instead of moving c to the front.
    // Adding e then pushes out a, the oldest, which gives e d c b.
    for (const char* path : {"a.wsc", "b.tga", "c.wob", "d.wsc", "c.wob", "e.wsc"})
        AddRecentFile(path);
    std::string list;
    for (UINT id = CMD_RECENT_FIRST; id <= CMD_RECENT_LAST; ++id)
        list += GetRecentFile(id) + " ";
    EXPECT_EQ(list, "e.wsc d.wsc c.wob b.tga ");
    // Id 119 is the third entry, c.wob, and is enabled only with a scene.
    EXPECT_EQ(EnabledAmong(nullptr, {{117, 120}}), (Ids{117, 118, 120}));
    EXPECT_EQ(EnabledAmong(TestScene{}, {{117, 120}}), (Ids{117, 118, 119, 120}));
}

TEST(RecentFiles, OneFileReachedInAnotherCaseKeepsItsEntryAndItsSpelling)
{
    PutTextFile("Plan.wsc", "");
    const std::string path = CurrentDirectory() + "\\Plan.wsc";
    AddRecentFile("other.wsc");
    AddRecentFile(ToLower(path));
    AddRecentFile(ToUpper(path));
    // Neither call passed this spelling, so it must come from the file on disk, which is why the
    // file is created first. The upper-case path matches the existing entry and adds no second
    // one.
    EXPECT_EQ(GetRecentFile(CMD_RECENT_FIRST), path);
    EXPECT_EQ(GetRecentFile(CMD_RECENT_FIRST + 1), "other.wsc");
}

TEST(Opening, APictureIsHalvedUntilItFitsIntoAQuarterOfTheMemory)
{
    // At four bytes a pixel the picture needs 48,000,000 bytes and a quarter of the memory is
    // 5,242,880. One halving leaves 12,000,000, the second 3,000,000, which fits.
    EXPECT_EQ(SizeToHold({4000, 3000}, 20'971'520, true), (SIZE{1000, 750}));
    EXPECT_EQ(SizeToHold({1000, 1000}, 10'000'000, true), (SIZE{500, 500}));
    EXPECT_EQ(SizeToHold({1000, 1000}, 10'000'000, false), (SIZE{1000, 1000}));
    // The limit is 250 bytes. Ten halvings, each rounded down, take 60000 to 58, or 232 bytes,
    // while the height stays at 1 instead of falling to 0.
    EXPECT_EQ(SizeToHold({60000, 1}, 1000, true), (SIZE{58, 1}));
}

} // namespace
