// Gradients, pictures and backgrounds.
#include "tests/render/easel.h"

#include "common/numeric.h"
#include "lvdesk/render/background.h"
#include "lvdesk/render/surface.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "tests/support/faults.h"

namespace {

constexpr POINT kMiddle = Easel::kMiddle;

Picture PaintLinear(SIZE size, const Gradient& gradient)
{
    const Canvas canvas{size.cx, size.cy, kGreen};
    const RECT all{0, 0, size.cx - 1, size.cy - 1};
    EXPECT_TRUE(PaintGradLinear(canvas, all, all, gradient, PaintQuality::Final));
    return canvas.Snapshot();
}

Picture PaintRings(int side, const Gradient& gradient)
{
    const Canvas canvas{side, side, kGreen};
    const RECT all{0, 0, side - 1, side - 1};
    EXPECT_TRUE(PaintGradRing(canvas, all, all, gradient));
    return canvas.Snapshot();
}

void SavePlain(const char* name, int width, int height, COLORREF color)
{
    SavePicture({width, height, std::vector<COLORREF>(width * height, color)}, name);
}

} // namespace

TEST(Gradient, RunsFromTheFirstColourToTheLastAlongItsAngle)
{
    constexpr float kHalfTurn = kPi;
    const struct {
        float angle;
        int perColumn, perRow, atCorner;
    } cases[] = {{0, 2, 0, 0},
                 {kHalfTurn, -2, 0, 510},
                 {kHalfTurn / 2, 0, 2, 0},
                 {-kHalfTurn / 2, 0, -2, 510},
                 {kHalfTurn / 4, 1, 1, 0},
                 {kHalfTurn * 3 / 4, -1, 1, 255},
                 {kHalfTurn * 9 / 4, 1, 1, 0}};
    for (const auto& [angle, perColumn, perRow, atCorner] : cases) {
        const Picture picture = PaintLinear({256, 256}, {{kBlack, kWhite}, 1, angle});
        for (const POINT at : {POINT{0, 0}, {255, 0}, {255, 255}, {0, 255}, {31, 201}}) {
            const int twice = atCorner + perColumn * at.x + perRow * at.y;
            EXPECT_NEAR(GetRValue(picture.At(at.x, at.y)), twice / 2.0, 0.5) << angle;
        }
    }
}

TEST(Gradient, RepeatsItsColoursAndSkipsNoLevelAtAnySize)
{
    const Picture cycles = PaintLinear({501, 1}, {{kRed, kGreen, kBlue}, 2});
    for (int x = 0; const COLORREF color : {kRed, kGreen, kBlue, kRed, kGreen, kBlue})
        EXPECT_EQ(cycles.At(100 * x++, 0), color);

    const Picture wide = PaintLinear({8000, 1}, {{kBlack, kWhite}, 15});
    for (int x = 1; x < wide.width; ++x)
        ASSERT_LE(std::abs(GetRValue(wide.At(x, 0)) - GetRValue(wide.At(x - 1, 0))), 1) << x;
}

TEST(Gradient, RingsStartAtTheCentreAndBandsMoveBySevenLevels)
{
    const Picture smooth = PaintRings(511, {{kBlack, kWhite}});
    for (const auto& [x, level] : {std::pair{255, 0}, {355, 100}, {155, 100}, {0, 255}})
        EXPECT_TRUE(ColorNear(smooth.At(x, 255), Grey(level), 1));
    EXPECT_EQ(smooth.At(315, 335), smooth.At(355, 255));
    EXPECT_EQ(smooth.At(0, 0), kWhite);

    const Picture banded = PaintRings(511, {{kBlack, kWhite}, 1, 0, true});
    for (int x = 0; x < 255; ++x)
        ASSERT_EQ(GetRValue(banded.At(x, 255)), 255 - x / 7 * 7) << x;
    EXPECT_EQ(PaintRings(1, {{kBlack, kWhite}}).At(0, 0), kWhite);
}

TEST(Gradient, PaintsOnlyItsAreaAndRefusesASingleColour)
{
    const Canvas canvas{256, 10, kGreen};
    const RECT frame{0, 0, 255, 9};
    EXPECT_FALSE(PaintGradRing(canvas, frame, frame, {{kRed}}));
    EXPECT_TRUE(PaintGradLinear(canvas, frame, {100, 2, 109, 4}, {{kBlack, kWhite}}, PaintQuality::Fast));
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kGreen), (RECT{100, 2, 110, 5}));
    EXPECT_EQ(canvas.At(105, 3), Grey(105));
}

TEST(Gradient, DitherStaysWithinSevenLevels)
{
    std::vector<Pixel> row(512);
    Dithered(SolidPaint(RGB(3, 128, 252))).Fill({-9, 5}, row);
    EXPECT_GT(std::ranges::count_if(row, [](Pixel pixel) { return pixel != 0x0380FC; }), 100);
    for (const Pixel pixel : row)
        ASSERT_TRUE(ColorNear(pixel, 0x0380FC, 7));
}

TEST(Gradient, ALinearFillTurnsWithItsElementAndFinalRingsStayRound)
{
    Easel easel;
    GE* rect = Graded(easel.AddRect(kMiddle, {1280, 640}), FILL_LINEAR, {kBlack, kWhite}, kPi / 2);
    rect->angle = kPi / 2;
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        const Picture picture = easel.Draw(rect, mode, kGreen);
        EXPECT_TRUE(ColorNear(picture.At(70, 21), kBlack, 8));
        EXPECT_TRUE(ColorNear(picture.At(130, 100), Grey(128), 2));
        EXPECT_TRUE(ColorNear(picture.At(100, 178), kWhite, 8));
    }
    rect->attr.fillKind = FILL_RADIAL;
    const Picture rings = easel.Draw(rect);
    EXPECT_EQ(rings.At(130, 100), rings.At(100, 130));
}

TEST(Image, FillsExactlyItsRectangleInsideItsFrame)
{
    Easel easel;
    GE* image = easel.AddImage(kMiddle, {640, 320}, SaveQuarters());
    const Picture plain = easel.Draw(image);
    EXPECT_EQ(plain.BoundsOfAllBut(kBlack), (RECT{60, 80, 140, 120}));
    for (const COLORREF color : {kRed, kGreen, kBlue, kWhite})
        EXPECT_EQ(plain.Count(color), 40 * 20);

    Outlined(image, Grey(99), 24)->flags |= GEF_FLIPH;
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        const Picture framed = easel.Draw(image, mode);
        EXPECT_EQ(framed.Count(Grey(99)), 86 * 46 - 80 * 40);
        EXPECT_EQ(framed.At(60, 80), kGreen);
        EXPECT_EQ(framed.At(139, 119), kBlue);
    }
}

TEST(Image, ACroppedPictureFillsAShapeAndTurnsWithIt)
{
    Easel easel;
    GE* ellipse = easel.AddEllipse(kMiddle, {800, 800});
    ellipse->attr.fillKind = FILL_IMAGE;
    SetAtomName(ellipse->attr.imageAtom, SaveQuarters());
    ellipse->attr.imageCrop = {0, 0, 39, 19};
    ellipse->angle = kPi / 2;
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        const Picture picture = easel.Draw(ellipse, mode);
        EXPECT_EQ(picture.At(80, 70), kRed);
        EXPECT_EQ(picture.At(80, 130), kGreen);
        EXPECT_EQ(picture.At(55, 55), kBlack);
    }
}

TEST(Image, BlendChannelsMakeAlphaFromTheColour)
{
    Easel easel;
    SavePlain("plain.bmp", 8, 8, RGB(200, 100, 50));
    GE* image = easel.AddImage(kMiddle, {320, 320}, "plain.bmp");
    const struct {
        ImageData blend;
        int transparency, fastAlpha, finalAlpha;
    } cases[] = {
        {{0, 0, BLEND_NONE}, 50, 127, 128},
        {{0, 0, BLEND_COLOR_KEY, RGB(200, 100, 50)}, 0, 0, 0},
        {{0, 0, BLEND_COLOR_KEY, RGB(200, 100, 51)}, 0, 255, 255},
        {{0, 0, BLEND_RED, 0, 10, 255}, 0, 200, 200},
        {{0, 0, BLEND_RED, 0, 10, 255}, 50, 72, 100},
        {{0, 0, BLEND_GREEN, 0, 20, 200}, 0, 63, 63},
        {{0, 0, BLEND_BLUE, 0, 10, 0}, 0, 255, 255},
        {{0, 0, BLEND_INVERSE_RED, 0, 10, 110}, 0, 127, 127},
        {{0, 0, BLEND_LUMINANCE, 0, 10, 248}, 0, 127, 127}, // a luminance of 124
        {{0, 0, BLEND_INVERSE_LUMINANCE, 0, 10, 128}, 0, 255, 255},
    };
    for (const auto& [blend, transparency, fastAlpha, finalAlpha] : cases) {
        image->data.image = blend;
        image->data.box = {320, 320};
        image->attr.transparency = transparency;
        for (const auto& [mode, alpha] : {std::pair{DRAW_FAST, fastAlpha}, {DRAW_ANTIALIASED, finalAlpha}}) {
            EXPECT_EQ(GetRValue(easel.Draw(image, mode).At(100, 100)),
                      alpha == 255 ? 200 : (alpha * 200 + 128) >> 8)
                << "channel " << blend.blendChannel << " in mode " << mode;
        }
    }

    image->data.image = {320, 320, BLEND_COLOR_KEY, RGB(210, 110, 61)};
    Outlined(image, kBlue, 16);
    EXPECT_EQ(easel.Draw(image).At(100, 100), kBlack) << "with a frame, near colours are keyed too";
}

TEST(TextureCache, SharesOneThumbnailOfAtLeastOnePixelASide)
{
    SavePlain("photo.bmp", 250, 200, kRed);
    SavePlain("ribbon.bmp", 3000, 2, kRed);
    const LeakCheck leaks;
    TextureCacheEntry* photo = CreateTextureCache("photo.bmp", {0, 0, 250, 10});
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->crop, (RECT{0, 0, 249, 199}));
    EXPECT_EQ(photo->thumbnail->Size(), (SIZE{94, 75}));
    EXPECT_EQ(CreateTextureCache("PHOTO.BMP", photo->crop), photo);
    EXPECT_EQ(ReleaseTextureCache(photo), photo);
    EXPECT_EQ(ReleaseTextureCache(photo), nullptr);

    TextureCacheEntry* ribbon = CreateTextureCache("ribbon.bmp", {});
    ASSERT_TRUE(ribbon);
    EXPECT_EQ(ribbon->thumbnail->Size().cy, 1);
    ReleaseTextureCache(ribbon);
    EXPECT_EQ(CreateTextureCache("missing.bmp", {}), nullptr);
}

TEST(Background, APreviewKeepsItsPictureUntilTheBackgroundChanges)
{
    TestScene scene;
    scene.Show();
    SceneBackground& background = scene.Header().background;
    background.kind = BACKGROUND_IMAGE;
    SetAtomName(background.imageAtom, "sky.bmp");
    const auto shown = [&](PaintQuality quality) {
        EXPECT_TRUE(DrawBackground(scene, GetPageRect(scene), GetPageRect(scene), quality));
        return CapturePicture(scene, {400, 300, 401, 301}).At(0, 0);
    };
    SavePlain("sky.bmp", 2000, 2, kBlue);
    EXPECT_EQ(shown(PaintQuality::Fast), kBlue);
    SavePlain("sky.bmp", 2000, 2, kRed);
    EXPECT_EQ(shown(PaintQuality::Fast), kBlue);
    EXPECT_EQ(shown(PaintQuality::Final), kRed);
    background.imageCrop = {0, 0, 99, 1};
    EXPECT_EQ(shown(PaintQuality::Fast), kRed);

    background.kind = BACKGROUND_NONE;
    EXPECT_EQ(shown(PaintQuality::Fast), kRed);
    background.kind = BACKGROUND_SOLID;
    background.colors[0] = kGreen;
    background.colorMask = 2;
    EXPECT_EQ(shown(PaintQuality::Fast), kGreen);
}
