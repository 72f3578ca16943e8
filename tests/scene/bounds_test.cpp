/*
 * Checks, with worked numbers, how a point travels through scale, turn, flip and group, which
 * rectangle an element covers with its pen and shadows, and how updates treat pictures. The tests
 * change an element's fields directly and then compose its transform or update it, because
 * worldXform, the bounds and the texture cache are results that don't follow a field by
 * themselves. Positions are centres and y grows downwards: 200 by 100 at {1000, 1000} spans 900 to
 * 1100 and 950 to 1050 before the pen is added.
 */
#include "common/numeric.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr auto kQuarterTurn = static_cast<float>(kPi / 2);

// A true-colour Targa file of 4 by 2 grey pixels.
void WritePicture(const char* name)
{
    const char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 24, 0};
    // The header holds zero bytes, so its size is given; as a C string it would end at the first
    // one. The 24 bytes after it are 4 * 2 pixels of 3 bytes.
    std::ofstream{name, std::ios::binary} << std::string_view{header, sizeof header} << std::string(24, 'x');
}

} // namespace

TEST(Transform, ScalesThenTurnsThenFlipsAboutThePivotAndThenFollowsTheGroup)
{
    TestScene scene;
    GE* const ge = scene.AddRect({100, 50});
    ge->pivotX = 10;
    ge->scaleX = 2;
    ge->angle = kQuarterTurn;
    ge->flags |= GEF_FLIPV;
    ge->baseFlipY = TRUE;
    // This call also fills worldXform, which the next check reads. The flag and the base flip
    // cancel out in the returned flipV, though the matrix still mirrors the point.
    EXPECT_FALSE(ComposeWorldTransform(ge).flipV);
    // 20 right of the pivot, doubled, turned to 40 below it, flipped to 40 above it.
    EXPECT_EQ(TransformPoint(ge->worldXform, {30, 0}), (POINT{110, 10}));

    GE* const group = scene.Group({ge, scene.AddRect({3000, 3000})});
    MoveGE(group, {30, 0});
    SetGEWorldTransform(scene, ge);
    XFORM selected{};
    ZelGetWorldTransform(scene, &selected);
    EXPECT_EQ(TransformPoint(selected, {30, 0}), (POINT{140, 10}));
}

TEST(Transform, RoundsHalvesUpAndKeepsFillAnglesWithinOneTurn)
{
    EXPECT_EQ(TransformPoint({0.5f, 0, 0, 0.5f, 0, 0}, {1, -1}), (POINT{1, 0}));
    // 7 - 2 pi is 0.7168 and 2 pi - 1 is 5.2832. For -1e-9, adding a full turn in float precision
    // gives the turn itself, which is out of range, so 0 is expected.
    for (const auto& [by, angle] : {std::pair{7.0f, 0.7168f}, {-1.0f, 5.2832f}, {-1e-9f, 0.0f}}) {
        GE ge;
        RotateGE(&ge, by);
        EXPECT_NEAR(ge.attr.fillAngle, angle, 1e-4) << by;
    }
}

TEST(Bounds, CoverTheShapeAndThePen)
{
    TestScene scene;
    const POINT at{1000, 1000};
    GE* const triangle = scene.AddShape(GE_REGPOLY, at, {200, 200});
    triangle->data.regPoly.sides = 3;
    GE* const turned = scene.AddPoly(at, {{0, 0}, {300, 0}, {0, 100}});
    turned->angle = kQuarterTurn;
    GE* const framed = scene.AddShape(GE_IMAGE, at, {200, 100});
    framed->attr.pen = {PS_SOLID, {2, 2}, 0};

    // The default pen adds 16 on each side of the rectangle and the curve, but 80 around the line.
    // The curve is bounded by its control points, not by its own course: 1000 - 300 - 16 gives
    // 684. The quarter turn sends {0, 100} to {-100, 0}, hence the left edge of 884. The
    // triangle's corners reach 100 * sin 60 degrees, or 87, up and down.
    const std::pair<GE*, RECT> cases[] = {
        {scene.AddRect(at, {201, 100}), {884, 934, 1116, 1066}},
        {scene.AddLine(at, {100, -50}, {-100, 50}), {820, 870, 1180, 1130}},
        {scene.AddBezier(at, {{0, 0}, {50, -300}, {100, 200}, {150, 0}}), {984, 684, 1166, 1216}},
        {turned, {884, 984, 1016, 1316}},
        {triangle, {884, 897, 1116, 1103}}, // with its half turn
        {scene.AddShape(GE_IMAGE, at, {200, 100}), {900, 950, 1100, 1050}},
        {framed, {898, 948, 1102, 1052}},
    };
    // The two image elements were given no picture, so loading is skipped until the scope ends.
    const Restore withoutPictures{skipImageCache, true};
    for (const auto& [ge, bounds] : cases) {
        EXPECT_TRUE(UpdateGE(scene, ge));
        EXPECT_EQ(ge->bounds, bounds) << ge->name << ge->serial;
    }
}

TEST(Bounds, FullBoundsReachAsFarAsTheShadowOfEveryActiveLight)
{
    TestScene scene;
    scene.Header().lights[0].angle = static_cast<float>(5 * kPi / 4);
    GE* const ge = scene.AddRect({1000, 1000}, {200, 100});
    ge->attr.shadowStyle = SHADOW_ON_OBJECTS;
    ge->attr.shadowDrop = 100;
    UpdateGE(scene, ge);
    EXPECT_EQ(ge->fullBounds, (RECT{884, 864, 1186, 1066}));

    scene.Header().lights[1] = {TRUE, 0, 100, 0, 0, 200};
    ge->attr.shadowBlur = 1;
    UpdateGE(scene, ge);
    // The second light's shadow reaches 200 to the left, and the blur widens the whole by 32 on
    // every side.
    EXPECT_EQ(ge->fullBounds, (RECT{884 - 200 - 32, 864 - 32, 1186 + 32, 1066 + 32}));
}

TEST(Bounds, AGroupsBaseBoundsIgnoreItsPlacementAndLeaveItsMembersUpToDate)
{
    TestScene scene;
    GE* const member = scene.AddRect({1000, 1000}, {200, 100});
    GE* const group = scene.Group({member, scene.AddRect({2000, 1000}, {200, 100})});
    group->scaleX = 2;
    UpdateGE(scene, group);
    const RECT stretched = member->bounds;
    // Without the doubling the members span 1000 - 116 to 2000 + 116. Measuring that must not
    // leave them without the group's stretch, which the next check compares.
    EXPECT_EQ(GetGEBaseBounds(scene, group), (RECT{884, 934, 2116, 1066}));
    EXPECT_EQ(member->bounds, stretched);
}

TEST(Bounds, StayInRangeForAbsurdElements)
{
    TestScene scene;
    GE* const ge = scene.AddRect({INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX});
    ge->scaleX = ge->scaleY = 1e30f;
    ge->attr.pen.lopnWidth.x = ge->attr.shadowDrop = INT32_MAX;
    ge->attr.shadowStyle = SHADOW_ON_OBJECTS;
    EXPECT_TRUE(UpdateGE(scene, ge));
    EXPECT_GT(Width(ge->fullBounds), 0);
    EXPECT_FALSE(IsEmpty(ge->markRect));
}

TEST(Update, FollowsTheTextureFileAndFallsBackToAPlainFill)
{
    WritePicture("ONE.TGA");
    WritePicture("TWO.TGA");
    TestScene scene;
    GE* const ge = scene.AddRect({1000, 1000});
    ge->attr.fillKind = FILL_IMAGE;
    for (const char* name : {"ONE.TGA", "TWO.TGA"}) {
        SetAtomName(ge->attr.imageAtom, name);
        UpdateGE(scene, ge);
        // The second update finds the same name and must not take another reference.
        UpdateGE(scene, ge);
        ASSERT_TRUE(ge->attr.textureCache);
        EXPECT_EQ(ge->attr.textureCache->name, name);
        EXPECT_EQ(ge->attr.textureCache->references, 1);
    }
    EXPECT_EQ(ge->attr.imageCrop, (RECT{0, 0, 3, 1}));

    SetAtomName(ge->attr.imageAtom, "GONE.TGA");
    // A fill can fall back on a plain colour, so this update succeeds, unlike that of an image
    // element in the next test.
    EXPECT_TRUE(UpdateGE(scene, ge));
    EXPECT_EQ(ge->attr.fillKind, FILL_PLAIN);
    EXPECT_EQ(ge->attr.textureCache, nullptr);
}

// The picture was told of where it came in, and a box for each element that shows it would be a flood.
TEST(Update, AnImageWithoutItsPictureFailsWithoutABoxAndTheOtherElementsAreStillUpdated)
{
    const MessageBoxes boxes;
    TestScene scene;
    GE* const rect = scene.AddRect({1000, 1000}, {200, 100});
    SetAtomName(scene.AddShape(GE_IMAGE, {1000, 1000}, {200, 100})->attr.imageAtom, "GONE.TGA");
    rect->posX = 2000;
    EXPECT_FALSE(UpdateAllGE(scene));
    EXPECT_EQ(rect->bounds.left, 1884);
    EXPECT_TRUE(boxes.Texts().empty());
}
