// The Modify commands from their dialogs to the scene.
#include "lvdesk/shell/commands/modify_commands.h"

#include "lvdesk/dialogs/modify/align.h"
#include "lvdesk/dialogs/modify/align_ids.h"
#include "lvdesk/dialogs/modify/duplicate_ids.h"
#include "lvdesk/dialogs/modify/space.h"
#include "lvdesk/dialogs/modify/space_ids.h"
#include "lvdesk/dialogs/modify/split_text_ids.h"
#include "lvdesk/modeler/modify/guide_path.h"
#include "lvdesk/scene/undo.h"
#include "tests/support/dialog_script.h"
#include "tests/support/undo_check.h"

namespace {

// Runs a command whose dialog the script answers.
void Command(void (*command)(HDC), HDC dc, std::initializer_list<DialogScript::Script> scripts)
{
    // Has to live until command returns, because the dialogs open inside that call.
    const DialogScript user{scripts};
    command(dc);
}

TEST(AlignCommand, FollowsAPickedBezierUntilThePathIsReset)
{
    TestScene scene;
    // The control points lie on one line, so the curve runs straight from (2000, 8000) to (5000,
    // 8000).
    scene.AddBezier({2000, 8000}, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
    GE* first = scene.AddRect({1000, 1000});
    GE* last = scene.AddRect({3000, 1000});
    scene.Select({first, last});

    Command(AlignCommand, scene, {[](HWND dialog) {
                SaveDialogPicture(dialog, "align");
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_ALIGN_GET_PATH));
                Choose(dialog, IDC_ALIGN_TARGET, ALIGN_TO_PATH);
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_ALIGN_RESET_PATH));
                // Get path closes this round of the dialog and turns on the picking tool, so the
                // command goes on through mouse messages to the scene.
                Press(dialog, IDC_ALIGN_GET_PATH);
            }});
    // This click hits no curve and must leave the tool waiting. The next one, at (3000, 8000),
    // lies on the curve and ends the picking.
    GetPathGE(scene, {WM_LBUTTONDOWN, {9000, 9000}});
    ASSERT_EQ(GetToolMode(), TOOL_PICK_PATH);
    GetPathGE(scene, {WM_LBUTTONDOWN, {3000, 8000}});
    ASSERT_EQ(GetToolMode(), TOOL_IDLE);

    const auto ok = [](HWND dialog) { Press(dialog, IDOK); };
    Command(AlignCommand, scene, {ok});
    // The last element goes to the end of the picked curve, 2000 + 3000 across. The path was kept
    // between two separate runs of the command.
    EXPECT_EQ(last->Position(), (POINT{5000, 8000}));
    Command(AlignCommand, scene, {[](HWND dialog) { Press(dialog, IDC_ALIGN_RESET_PATH); }, ok});
    EXPECT_EQ(last->Position(), (POINT{14029, 5559}));
}

TEST(SpaceCommand, KeepsAnEditedPathOnlyForTheElementsThatItWasMadeFor)
{
    TestScene scene;
    GE* first = scene.AddRect({1000, 1000});
    GE* last = scene.AddRect({9000, 1000});
    scene.Select({first, last});
    Command(SpaceCommand, scene, {[](HWND dialog) {
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_SPACE_ROTATE_ON_PATH));
                Enter(dialog, IDC_SPACE_COUNT, "1");
                Press(dialog, IDC_SPACE_EDIT_PATH);
            }});
    ASSERT_EQ(GetToolMode(), TOOL_SPACE_PATH);
    // The point pressed is halfway between the elements at 1000 and 9000. The second press stays
    // down and starts the drag that is finished below.
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN})
        EditPathGE(scene, {message, {5000, 1000}});
    // A drag begins a moment after the press, by the time of the latest message.
    Sleep(250);
    // EditPathGE is called directly, so nothing passes through the message queue. Without this
    // empty message the latest message time would still be the one from before the sleep, and no
    // drag would begin.
    PostMessageA(scene.Window(), WM_NULL, 0, 0);
    PumpMessages();
    // Drags the point down to 4000 and releases it, then WM_CANCELMODE ends the path tool.
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_CANCELMODE})
        EditPathGE(scene, {message, {5000, 4000}});
    ASSERT_EQ(GetToolMode(), TOOL_IDLE);

    Command(SpaceCommand, scene, {[](HWND dialog) {
                EXPECT_FALSE(IsItemShown(dialog, IDC_SPACE_VERTICAL_ACCELERATION));
                EXPECT_TRUE(IsItemShown(dialog, IDC_SPACE_PATH_NOTE));
                SaveDialogPicture(dialog, "space");
                Press(dialog, IDOK);
            }});
    // The single copy is placed between its two originals in the element order, at the point
    // dragged to. The path edited before the second dialog was therefore used by it.
    EXPECT_EQ(scene.Elements().at(1)->Position(), (POINT{5000, 4000}));

    // The copy is now the second of three.
    Command(SpaceCommand, scene, {[](HWND dialog) {
                // The path was made for two elements and doesn't carry over to three, so there is
                // nothing to reset.
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_SPACE_RESET_PATH));
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_SPACE_COUNT));
            }});
}

TEST(SpaceCommand, AlongAPathTheVerticalAccelerationFollowsOnlyAChangeOfTheHorizontal)
{
    TestScene scene;
    // With nothing typed the two accelerations stay different, -20 and 40. Typing 30 for the
    // horizontal one sets the vertical one to 30 as well, although its own field is not touched.
    for (const auto& [typed, vertical] : {std::pair{"", 40}, {"30", 30}}) {
        SpaceMorphRequest request{.horizontalAcceleration = -20, .verticalAcceleration = 40};
        const DialogScript user{[typed](HWND dialog) {
            if (*typed)
                Enter(dialog, IDC_SPACE_HORIZONTAL_ACCELERATION, typed);
            Press(dialog, IDOK);
        }};
        EXPECT_EQ(EditSpaceMorphRequest(scene.Window(), request, 2, true), PathDialogResult::Ok);
        EXPECT_EQ(request.verticalAcceleration, vertical) << typed;
    }
}

TEST(MorphCommand, ForgetsWhatWasCancelled)
{
    TestScene scene;
    scene.Select({scene.AddRect({1000, 1000}), scene.AddEllipse({9000, 1000})});
    // This script never presses OK, so neither the colour choice nor the count may reach the next
    // run.
    Command(MorphCommand, scene, {[](HWND dialog) {
                EXPECT_FALSE(IsItemShown(dialog, IDC_SPACE_SAMPLE_NOTE));
                Press(dialog, IDC_SPACE_COLOR);
                Enter(dialog, IDC_SPACE_COUNT, "999");
                // The field itself corrects 999 to the upper limit of 500.
                EXPECT_EQ(ItemText(dialog, IDC_SPACE_COUNT), "500");
                EXPECT_TRUE(IsItemShown(dialog, IDC_SPACE_SAMPLE_NOTE));
                SaveDialogPicture(dialog, "morph");
            }});
    Command(MorphCommand, scene, {[](HWND dialog) { Press(dialog, IDOK); }});
    // Two originals and five steps. Had the cancelled count survived, there would be 502 elements.
    EXPECT_EQ(scene.Elements().size(), 7U);
}

TEST(DuplicateCommand, TakesOffsetsInTheUnitsOfThePage)
{
    TestScene scene;
    scene.Select({scene.AddRect({1000, 1000})});
    Command(DuplicateCommand, scene, {[](HWND dialog) {
                Enter(dialog, IDC_DUPLICATE_X + 1, "0.5");
                Enter(dialog, IDC_DUPLICATE_ROTATION + 1, "15");
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_DUPLICATE_X_ACCELERATION));
                SaveDialogPicture(dialog, "duplicate");
                Press(dialog, IDOK);
            }});
    // The 0.5 typed is five tenths of 654 scene units each, so the copy stands at 1000 + 3270 =
    // 4270.
    EXPECT_EQ(scene.Elements().back()->posX, 1000 + 5 * 654);
}

TEST(SplitTextCommand, OffersWordsAndCharactersForOneLine)
{
    TestScene scene;
    scene.Select({scene.AddText({3000, 3000}, "two words")});
    Command(SplitTextCommand, scene, {[](HWND dialog) {
                EXPECT_FALSE(IsItemEnabled(dialog, IDC_SPLIT_LINES));
                SaveDialogPicture(dialog, "split_text");
                Press(dialog, IDOK);
            }});
    // One element per word, with the original text no longer in the list. Splitting into
    // characters would give more than two.
    EXPECT_EQ(scene.Elements().size(), 2U);
}

TEST(UngroupCommand, DissolvesEverySelectedGroupInAStepOfItsOwn)
{
    TestScene scene;
    const auto pair = [&] { return scene.Group({scene.AddRect({1000, 1000}), scene.AddRect({3000, 1000})}); };
    GE* lower = pair();
    GE* single = scene.AddRect({5000, 5000});
    GE* upper = pair();
    scene.Select({lower, single, upper});
    UngroupCommand(scene);
    // Two members from each group and the single rectangle, which stays selected although there
    // was nothing to dissolve in it.
    EXPECT_EQ(Selection(scene).ToVector().size(), 5U);

    // Top down: the lower group was dissolved last, so the first Undo brings back only that one.
    ASSERT_STREQ(GetUndoName(scene), "Ungroup");
    UndoStep(scene);
    // The pointers to dissolved groups can still be read because the undo steps keep them;
    // GEF_LIVE tells whether a group is back in the scene.
    EXPECT_TRUE(lower->Has(GEF_LIVE));
    EXPECT_FALSE(upper->Has(GEF_LIVE)) << "two groups, two steps";
    ASSERT_STREQ(GetUndoName(scene), "Ungroup");
    UndoStep(scene);
    EXPECT_TRUE(upper->Has(GEF_LIVE));
}

} // namespace
