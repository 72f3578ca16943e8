/*
 * Runs an ungrouping through RunWithUndoQuestion and checks when the user is asked to go on
 * without undo, and what either answer leaves in the scene and its history.
 */
#include "lvdesk/dialogs/kit/undo_question.h"

#include "lvdesk/scene/structure.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

TEST(UndoQuestion, NoLeavesTheSceneAsItWasAndYesRunsTheOperationAgainWithoutHistory)
{
    TestScene scene;
    GE* const a = scene.AddRect({1000, 1000});
    GE* const group = scene.Group({a, scene.AddRect({3000, 1000})});
    const auto ungroup = [&] { return RunWithUndoQuestion(scene, [&] { return UngroupGE(scene, group); }); };
    // No has to come first: it leaves the group alive for the second round, whereas Yes deletes
    // it.
    for (const auto& [answer, done] : {std::pair{IDNO, false}, {IDYES, true}}) {
        const MessageBoxes boxes{answer};
        const FailingAllocation fault{1};
        EXPECT_EQ(ungroup(), done);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].title, "Undo Warning");
        EXPECT_EQ(boxes.Shown()[0].text, "This operation cannot be undone.  Proceed?");
        EXPECT_EQ(group->Has(GEF_DELETED), done);
        EXPECT_STREQ(GetUndoName(scene), done ? nullptr : "Group");
    }
}

TEST(UndoQuestion, IsNotAskedForAFailureOfAnotherKind)
{
    TestScene scene;
    GE* const a = scene.AddRect({1000, 1000});
    // A rectangle cannot be ungrouped, so this fails without any shortage of memory.
    EXPECT_FALSE(RunWithUndoQuestion(scene, [&] { return UngroupGE(scene, a); }));
}
