// The modify operations and the charts among random others, through a file, and with too little memory.
#include "lvdesk/files/scene_file.h"
#include "lvdesk/modeler/charts/chart.h"
#include "lvdesk/modeler/modify/align.h"
#include "lvdesk/modeler/modify/curves.h"
#include "lvdesk/modeler/modify/duplicate.h"
#include "lvdesk/modeler/modify/guide_path.h"
#include "lvdesk/modeler/modify/morph.h"
#include "lvdesk/modeler/modify/reorder.h"
#include "lvdesk/modeler/modify/space.h"
#include "lvdesk/modeler/modify/split_text.h"
#include "tests/modeler/modify_fixture.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"

namespace {

template <class Enum>
Enum AnyUpTo(Dice& dice, Enum last)
{
    // Counts on the enumerators running from 0 to the last one without gaps.
    return static_cast<Enum>(dice.Between(0, last));
}

Reference AnyReference(Dice& dice)
{
    return {AnyUpTo(dice, REF_ORIGIN), AnyUpTo(dice, REF_BASELINE)};
}

void RunSeries(TestScene& scene, Dice& dice, SpaceKind kind)
{
    // Size and rotation are blended for Space alone. For Morph they stay at their defaults and use
    // up no throws of the dice.
    const bool space = kind == SpaceKind::Space;
    const auto blend = [&] { return Blend{dice.OneIn(2), dice.Between(-100, 100)}; };
    const SpaceMorphRequest request{.kind = kind,
                                    .count = 2,
                                    .color = blend(),
                                    .transparency = blend(),
                                    .size = space ? blend() : Blend{},
                                    .rotation = space ? blend() : Blend{},
                                    .reference = AnyReference(dice),
                                    .rotateOnPath = dice.OneIn(2)};
    // Stays empty about half the time, so that the series runs both with and without a path.
    OwnedGE path;
    if (dice.OneIn(2))
        ResetAlignPath(scene, path);
    (space ? SpaceObjectsGE : MorphGE)(scene, request, SelectedIn(scene), path.get());
}

void RunAlign(TestScene& scene, Dice& dice)
{
    const AlignParams params{
        AnyUpTo(dice, ALIGN_TO_PATH), AnyReference(dice), dice.OneIn(2), dice.OneIn(2), dice.OneIn(2), 30};
    OwnedGE path;
    // Aligning is skipped when no path can be made, since its pointer is passed on whatever the
    // target is.
    if (ResetAlignPath(scene, path))
        AlignObjectsGE(scene, params, SelectedIn(scene), path.get());
}

void RunChart(TestScene& scene, Dice& dice)
{
    BuildChartGE(scene, AnyUpTo(dice, CHART_PIE3D), {2, {dice.Between(0, 100), dice.Between(0, 1)}, {}, 20});
}

void RunTool(TestScene& scene, Dice& dice)
{
    const auto machine = dice.OneIn(2) ? PushMachine : PullMachine;
    // Starts the tool and cancels it at once, which checks that a tool given up early leaves the
    // undo history usable.
    machine(scene, {TOOL_EVENT_START});
    machine(scene, {WM_CANCELMODE});
}

// Each works on the selection.
const SceneOperation kOperations[] = {
    {"Align", RunAlign},
    {"Space", [](TestScene& scene, Dice& dice) { RunSeries(scene, dice, SpaceKind::Space); }},
    {"Morph", [](TestScene& scene, Dice& dice) { RunSeries(scene, dice, SpaceKind::Morph); }},
    {"Duplicate",
     [](TestScene& scene, Dice&) {
         DuplicateGE(scene, {2, {110}, {300}, {-200}, {20}}, SelectedIn(scene));
     }},
    {"Split Text", [](TestScene& scene, Dice& dice) { SplitTextGE(scene, AnyUpTo(dice, SPLIT_CHARACTERS)); }},
    {"Convert", [](TestScene& scene, Dice&) { ConvertToCurvesGE(scene); }},
    {"Combine", [](TestScene& scene, Dice&) { CombineCurvesGE(scene, CurveMerge::Combine); }},
    {"To Front", [](TestScene& scene, Dice&) { PullSelectionToFront(scene); }},
    {"To Back", [](TestScene& scene, Dice&) { PushSelectionToBack(scene); }},
    {"Push or Pull", RunTool},
    {"Chart", RunChart},
};

TEST(ModifyUndo, SurvivesARandomWalk)
{
    // Takes the messages with which operations turn down an unsuitable selection, so that the walk
    // does not stop at them.
    const MessageBoxes refusals;
    std::vector<SceneOperation> operations = BasicSceneOperations();
    // The reference captured here stays good after the loop, because it refers to an entry of the
    // static table.
    for (const SceneOperation& operation : kOperations)
        operations.push_back({operation.name, [&](TestScene& scene, Dice& dice) {
                                  // The operations work on whatever is selected, so a fresh choice
                                  // is made before each run.
                                  dice.Select(scene, 3);
                                  operation.run(scene, dice);
                              }});
    RunRandomUndoTest(operations);
}

TEST(ModifyResults, CanBeSavedAndOpenedEvenFromShapesOfNoSize)
{
    for (const SceneOperation& operation : kOperations) {
        // The size of zero comes with a text of blanks, so the results may have no extent at all
        // and must still be read back.
        for (const SIZE size : {SIZE{900, 600}, SIZE{0, 0}}) {
            TestScene scene;
            scene.Select(
                {scene.AddEllipse({3000, 3000}, size), scene.AddText({5000, 3000}, size.cx ? "a b" : "  ")});
            // A fixed seed gives an operation the same choices on every run.
            Dice dice{2};
            operation.run(scene, dice);
            ASSERT_TRUE(WriteSceneFile(scene, "RESULT.WSC"));

            TestScene opened;
            EXPECT_EQ(ReadSceneFile(opened, "RESULT.WSC", StopPolling::Off), Outcome::Done) << operation.name;
            EXPECT_EQ(opened.Elements().size(), scene.Elements().size()) << operation.name;
        }
    }
}

TEST(ModifyUndo, LackOfMemoryLeavesNothingThatUndoCannotTakeBack)
{
    for (const SceneOperation& operation : kOperations) {
        // Declared before the scene, so it is destroyed after it and can count what the scene
        // itself gives back.
        const LeakCheck leaks;
        TestScene scene;
        GE* text = scene.AddText({3000, 3000}, "i l\nI");
        GE* ellipse = scene.AddEllipse({3500, 3200});
        const std::vector<std::string> before = SnapshotScene(scene);
        // Fails the first allocation, then the second, and so on, until a round ends without
        // reaching the one that was to fail. That last round is the operation running undisturbed.
        for (int n = 1, struck = true; struck; ++n) {
            SCOPED_TRACE(std::string{operation.name} + ", allocation " + std::to_string(n));
            // Selected anew each round, since the operation and its undo may have changed the
            // selection.
            scene.Select({text, ellipse});
            {
                // Answers No when asked whether to go on without undo, so a change that cannot be
                // recorded must not happen.
                const MessageBoxes withoutUndo{IDNO};
                const FailingAllocation fault{n};
                // The same seed in each round keeps the order of allocations the same, so n moves
                // on through one fixed sequence.
                Dice dice{1};
                operation.run(scene, dice);
                // Has to be read before the scope ends and the fault is gone.
                struck = fault.Struck();
            }
            // One undo has to be enough, whether the operation finished, stopped halfway or did
            // nothing. The next round then starts from the same scene and an empty history.
            UndoStep(scene);
            ASSERT_TRUE(LinksAreSound(scene));
            ASSERT_EQ(SnapshotScene(scene), before);
            ASSERT_TRUE(IsUndoEmpty(scene));
        }
    }
}

} // namespace
