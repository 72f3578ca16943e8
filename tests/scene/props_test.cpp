/*
 * Checks that edited properties reach the right elements and can be undone. The tests take the
 * properties of an element or group with PropsOf, edit a copy and hand both to ApplyGEProps, which
 * goes by what differs between the two; a group's members thus keep their own values for the rest.
 * ChangeProps wraps this in a check for a single undo step. The last test mixes such changes with
 * other scene operations at random and also compares the bounds foretold by BoundsWithProps with
 * those that result.
 */
#include "lvdesk/scene/props.h"

#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/support/host.h"
#include "tests/support/undo_check.h"

namespace {

constexpr COLORREF kOrange = RGB(255, 128, 0);

// Applies the change to a copy of the element's properties and expects success and a single undo
// step named "Chg Props". The unedited properties are read again for the before state, so just the
// fields that the callback altered count as edited.
void ChangeProps(HDC dc, GE* ge, const std::function<void(GEProps&)>& change)
{
    GEProps after = PropsOf(ge);
    change(after);
    ExpectOneUndoStep(dc, "Chg Props",
                      [&] { EXPECT_EQ(ApplyGEProps(dc, PropsOf(ge), after, ge), PropsFailure::None); });
}

POINT FirstLineOnPage(HDC dc, const GE* text)
{
    return TransformPoint(text->worldXform, GetTextRunOrigin(text, 0, EmSize(dc, text->data.text)));
}

TEST(Props, AGroupsMembersKeepWhatWasNotTouched)
{
    TestScene scene;
    GE* const polygon = scene.AddAny(GE_REGPOLY, {2000, 2000});
    GE* const line = scene.AddAny(GE_LINE, {4000, 2000});
    GE* const text = scene.AddText({6000, 2000}, "Text");
    GE* const rect = scene.AddRect({8000, 2000});
    GE* const group = scene.Group({scene.Group({polygon, line}), text});
    GE* const outer = scene.Group({group, rect});

    ChangeProps(scene, outer, [](GEProps& props) { props.attr.pen.lopnColor = kOrange; });
    for (const GE* member : {polygon, line, text, rect})
        EXPECT_EQ(member->attr.pen.lopnColor, kOrange);
    // The pen colour was the sole difference, so the polygon's green brush survives although one
    // set of properties stands for all four members.
    EXPECT_EQ(polygon->attr.brush.lbColor, RGB(0, 255, 0));

    ChangeProps(scene, outer, [](GEProps& props) { props.attr.fillKind = FILL_LINEAR; });
    EXPECT_EQ(polygon->attr.fillKind, FILL_LINEAR);
    EXPECT_EQ(line->attr.fillKind, FILL_PLAIN);
    EXPECT_EQ(line->attr.pen.lopnStyle, UINT{PS_SOLID});
}

TEST(Props, TypeDataReachesOnlyMembersOfThatType)
{
    TestScene scene;
    GE* const arc = scene.AddAny(GE_ARC, {2000, 2000});
    GE* const polygon = scene.AddAny(GE_REGPOLY, {4000, 2000});
    GE* const group = scene.Group({arc, polygon, scene.AddText({6000, 2000}, "Text")});
    const int startX = arc->data.arc.startX; // it lies where a polygon has its sides

    // The group shows the polygon's data although the arc is listed first. Writing 17 into the
    // data of every member would overwrite the arc's startX.
    ASSERT_EQ(PropsOf(group).type, GE_REGPOLY);
    ChangeProps(scene, group, [](GEProps& props) { props.data.regPoly.sides = 17; });
    EXPECT_EQ(polygon->data.regPoly.sides, 17);
    EXPECT_EQ(arc->data.arc.startX, startX);
}

TEST(Props, AnImageKeepsItsPictureWhenItsGroupGetsAPlainFill)
{
    ASSERT_EQ(RunHostCommand("convert -size 20x10 xc:red BMP3:red.bmp").status, 0);
    TestScene scene;
    GE* const rect = scene.AddRect({2000, 2000});
    GE* const image = scene.AddImage({4000, 2000}, {800, 400}, "red.bmp");
    ChangeProps(scene, scene.Group({rect, image}), [](GEProps& props) {
        props.attr.fillKind = FILL_PLAIN;
        props.attr.brush.lbColor = kOrange;
        // An empty picture name goes with the plain fill, but an image element can't be updated
        // without its picture, so it has to keep the name while the rectangle takes the colour.
        props.picture.clear();
    });
    EXPECT_EQ(AtomName(image->attr.imageAtom), "red.bmp");
    EXPECT_EQ(rect->attr.brush.lbColor, kOrange);
}

TEST(Props, AGroupsMembersTakeAChangedFillKindAndCropButANewPictureLeavesTheirCrops)
{
    ASSERT_EQ(RunHostCommand("convert -size 20x10 xc:red BMP3:red.bmp").status, 0);
    TestScene scene;
    GE* const rect = scene.AddRect({2000, 2000});
    GE* const image = scene.AddImage({4000, 2000}, {800, 400}, "red.bmp", {0, 0, 10, 5});
    GE* const group = scene.Group({rect, image});
    ChangeProps(scene, group, [](GEProps& props) {
        props.attr.fillKind = FILL_LINEAR;
        props.attr.imageCrop = {2, 2, 8, 6};
    });
    for (const GE* member : {rect, image}) {
        EXPECT_EQ(member->attr.fillKind, FILL_LINEAR) << member->name;
        EXPECT_EQ(member->attr.imageCrop, (RECT{2, 2, 8, 6})) << member->name;
    }

    // A member that shows a picture of its own keeps its crop when the group is given a new picture.
    rect->attr.fillKind = FILL_IMAGE;
    SetAtomName(rect->attr.imageAtom, "red.bmp");
    rect->attr.imageCrop = {1, 1, 3, 3};
    UpdateGE(scene, rect);
    ASSERT_EQ(RunHostCommand("convert -size 20x10 xc:blue BMP3:blue.bmp").status, 0);
    // Only the picture differs here. The group's crop is the same before and after, so it reaches
    // no member; both files are 20 by 10, and the old crops still fit.
    ChangeProps(scene, group, [](GEProps& props) { props.picture = "blue.bmp"; });
    for (const GE* member : {rect, image})
        EXPECT_EQ(AtomName(member->attr.imageAtom), "blue.bmp") << member->name;
    EXPECT_EQ(rect->attr.imageCrop, (RECT{1, 1, 3, 3}));
    EXPECT_EQ(image->attr.imageCrop, (RECT{2, 2, 8, 6}));
}

TEST(Props, ATextKeepsItsCentreWhenAlignedAndItsFirstLineWhenResized)
{
    // At an angle, the shift that keeps the first line in place has to be turned too; an upright
    // text alone would not show that.
    for (const float angle : {0.0f, 1.0f}) {
        TestScene scene;
        GE* const text = scene.AddText({6000, 5000}, "A long line\nShort");
        text->angle = angle;
        UpdateGE(scene, text);

        ChangeProps(scene, text, [](GEProps& props) { props.data.text.align = TEXT_ALIGN_RIGHT; });
        EXPECT_EQ(text->Position(), (POINT{6000, 5000}));
        EXPECT_NEAR(Center(text->data.text.textBox).x, 0, 2);

        const POINT before = FirstLineOnPage(scene, text);
        const int width = Width(text->data.text.textBox);
        ChangeProps(scene, text,
                    [](GEProps& props) { props.data.text.fontWidth = props.data.text.fontHeight *= 2; });
        EXPECT_NEAR(Width(text->data.text.textBox), 2 * width, 12);
        EXPECT_NEAR(FirstLineOnPage(scene, text).x, before.x, 3) << angle;
        EXPECT_NEAR(FirstLineOnPage(scene, text).y, before.y, 3) << angle;
    }
}

void ChangeAtRandom(TestScene& scene, Dice& dice)
{
    GE* const ge = dice.Element(scene);
    if (!ge)
        return;
    const GEProps before = PropsOf(ge);
    GEProps after = before;
    // An exclusive or with a number from 1 up changes the colour every time, so no draw leaves the
    // properties as they were.
    after.attr.brush.lbColor ^= dice.Between(1, 255);
    after.attr.pen.lopnWidth.x = dice.Between(0, 100);
    after.attr.shadowStyle = static_cast<ShadowStyle>(dice.Between(SHADOW_NONE, SHADOW_ON_OBJECTS));
    if (dice.OneIn(2))
        after.name = std::to_string(dice.Between(0, 999));
    if (dice.OneIn(2))
        after.layer = dice.Between(1, kLayerCount);
    if (dice.OneIn(2)) {
        after.placement.SetPosition(dice.Point(scene));
        after.placement.angle += 0.5f;
        after.placement.scaleX = static_cast<float>(dice.Between(5, 15)) / 10;
    }
    if (after.type == GE_TEXT) {
        after.data.text.align = static_cast<TextAlign>(dice.Between(TEXT_ALIGN_LEFT, TEXT_ALIGN_CENTER));
        after.data.text.charSpacing = dice.Between(0, 50);
    }

    // The forecast is taken first, while the element still has its old state. An empty optional
    // equals no rectangle, so a missing forecast fails the comparison too.
    const std::optional<RECT> foretold = BoundsWithProps(scene, before, after, ge).bounds;
    ASSERT_EQ(ApplyGEProps(scene, before, after, ge), PropsFailure::None);
    EXPECT_TRUE(foretold == ge->fullBounds);
}

TEST(Props, ChangesAreUndoneAmongAllOtherOperations)
{
    std::vector<SceneOperation> operations = BasicSceneOperations();
    // Three entries give this operation a greater weight among the others.
    operations.insert(operations.end(), 3, {"Object Preferences", ChangeAtRandom});
    RunRandomUndoTest(operations);
}

} // namespace
