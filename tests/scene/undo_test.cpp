#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/undo_check.h"

namespace {

struct Undo : testing::Test {
    Undo() { SetUndoLevels(2); }

    void Move(GE* ge, POINT by)
    {
        BeginUndoStep(scene);
        ASSERT_TRUE(RecordUndo(scene, ge, UNDO_MOVE));
        MoveGE(ge, by);
        UpdateGE(scene, ge);
    }

    void Delete(GE* ge)
    {
        BeginUndoStep(scene);
        ASSERT_TRUE(DeleteGE(scene, ge));
    }

    LeakCheck leaks;
    TestScene scene;
    GE* a = scene.AddRect({1000, 1000});
    GE* b = scene.AddAny(GE_TEXT, {3000, 2000});
};

} // namespace

TEST(RandomUndo, AnySequenceComesBackThroughTheScenesThatItPassed)
{
    RunRandomUndoTest(BasicSceneOperations(), 20, 300);
}

TEST_F(Undo, KeepsAsManyStepsAsThereAreLevelsAndFreesWhatTheDroppedOnesDeleted)
{
    Delete(b);
    Move(a, {10, 0});
    BeginUndoStep(scene);
    EXPECT_EQ(GetGEStatistics(scene).deletedCount, 1);
    Move(a, {0, 20});
    for (int i = 0; i < 3; ++i)
        UndoStep(scene);

    EXPECT_EQ(a->Position(), (POINT{1000, 1000}));
    EXPECT_EQ(GetGEStatistics(scene).total, 1);
    EXPECT_EQ(GetUndoName(scene), nullptr);
    EXPECT_STREQ(GetRedoName(scene), "Move");
}

TEST_F(Undo, AndRedoRestoreSelectionAndBoundsAndMarkTheSceneModified)
{
    scene.Select({a});
    const RECT bounds = a->bounds;
    Move(a, {500, 0});
    Delete(a);
    EXPECT_EQ(GetGEList(scene).selectedCount, 0);

    UndoStep(scene);
    EXPECT_EQ(Selection(scene).First(), a);
    for (const auto& [step, x] : {std::pair{&UndoStep, 0}, {&RedoStep, 500}}) {
        ClearSceneModified(scene);
        step(scene);
        EXPECT_EQ(a->bounds, Offset(bounds, {x, 0}));
        EXPECT_TRUE(scene.View().modified);
    }
}

TEST_F(Undo, RepaintsWhereTheElementWasAndWhereItIs)
{
    scene.Show();
    Move(a, {8000, 6000});
    const RECT from = a->fullBounds;
    UndoStep(scene);

    RECT invalid{}; // logical, since the window has a mapped context of its own
    GetUpdateRect(scene.Window(), &invalid, FALSE);
    EXPECT_EQ(Union(invalid, Union(from, a->fullBounds)), invalid);
}

TEST_F(Undo, ACancelledStepKeepsTheStepsBeforeItButEndsTheRedo)
{
    SetUndoLevels(1);
    Delete(b);
    Move(a, {0, 0});
    DiscardUndoStep(scene);
    EXPECT_FALSE(SetUndoOp(scene, UNDO_CONVERT));
    EXPECT_STREQ(GetUndoName(scene), "Delete");

    // Whether the tool put things back itself or the failed operation was rolled back, a change was recorded:
    // what was undone cannot come back, and an undone copy is freed when the next step begins.
    for (void (*cancel)(HDC) : {&DiscardUndoStep, &RollBackUndoStep}) {
        BeginUndoStep(scene);
        ASSERT_TRUE(CloneGE(scene, a));
        UndoStep(scene);
        ASSERT_STREQ(GetRedoName(scene), "Copy");
        const int total = GetGEStatistics(scene).total;
        Move(a, {70, 0});
        cancel(scene);
        EXPECT_EQ(GetRedoName(scene), nullptr);
        RedoStep(scene);
        EXPECT_EQ(GetGEStatistics(scene).liveCount, 1);
        BeginUndoStep(scene);
        EXPECT_EQ(GetGEStatistics(scene).total, total - 1);
    }
    EXPECT_EQ(a->posX, 1070) << "only the rolled back move was taken back";
}

TEST_F(Undo, TheSelectionPassesBetweenAGroupAndItsMembers)
{
    GE* const group = scene.Group({a, b});
    SelectGE(scene, group);
    ASSERT_TRUE(UngroupGE(scene, group));
    const auto selected = [&] { return BottomUp(scene, kSelectedGE).ToVector(); };
    EXPECT_EQ(selected(), (std::vector{a, b}));
    UndoStep(scene);
    EXPECT_EQ(selected(), std::vector{group});
    UndoStep(scene);
    EXPECT_EQ(selected(), (std::vector{a, b}));
    RedoStep(scene);
    EXPECT_EQ(selected(), std::vector{group});
}

TEST_F(Undo, AnElementThatComesBackOnAHiddenLayerIsHiddenAndNotSelected)
{
    scene.Select({a});
    Delete(a);
    scene.Header().layers.showMask &= ~LayerBit(1);
    UndoStep(scene);
    EXPECT_FALSE(a->Has(GEF_DELETED | GEF_LAYERVISIBLE | GEF_SELECTED));
}

TEST_F(Undo, ThePageChangeTakesSavedValuesAndDeletedElementsAlong)
{
    GE* const poly = scene.AddPoly({4000, 4000}, {{-800, 0}, {0, -400}, {800, 0}});
    BeginUndoStep(scene);
    ASSERT_TRUE(RecordUndo(scene, poly, UNDO_POLYGON_EDIT));
    poly->data.poly.points[0] = {-2000, 0};
    Delete(poly);

    ResizeSceneToPage(scene, {1000, 1000}, {500, 800});
    UndoStep(scene);
    EXPECT_EQ(poly->data.poly.points[0], (POINT{-1000, 0}));
    UndoStep(scene);
    EXPECT_EQ(poly->data.poly.points[0], (POINT{-400, 0}));
    EXPECT_EQ(poly->Position(), (POINT{2000, 2000}));
}

TEST_F(Undo, AnOperationThatRunsOutOfMemoryAndIsRefusedChangesNothing)
{
    GE* const group = scene.Group({scene.Group({a, b}), scene.AddAny(GE_BEZIER, {5000, 5000})});
    GE* const poly = scene.AddAny(GE_POLY, {6000, 6000});
    const std::function<bool()> operations[] = {
        [&] { return CloneGE(scene, group) != nullptr; },
        [&] { return DeleteGE(scene, group); },
        [&] { return UngroupGE(scene, group); },
        [&] { return PushToBackGE(scene, group); },
        [&] {
            return scene.Group({group, poly}) != nullptr;
        },
        [&] { return RecordUndo(scene, b, UNDO_CHANGE_PROPS); },
    };
    const auto before = SnapshotScene(scene);
    for (const auto& operation : operations) {
        for (int n = 1;; ++n) {
            BeginUndoStep(scene);
            const FailingAllocation fault{n};
            const bool done = operation();
            ASSERT_NE(done, fault.Struck());
            if (done)
                RollBackUndoStep(scene);
            ASSERT_EQ(SnapshotScene(scene), before)
                << "operation " << &operation - operations << ", allocation " << n;
            ASSERT_TRUE(LinksAreSound(scene));
            ASSERT_STREQ(GetUndoName(scene), "Group");
            if (done)
                break;
        }
    }
}

TEST_F(Undo, AnOperationThatRanShortRunsAgainWithoutHistoryUntilTheNextStep)
{
    GE* const group = scene.Group({a, b});
    {
        const FailingAllocation fault{1};
        EXPECT_FALSE(UngroupGE(scene, group));
    }
    EXPECT_TRUE(TakeUndoShortage(scene));
    EXPECT_FALSE(TakeUndoShortage(scene));

    SuspendUndo(scene);
    // It begins a step of its own, which must not end the suspension before it has run.
    EXPECT_TRUE(UngroupGE(scene, group));
    EXPECT_TRUE(IsUndoEmpty(scene));
    UndoStep(scene);
    EXPECT_EQ(GetGEStatistics(scene).total, 2);

    Move(a, {5, 5});
    EXPECT_STREQ(GetUndoName(scene), "Move");
}
