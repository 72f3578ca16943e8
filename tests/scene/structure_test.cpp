#include "lvdesk/scene/structure.h"

#include "common/guards.h"
#include "lvdesk/base/status.h"
#include "lvdesk/scene/screen_listener.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/selection_marks.h"
#include "tests/support/faults.h"
#include "tests/support/undo_check.h"

namespace {

struct Structure : testing::Test {
    LeakCheck leaks;
    TestScene scene;
    // All overlap but `apart`.
    GE* a = scene.AddRect({1000, 1000});
    GE* apart = scene.AddRect({9000, 9000});
    GE* b = scene.AddAny(GE_POLY, {1200, 1100});
    GE* c = scene.AddEllipse({1400, 1200});
};

std::vector<std::string> gBusyWith;

} // namespace

TEST_F(Structure, AGroupLiesAboveItsTopMemberAtTheirCentreOnTheActiveLayer)
{
    EXPECT_EQ(scene.Group({a}), nullptr);
    scene.Header().layers.activeLayer = 3;
    GE* group = nullptr;
    ExpectOneUndoStep(scene, "Group", [&] { group = scene.Group({a, apart}); });

    EXPECT_EQ(scene.Elements(), (std::vector{a, apart, group, b, c}));
    EXPECT_EQ(Members(group).ToVector(), (std::vector{apart, a}));
    EXPECT_EQ(group->Position(), (POINT{5000, 5000}));
    EXPECT_EQ(group->data.group.groupBounds, (RECT{484, 684, 9516, 9316}));
    EXPECT_EQ(a->layer, 3);

    const GEStatistics counts = GetGEStatistics(scene);
    EXPECT_EQ(counts.groupCount, 1);
    EXPECT_EQ(counts.visibleGroupedPerType[GE_RECT], 2);
    EXPECT_EQ(counts.perLayer, (std::array{2, 0, 3, 0, 0, 0, 0, 0}));
}

// The model shows nothing itself: the screen layer puts what it names into the status bar.
TEST_F(Structure, GroupingNamesItselfToTheScreenLayerAndLeavesTheStatusBarAlone)
{
    SetStatusText(PANE_MESSAGE, "Before");
    const OnExit restore{[] {
        ShowSelectionOnScreen();
        SetStatusText(PANE_MESSAGE, "");
    }};
    SetScreenListener({.busyWith = [](std::string_view what) { gBusyWith.emplace_back(what); }});
    ASSERT_NE(scene.Group({a, b}), nullptr);
    EXPECT_EQ(gBusyWith, (std::vector<std::string>{"Grouping Selected Objects", ""}));
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Before");

    ShowSelectionOnScreen();
    NoteBusy("Grouping Selected Objects");
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Grouping Selected Objects");
    NoteBusy({});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), " ");
}

TEST_F(Structure, UngroupingLeavesEveryMemberWhereItWasDrawn)
{
    GE* const inner = scene.Group({a, b});
    RotateGE(inner, 0.4f);
    c->pivotX = 300;
    c->shearX = 0.5f;
    GE* const outer = scene.Group({inner, c});
    MoveGE(outer, {4000, 3000});
    RotateGE(outer, 1.0f);
    outer->scaleX = 2;
    outer->flags |= GEF_FLIPV;
    UpdateGE(scene, outer);
    const auto probe = [](GE* ge) { return TransformPoint(ge->worldXform, {500, 300}); };
    const std::pair<GE*, POINT> drawn[] = {{a, probe(a)}, {b, probe(b)}, {c, probe(c)}};

    ExpectOneUndoStep(scene, "Ungroup", [&] { UngroupGE(scene, outer); });
    ASSERT_TRUE(UngroupGE(scene, inner));
    for (const auto& [ge, point] : drawn) {
        EXPECT_NEAR(probe(ge).x, point.x, 2);
        EXPECT_NEAR(probe(ge).y, point.y, 2);
    }
    const TransformTotals totals = ComposeWorldTransform(a);
    EXPECT_FLOAT_EQ(totals.angle, 1.4f);
    EXPECT_EQ(totals.scaleX, 2);
    EXPECT_TRUE(totals.flipV);
    EXPECT_FALSE(UngroupGE(scene, a));
}

TEST_F(Structure, ACloneOfNestedGroupsIsATreeOfItsOwnAtTheTop)
{
    GE* const outer = scene.Group({scene.Group({a, b}), apart});
    RotateGE(outer, 0.5f);
    UpdateGE(scene, outer);
    scene.Select({outer});
    BeginUndoStep(scene);
    GE* copy = nullptr;
    ExpectOneUndoStep(scene, "Copy", [&] { copy = CloneGE(scene, outer); });

    std::vector<GEType> types;
    for (const GE* ge : Above(c))
        types.push_back(ge->type);
    EXPECT_EQ(types, (std::vector{GE_RECT, GE_RECT, GE_POLY, GE_GROUP, GE_GROUP}));
    EXPECT_EQ(copy->bounds, outer->bounds);
    EXPECT_FALSE(copy->Has(GEF_SELECTED));
    const GE* const poly = Members(Members(copy).First()).First();
    EXPECT_EQ(poly->bounds, b->bounds);
    EXPECT_NE(poly->data.poly.points, b->data.poly.points);
}

TEST_F(Structure, AGroupShrinksWithItsMembersAndGoesWithTheLast)
{
    GE* const group = scene.Group({a, apart});
    BeginUndoStep(scene);
    ExpectOneUndoStep(scene, "Delete", [&] { DeleteGE(scene, apart); });
    EXPECT_EQ(group->bounds, a->fullBounds);
    ExpectOneUndoStep(scene, "Delete", [&] { DeleteGE(scene, a); });
    EXPECT_EQ(scene.Elements(), (std::vector{b, c}));
}

TEST_F(Structure, AGroupGoesToEitherEndWithItsMembersInOrder)
{
    GE* const group = scene.Group({a, b});
    ASSERT_TRUE(PullToFrontGE(scene, group));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, c, a, b, group}));
    ASSERT_TRUE(PushToBackGE(scene, group));
    EXPECT_EQ(scene.Elements(), (std::vector{a, b, group, apart, c}));
}

TEST_F(Structure, PullAndPushPassTheNearestOverlappingElementUnlessItIsSelected)
{
    ASSERT_TRUE(PullGE(scene, a));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, b, a, c}));
    ASSERT_TRUE(PushGE(scene, a));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, a, b, c}));

    scene.Select({b});
    ASSERT_TRUE(PullGE(scene, a) && PushGE(scene, c));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, a, b, c}));

    GE* const group = scene.Group({a, b});
    ASSERT_TRUE(PullGE(scene, group));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, c, a, b, group}));
    ASSERT_TRUE(PushGE(scene, group));
    EXPECT_EQ(scene.Elements(), (std::vector{apart, a, b, c, group}));
}
