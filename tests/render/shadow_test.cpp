/*
 * Draws the shadows of a square by themselves and checks their place, colour and strength. The
 * tests share one caster and vary its lights, outline, blur and mixing. The numbers rest on 8
 * units to a pixel: the square covers pixels 80 to 120, and a drop of 400 moves its shadow by 50.
 */
#include "tests/render/easel.h"

#include "common/numeric.h"

namespace {

// 40 pixels square, with a white shadow 50 pixels away from a single light on the right.
GE* AddCaster(Easel& easel)
{
    easel.Header().lights[0] = {TRUE, 0, 100, 0, kRed, 100};
    GE* rect = Filled(easel.AddRect(Easel::kMiddle, {320, 320}), kBlue);
    rect->attr.shadowStyle = SHADOW_ON_OBJECTS;
    rect->attr.shadowDrop = 400;
    rect->attr.shadowColor = kWhite;
    return rect;
}

} // namespace

TEST(Shadows, EachLightPlacesTintsAndThinsItsOwn)
{
    Easel easel;
    GE* rect = AddCaster(easel);
    const Picture one = easel.DrawShadows(rect);
    EXPECT_EQ(one.BoundsOfAllBut(kBlack), (RECT{30, 80, 70, 120}));
    EXPECT_EQ(one.Count(kWhite), 40 * 40);

    // The last value stretches the drop to 120 %, 60 pixels, so the shadow reaches down to row 180
    // and covers row 178. A quarter of red in white leaves 191 of green and blue.
    easel.Header().lights[3] = {TRUE, kPi / 2, 100, 25, kRed, 120};
    easel.Header().lights[7] = {TRUE, kPi, 50, 100, kRed, 100};
    EXPECT_EQ(easel.DrawShadows(rect).At(100, 178), RGB(255, 191, 191));
    rect->attr.shadowTransparency = 20;
    // The light's 50 % and the element's 80 % leave 40 %, and 0.4 x 255 is 102.
    EXPECT_EQ(easel.DrawShadows(rect).At(150, 100), RGB(102, 0, 0)) << "60 % transparent";
}

TEST(Shadows, AHardShadowHasTheShapeThatTheElementShows)
{
    Easel easel;
    GE* rect = Hollow(Outlined(AddCaster(easel), kRed, 16));
    EXPECT_EQ(easel.DrawShadows(rect).At(50, 100), kBlack);
    EXPECT_EQ(easel.DrawShadows(rect).At(30, 100), kWhite);
    // A gradient fills the square even with a hollow brush, and its shadow leaves out the pen,
    // which would make it 42 pixels wide.
    EXPECT_EQ(easel.DrawShadows(Graded(rect, FILL_RADIAL, {kRed, kBlue})).Count(kWhite), 40 * 40);

    GE* image = Outlined(easel.AddImage(Easel::kMiddle, {320, 320}, SaveQuarters()), kRed, 16);
    image->attr.shadowColor = kWhite;
    image->attr.shadowDrop = 0;
    // The frame of an image lies outside it: 2 pixels on each side of 40.
    EXPECT_EQ(easel.DrawShadows(image, DRAW_FAST).Count(kWhite), 44 * 44);
}

TEST(Shadows, ABlurSpreadsTheSameInkAndAPreviewLooksLikeIt)
{
    Easel easel;
    GE* rect = AddCaster(easel);
    for (const int blur : {1, 4, 10, 20, 100}) {
        rect->attr.shadowBlur = blur;
        const Picture soft = easel.DrawShadows(rect);
        EXPECT_NEAR(WhiteArea(soft), 40 * 40, 25) << blur;
        // The two pixels beside the edge mirror each other, so what one lacks the other has.
        EXPECT_NEAR(GetRValue(soft.At(29, 100)) + GetRValue(soft.At(30, 100)), 255, 16) << blur;
        for (int x = 1; x < 46; ++x)
            ASSERT_GE(soft.At(x, 100), soft.At(x - 1, 100)) << blur << " at " << x;
        EXPECT_TRUE(PicturesMatch(easel.DrawShadows(rect, DRAW_FAST), soft, {.levels = 12})) << blur;
    }
}

TEST(Shadows, MixingLendsThemTheElementsColours)
{
    Easel easel;
    GE* rect = Outlined(AddCaster(easel), kGreen, 64);
    rect->attr.shadowColor = kRed;
    rect->attr.shadowMix = 40; // 102 parts of the element to 153 of the shadow colour
    for (const int blur : {0, 2}) {
        rect->attr.shadowBlur = blur;
        const Picture mixed = easel.DrawShadows(rect);
        // A weight of 153 takes 255 to (153 x 255 + 128) >> 8 = 152. The blurred pass expects the
        // same, as both points lie in flat colour.
        EXPECT_EQ(mixed.At(50, 100), RGB(152, 0, 102)) << blur;
        EXPECT_EQ(mixed.At(30, 100), RGB(152, 102, 0)) << blur;
    }
}

TEST(Shadows, APreviewOutsideAnySceneTakesTheAngleOfTheActiveScenesFirstLight)
{
    Easel easel;
    GE* rect = AddCaster(easel);
    easel.Header().lights[0].active = FALSE;
    // Only the angle of this light may count: its other values would give a faint red shadow 10
    // pixels away, not a white one at 50.
    easel.Header().lights[2] = {TRUE, kPi, 10, 100, kRed, 20};
    const Canvas canvas{200, 200, kBlack};
    Easel::Map(canvas);
    EXPECT_TRUE(DrawLightShadows(canvas, rect, DRAW_FAST));
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kBlack), (RECT{130, 80, 170, 120}));
    EXPECT_EQ(canvas.At(150, 100), kWhite);
}
