// Align, Space, Duplicate and the drawing order.
#include "common/numeric.h"
#include "lvdesk/modeler/modify/align.h"
#include "lvdesk/modeler/modify/duplicate.h"
#include "lvdesk/modeler/modify/guide_path.h"
#include "lvdesk/modeler/modify/reorder.h"
#include "lvdesk/modeler/modify/space.h"
#include "lvdesk/scene/text_layout.h"
#include "tests/modeler/modify_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

// Without a pen, so that its bounds are its size.
GE* AddBox(TestScene& scene, POINT at, SIZE size = {400, 200})
{
    GE* box = scene.AddRect(at, size);
    box->attr.pen = {PS_NULL, {}, 0};
    UpdateGE(scene, box);
    return box;
}

std::vector<POINT> PositionsOf(Elements elements)
{
    std::vector<POINT> positions;
    for (const GE* ge : elements)
        positions.push_back(ge->Position());
    return positions;
}

OwnedGE StraightPath(TestScene& scene, POINT from, POINT to)
{
    OwnedGE path;
    EXPECT_TRUE(ResetSpacePath(scene, path, AddBox(scene, from), AddBox(scene, to), {}));
    return path;
}

TEST(Align, PutsReferencePointsOnTheFirstTheLastOrThePage)
{
    const std::pair<AlignParams, std::vector<POINT>> cases[] = {
        {{ALIGN_TO_FIRST, {REF_LEFT, REF_KEEP_Y}}, {{1000, 1000}, {1300, 3000}}},
        {{ALIGN_TO_FIRST, {REF_ORIGIN, REF_BASELINE}}, {{1000, 1000}, {1300, 800}}},
        {{ALIGN_TO_LAST, {REF_RIGHT, REF_TOP}}, {{5300, 2800}, {5000, 3000}}},
        {{ALIGN_TO_PAGE, {REF_HCENTER, REF_BOTTOM}}, {{7194, 11018}, {7194, 10818}}},
    };
    for (const auto& [params, expected] : cases) {
        TestScene scene;
        const std::vector boxes{AddBox(scene, {1000, 1000}), AddBox(scene, {5000, 3000}, {1000, 600})};
        ExpectOneUndoStep(scene, "Justify", [&] { AlignObjectsGE(scene, params, boxes, nullptr); });
        EXPECT_EQ(PositionsOf(boxes), expected);
        EXPECT_EQ(SelectedIn(scene), boxes);
    }
}

TEST(Align, PutsTextsOfAnySizeOnOneBaseline)
{
    TestScene scene;
    const std::vector texts{scene.AddText({2000, 2000}, "small", 12),
                            scene.AddText({6000, 5000}, "Big\ntext", 72)};
    AlignObjectsGE(scene, {ALIGN_TO_FIRST, {REF_KEEP_X, REF_BASELINE}}, texts, nullptr);
    const auto baseline = [&](GE* ge) {
        return ge->posY + GetTextRunOrigin(ge, 0, EmSize(scene, ge->data.text)).y;
    };
    EXPECT_EQ(baseline(texts[1]), baseline(texts[0]));
}

TEST(Align, AlongAPathLeavesEqualGapsAndTurnsWithIt)
{
    TestScene scene;
    const OwnedGE path = StraightPath(scene, {1000, 5000}, {9000, 5000});
    const std::vector boxes{AddBox(scene, {}, {1000, 200}), AddBox(scene, {}, {3000, 200}),
                            AddBox(scene, {})};
    AlignParams params{.target = ALIGN_TO_PATH, .reference = {REF_LEFT, REF_VCENTER}, .proportional = true};
    AlignObjectsGE(scene, params, boxes, path.get());
    EXPECT_EQ(boxes[0]->bounds.left, 1000);
    EXPECT_NEAR(boxes[1]->bounds.left, 4000, 1);
    EXPECT_EQ(boxes[2]->bounds.left, 9000);

    params = {.target = ALIGN_TO_PATH, .reverse = true, .rotate = true, .addedDegrees = -90};
    AlignObjectsGE(scene, params, boxes, path.get());
    EXPECT_TRUE(IsNear(boxes[0]->Position(), {9000, 5000}));
    EXPECT_TRUE(IsNear(boxes[1]->Position(), {5000, 5000}));
    EXPECT_NEAR(boxes[1]->angle, kPi / 2, 1e-5);
    EXPECT_EQ(path->data.bezier.path.points[0] + path->Position(), (POINT{1000, 5000}));
}

TEST(Align, AroundAClosedPolygonPutsNoTwoOnItsStart)
{
    TestScene scene;
    GE* polygon = scene.AddPoly({3000, 3000}, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
    const std::vector elements{AddBox(scene, {}), AddBox(scene, {}), polygon, AddBox(scene, {}),
                               AddBox(scene, {})};
    EXPECT_TRUE(AlignObjectsGE(scene, {ALIGN_TO_POLYGON}, elements, nullptr));
    EXPECT_EQ(PositionsOf(elements),
              (std::vector<POINT>{{3000, 3000}, {5000, 3000}, {3000, 3000}, {5000, 5000}, {3000, 5000}}));

    scene.Select({elements[0], elements[1]});
    EXPECT_FALSE(AlignObjectsGE(scene, {ALIGN_TO_POLYGON}, {&elements[0], 2}, nullptr));
    EXPECT_TRUE(SelectedIn(scene).empty()) << "without a polygon the selection is gone all the same";
}

TEST(Align, OneElementOrAPathOfNoLengthGoesToTheStart)
{
    for (const auto& [count, end] : {std::pair{1, POINT{9000, 5000}}, {3, {1000, 5000}}}) {
        TestScene scene;
        const OwnedGE path = StraightPath(scene, {1000, 5000}, end);
        std::vector<GE*> boxes(count);
        std::ranges::generate(boxes, [&] { return AddBox(scene, {}); });
        AlignObjectsGE(scene, {.target = ALIGN_TO_PATH, .proportional = true, .rotate = true}, boxes,
                       path.get());
        EXPECT_EQ(PositionsOf(boxes), std::vector(count, POINT{1000, 5000}));
    }
}

TEST(Space, MakesCopiesBetweenTwoElementsAndBlendsWhatIsAsked)
{
    TestScene scene;
    GE* first = Painted(AddBox(scene, {1000, 1000}), RGB(200, 0, 0));
    GE* last = Painted(AddBox(scene, {5000, 3000}, {1200, 200}), RGB(0, 100, 0));
    first->attr.pen = {PS_SOLID, {}, RGB(9, 9, 9)};
    last->attr.transparency = 80;
    last->angle = 1;
    UpdateGE(scene, last);
    const SpaceMorphRequest request{
        .count = 1, .color = {true}, .transparency = {true, 25}, .size = {true}, .rotation = {true}};
    ExpectOneUndoStep(scene, "Space", [&] {
        SpaceObjectsGE(scene, request, std::array{first, last}, nullptr);
    });

    ASSERT_EQ(scene.Elements().size(), 3U);
    const GE* middle = scene.Elements()[1];
    EXPECT_TRUE(IsNear(middle->Position(), {3000, 2000}));
    EXPECT_EQ(middle->attr.brush.lbColor, RGB(100, 50, 0));
    EXPECT_EQ(middle->attr.pen.lopnColor, RGB(9, 9, 9)) << "the last has no outline";
    EXPECT_EQ(middle->attr.transparency, 20);
    EXPECT_NEAR(middle->scaleX, 2, 0.01);
    EXPECT_FLOAT_EQ(middle->angle, 0.5F);
    EXPECT_EQ(SelectedIn(scene).size(), 3U);
}

TEST(Space, SpreadsTheInnerElementsOfALargerSelection)
{
    TestScene scene;
    const std::vector boxes{AddBox(scene, {1000, 1000}), AddBox(scene, {8000, 500}), AddBox(scene, {20, 700}),
                            AddBox(scene, {7000, 4000})};
    const SpaceMorphRequest request{.count = 9, .reference = {REF_HCENTER, REF_KEEP_Y}};
    ExpectOneUndoStep(scene, "Space", [&] { SpaceObjectsGE(scene, request, boxes, nullptr); });
    EXPECT_EQ(PositionsOf(scene.Elements()),
              (std::vector<POINT>{{1000, 1000}, {3000, 500}, {5000, 700}, {7000, 4000}}));
}

TEST(Space, BlendsOntoGroupsFromTheirOwnStyle)
{
    // A group at the first end, and one among the inner elements of a larger selection.
    TestScene scene;
    GE* first =
        Painted(scene.Group({AddBox(scene, {1000, 1000}), AddBox(scene, {1600, 1000})}), RGB(200, 0, 0));
    GE* inner = scene.Group({AddBox(scene, {3000, 1000}), AddBox(scene, {3600, 1000})});
    GE* last = Painted(AddBox(scene, {7000, 1000}), RGB(0, 100, 0));
    for (GE* ge : {first, last}) {
        ge->attr.pen = {PS_SOLID, {40, 40}, ge == first ? RGB(0, 0, 200) : RGB(0, 0, 0)};
        ge->attr.shadowDrop = ge == first ? 10 : 30;
        ge->attr.transparency = ge == first ? 0 : 50;
    }
    const SpaceMorphRequest request{.count = 1, .color = {true}, .transparency = {true}, .size = {true}};
    for (const std::vector<GE*>& ends : {std::vector{first, last}, std::vector{first, inner, last}}) {
        ExpectOneUndoStep(scene, "Space", [&] { SpaceObjectsGE(scene, request, ends, nullptr); });
        SCOPED_TRACE(ends.size());
        std::vector<GE*> made = scene.Elements();
        std::erase_if(made, [&](GE* ge) { return ge->type != GE_GROUP || ge == first || ge == inner; });
        const GE* middle = ends.size() == 3 ? inner : made.at(0);
        EXPECT_EQ(middle->attr.brush.lbColor, RGB(100, 50, 0));
        EXPECT_EQ(middle->attr.pen.lopnColor, RGB(0, 0, 100));
        EXPECT_EQ(middle->attr.transparency, 25);
        EXPECT_EQ(middle->attr.shadowDrop, 20);
        UndoStep(scene);
    }
}

TEST(Space, AlongAPathMovesAndTurnsTheEndsToo)
{
    TestScene scene;
    OwnedGE path;
    ResetAlignPath(scene, path);
    const std::array ends{Painted(AddBox(scene, {}, {300, 900}), RGB(255, 0, 0)),
                          Painted(AddBox(scene, {}, {300, 1800}), RGB(255, 255, 0))};
    const SpaceMorphRequest request{.count = 29, .color = {true}, .size = {true}, .rotateOnPath = true};
    ExpectOneUndoStep(scene, "Space", [&] { SpaceObjectsGE(scene, request, ends, path.get()); });

    // The S runs from a fortieth of the page's width through its centre, and sets out toward (1798, 1389).
    EXPECT_TRUE(IsNear(ends[0]->Position(), {359, 5559}));
    EXPECT_TRUE(IsNear(scene.Elements()[15]->Position(), {7194, 5559}, 30));
    EXPECT_NEAR(ends[0]->angle, std::atan2(1389 - 5559, 1798 - 359), 0.01);
    SavePicture(RenderPage(scene), ArtifactFile("modify/space_on_path.png"));
}

TEST(Duplicate, SpreadsItsChangesOverTheCopiesOfEachElement)
{
    TestScene scene;
    const std::array sources{AddBox(scene, {1000, 1000}), AddBox(scene, {2000, 3000})};
    const DuplicateParams params{.count = 4,
                                 .size = {300},
                                 .xOffset = {100},
                                 .yOffset = {160, 25},
                                 .rotation = {90},
                                 .effect = DUP_SPREAD};
    ExpectOneUndoStep(scene, "Duplicate", [&] { DuplicateGE(scene, params, sources); });

    const std::vector<GE*> all = scene.Elements();
    ASSERT_EQ(all.size(), 10U);
    EXPECT_EQ(PositionsOf({&all[0], 6}),
              (std::vector<POINT>{
                  {1000, 1000}, {1025, 1010}, {1050, 1040}, {1075, 1090}, {1100, 1160}, {2000, 3000}}));
    EXPECT_FLOAT_EQ(all[2]->scaleY, 2);
    EXPECT_NEAR(all[9]->angle, kPi / 2, 1e-6);
    EXPECT_EQ(SelectedIn(scene).size(), all.size());
}

TEST(Duplicate, ChangesEachCopyEquallyWhateverTheAcceleration)
{
    TestScene scene;
    const DuplicateParams params{.count = 2, .size = {150}, .xOffset = {100, 50}, .yOffset = {100, 0, false}};
    DuplicateGE(scene, params, std::array{AddBox(scene, {1000, 1000})});
    EXPECT_EQ(PositionsOf(scene.Elements()), (std::vector<POINT>{{1000, 1000}, {1100, 1000}, {1200, 1000}}));
    EXPECT_FLOAT_EQ(scene.Elements()[2]->scaleX, 2);
}

TEST(Duplicate, StopsWhenTheUserSaysSoAndKeepsTheSelection)
{
    TestScene scene;
    const std::vector sources{AddBox(scene, {1000, 1000}), AddBox(scene, {2000, 3000})};
    PostMessageA(scene.Window(), WM_RBUTTONDOWN, 0, 0);
    const DialogScript user{[](HWND question) { Press(question, IDYES); }};
    EXPECT_TRUE(DuplicateGE(scene, {}, sources));
    EXPECT_EQ(scene.Elements().size(), 2U);
    EXPECT_EQ(SelectedIn(scene), sources);
}

TEST(Reorder, TheSelectionKeepsItsOrderAtTheFrontAndAtTheBack)
{
    TestScene scene;
    GE *a = AddBox(scene, {500, 500}), *b = AddBox(scene, {500, 500}), *c = AddBox(scene, {500, 500});
    GE* d = AddBox(scene, {500, 500});
    scene.Select({c, a});
    ExpectOneUndoStep(scene, "Reorder", [&] { PullSelectionToFront(scene); });
    EXPECT_EQ(scene.Elements(), (std::vector{b, d, a, c}));
    ExpectOneUndoStep(scene, "Reorder", [&] { PushSelectionToBack(scene); });
    EXPECT_EQ(scene.Elements(), (std::vector{a, c, b, d}));
}

TEST(Reorder, EveryClickOfTheToolIsAnUndoStepOfItsOwn)
{
    TestScene scene;
    GE *a = AddBox(scene, {500, 500}), *b = AddBox(scene, {500, 500}), *c = AddBox(scene, {500, 500});
    scene.Select({c});
    PushMachine(scene, {TOOL_EVENT_START});
    PushMachine(scene, {WM_LBUTTONDOWN});
    EXPECT_EQ(GetToolMode(), TOOL_PUSH);
    PushMachine(scene, {WM_RBUTTONDOWN});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    EXPECT_EQ(scene.Elements(), (std::vector{c, a, b}));
    UndoStep(scene);
    EXPECT_EQ(scene.Elements(), (std::vector{a, c, b}));
}

} // namespace
