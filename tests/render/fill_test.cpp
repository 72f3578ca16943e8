// Gradients, pictures and backgrounds.
#include "tests/render/easel.h"

#include "common/numeric.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/background.h"
#include "lvdesk/render/draw_context.h"
#include "lvdesk/render/scene_render.h"
#include "lvdesk/render/surface.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/texture_cache.h"
#include "lvdesk/scene/type_modes.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/picture_bombs.h"

namespace {

constexpr POINT kMiddle = Easel::kMiddle;

// The rectangle is inclusive, so its right and bottom edges are one less than the size. It goes in
// twice, first as the frame that the gradient is measured over and then as the area to paint. The
// ground is green, so a pixel that the fill skips shows up against the greys that the callers
// expect.
Picture PaintLinear(SIZE size, const Gradient& gradient, PaintQuality quality = PaintQuality::Final)
{
    const Canvas canvas{size.cx, size.cy, kGreen};
    const RECT all{0, 0, size.cx - 1, size.cy - 1};
    EXPECT_TRUE(PaintGradLinear(canvas, all, all, gradient, quality));
    return canvas.Snapshot();
}

// Works as PaintLinear does, on a square ground and with the quality fixed to final.
Picture PaintRings(int side, const Gradient& gradient)
{
    const Canvas canvas{side, side, kGreen};
    const RECT all{0, 0, side - 1, side - 1};
    EXPECT_TRUE(PaintGradRing(canvas, all, all, gradient, PaintQuality::Final));
    return canvas.Snapshot();
}

void SavePlain(const char* name, int width, int height, COLORREF color)
{
    SavePicture({width, height, std::vector<COLORREF>(width * height, color)}, name);
}

// Black and white columns, one pixel wide, starting with black.
void SaveStripes(const char* name, int width, int height)
{
    // The column is index % width, and its parity picks the colour, so each row starts with black
    // even when the width is odd.
    Picture stripes{width, height};
    for (int index = 0; index < width * height; ++index)
        stripes.pixels.push_back(index % width % 2 ? kWhite : kBlack);
    SavePicture(stripes, name);
}

// The range is half open: from 95 to 105 gives ten colours, the last of them at x = 104.
std::vector<COLORREF> RowOf(const Picture& picture, int y, int from, int to)
{
    std::vector<COLORREF> row;
    for (int x = from; x < to; ++x)
        row.push_back(picture.At(x, y));
    return row;
}

// Serves as a predicate over a row: a grey means that two pixels of a stripe picture were
// averaged.
bool IsBlackOrWhite(COLORREF color)
{
    return color == kBlack || color == kWhite;
}

// The easel's scene as it is rendered for a device of that many bits per pixel.
Picture RenderFor(Easel& easel, int deviceDepth, PaintQuality quality)
{
    // Elements are updated before the renderer is made, because the tests change attributes
    // between two renders.
    UpdateAllGE(easel);
    const Layer pixels{{0, 0, Easel::kSide, Easel::kSide}};
    // Eight logical units make a pixel, as on the easel's canvas, so logical 800 lands on pixel
    // 100.
    const Affine toDevice{{1 / 8.0, 0}, {0, 1 / 8.0}, {}};
    SceneRenderer renderer{easel, {.quality = quality, .width = Easel::kSide}, [](int) { return true; }};
    // One area covers the full layer, so this is a single pass with the depth as the last value.
    EXPECT_EQ(renderer.Render({pixels.Area(), pixels.At(0, 0), Easel::kSide, toDevice, nullptr, deviceDepth}),
              Outcome::Done);
    Picture picture{Easel::kSide, Easel::kSide};
    // A layer keeps red and blue the other way round from a COLORREF, so the channels are swapped
    // before the tests compare colours.
    std::ranges::transform(pixels.All(), std::back_inserter(picture.pixels), SwapRedAndBlue);
    return picture;
}

// How many pixels of the square from (left, top) differ, when none differs by more than seven levels.
int NoisyPixels(const Picture& noisy, const Picture& plain, int left, int top, int side)
{
    // The limit of seven levels is checked at each pixel here, while the count is left to the
    // caller, who decides how many make a dithered fill.
    int noisyPixels = 0;
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            EXPECT_TRUE(ColorNear(noisy.At(x, y), plain.At(x, y), 7)) << x << ", " << y;
            noisyPixels += noisy.At(x, y) != plain.At(x, y);
        }
    }
    return noisyPixels;
}

} // namespace

// Levels are tabled doubled so that half levels stay whole numbers. At a quarter of a half turn, a
// column and a row each add half a level, so pixel (31, 201) has a doubled value of 31 + 201 = 232
// and a level of 116. Falling gradients start from the far end: at a half turn the corner has 510,
// and x = 254 has 510 - 508 = 2. The last case is the fifth plus a full turn and must look the
// same.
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
        const Picture picture = PaintLinear({255, 255}, {{kBlack, kWhite}, 1, angle});
        for (const POINT at : {POINT{0, 0}, {254, 0}, {254, 254}, {0, 254}, {31, 201}}) {
            const int twice = atCorner + perColumn * at.x + perRow * at.y;
            // One level of tolerance leaves room for rounding the doubled value, which can be odd.
            EXPECT_NEAR(GetRValue(picture.At(at.x, at.y)), twice / 2.0, 1) << angle;
        }
    }
}

// Three colours in two cycles make 3 * 2 - 1 = 5 segments, because the step from blue back to red
// counts too. Over 503 pixels a segment is 100.6 wide, which puts the colours at 0, 100, 201, 301
// and 402. In the second half, 80 levels over four columns climb 20 a column, and from the second
// column on the expected level is 20 * x - 10.
TEST(Gradient, RepeatsItsColoursInWholeSegments)
{
    const Picture cycles = PaintLinear({503, 1}, {{kRed, kGreen, kBlue}, 2});
    for (const auto& [x, color] :
         {std::pair{0, kRed}, {100, kGreen}, {201, kBlue}, {301, kRed}, {402, kGreen}})
        EXPECT_EQ(cycles.At(x, 0), color) << x;

    // A steep channel has the first level that its line reaches in each column.
    EXPECT_EQ(PaintLinear({4, 1}, {{kBlack, Grey(80)}}).pixels,
              (std::vector<COLORREF>{kBlack, Grey(10), Grey(30), Grey(50)}));
}

TEST(Gradient, HasAtMost256CellsAcrossInAPreviewAnd1024InFinalOutput)
{
    // A width of 2048 pixels over 256 cells makes cells of 8 pixels, and over 1024 cells makes
    // cells of 2.
    for (const auto& [quality, cell] : {std::pair{PaintQuality::Fast, 8}, {PaintQuality::Final, 2}}) {
        // Fifteen cycles of two colours make 29 segments, or about 3.6 levels a pixel. That is
        // steep enough for neighbouring cells to differ, so a change of colour marks a cell's
        // edge.
        const Picture wide = PaintLinear({2048, 1}, {{kBlack, kWhite}, 15}, quality);
        for (int x = 1; x < wide.width; ++x)
            ASSERT_EQ(wide.At(x, 0) != wide.At(x - 1, 0), x % cell == 0) << x;
    }
}

TEST(Gradient, RingsAreEquallyWideAndBandsMoveBySevenLevels)
{
    // The radius is 255 pixels for 255 levels, so the level is the distance from pixel 256 plus
    // one: 100 pixels to either side gives 101. At x = 0 the distance is 256, and the level stops
    // at 255.
    const Picture smooth = PaintRings(510, {{kBlack, kWhite}});
    for (const auto& [x, level] : {std::pair{256, 1}, {356, 101}, {156, 101}, {0, 255}})
        EXPECT_EQ(smooth.At(x, 256), Grey(level));
    // The offsets are 60 across and 80 down, which is a distance of 100, as it is for pixel (356,
    // 256) on the axis.
    EXPECT_EQ(smooth.At(316, 336), smooth.At(356, 256));
    // The corner lies beyond the radius and takes the last colour.
    EXPECT_EQ(smooth.At(0, 0), kWhite);

    // Seven rings of 7 pixels leave 6 of a radius of 55 over.
    const Picture cycles = PaintRings(110, {{kBlack, kWhite}, 4});
    // Four cycles of two colours make the seven rings, and 55 - 7 * 7 leaves 6 pixels. These lie
    // in the middle: distances of 6 and 0 show the same level, one seventh of 255, which is 36 in
    // whole numbers.
    EXPECT_EQ(cycles.At(56 - 47, 56), kBlack);
    EXPECT_EQ(cycles.At(56 - 12, 56), kWhite);
    EXPECT_EQ(cycles.At(56 - 6, 56), Grey(255 / 7));
    EXPECT_EQ(cycles.At(56, 56), Grey(255 / 7));

    // From x = 2 inwards, seven columns share a level: x = 2 to 8 has 255, x = 9 to 15 has 248,
    // and so on down.
    const Picture banded = PaintRings(510, {{kBlack, kWhite}, 1, 0, true});
    for (int step = 0; step < 255; ++step)
        ASSERT_EQ(GetRValue(banded.At(step + 2, 256)), 255 - step / 7 * 7) << step;
    // With a side of one pixel there is no room for rings, and the last colour fills it.
    EXPECT_EQ(PaintRings(1, {{kBlack, kWhite}}).At(0, 0), kWhite);
}

// The frame sets where the gradient starts and ends, and the area sets what is painted. The frame
// is 256 columns wide, so x = 105 has level 105 even though painting starts at 100. Both
// rectangles are inclusive while the measured bounds are not, which is why 109 and 4 come back as
// 110 and 5.
TEST(Gradient, PaintsOnlyItsAreaAndRefusesASingleColour)
{
    const Canvas canvas{256, 10, kGreen};
    const RECT frame{0, 0, 255, 9};
    EXPECT_FALSE(PaintGradRing(canvas, frame, frame, {{kRed}}, PaintQuality::Fast));
    EXPECT_TRUE(PaintGradLinear(canvas, frame, {100, 2, 109, 4}, {{kBlack, kWhite}}, PaintQuality::Fast));
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kGreen), (RECT{100, 2, 110, 5}));
    EXPECT_EQ(canvas.At(105, 3), Grey(105));
}

TEST(Gradient, DitherStaysWithinSevenLevels)
{
    std::vector<Pixel> row(512);
    // The row starts at x = -9, so the noise is also asked for left of the origin. The channels 3
    // and 252 lie closer than seven levels to the ends of their range, so noise that wrapped round
    // instead of stopping there would fail the check below.
    Dithered(SolidPaint(RGB(3, 128, 252))).Fill({-9, 5}, row);
    // 0x0380FC is RGB(3, 128, 252) in a layer's order, with red in the high byte. ColorNear
    // compares byte by byte, so it can be used as long as both sides have that order.
    EXPECT_GT(std::ranges::count_if(row, [](Pixel pixel) { return pixel != 0x0380FC; }), 100);
    for (const Pixel pixel : row)
        ASSERT_TRUE(ColorNear(pixel, 0x0380FC, 7));
}

TEST(Gradient, AFinalLinearFillAndItsShadowAreDitheredForA16BitDisplay)
{
    // The anti-alias mode belongs to the element type and not to the easel, so it is put back on
    // leaving, or later tests would draw rectangles differently.
    const AntiAliasMode usual = GetAntiAliasMode(GE_RECT);
    const OnExit restore{[&] { SetAntiAliasMode(GE_RECT, usual); }};
    SetAntiAliasMode(GE_RECT, AA_ON);
    Easel easel;
    easel.Header().lights[0] = {TRUE, 0, 100, 0, kBlack, 100};
    // 40 pixels square at (80, 80), and its shadow of the same colours 50 pixels to the left.
    GE* rect = Graded(easel.AddRect(kMiddle, {320, 320}), FILL_LINEAR, {kRed, kBlue}, 0.3f);
    rect->attr.shadowStyle = SHADOW_ON_OBJECTS;
    // A drop of 400 units is 50 pixels, more than the rectangle's side of 40, so the shadow does
    // not touch the rectangle and can be sampled apart from it.
    rect->attr.shadowDrop = 400;
    rect->attr.shadowMix = 100;
    // Dithering needs three things at once besides the 16 bits: a linear fill, no bands and final
    // quality. Each case after the first takes away one of them.
    const struct {
        FillKind kind;
        BOOL banded;
        PaintQuality quality;
        bool dithered;
    } cases[] = {{FILL_LINEAR, FALSE, PaintQuality::Final, true},
                 {FILL_LINEAR, TRUE, PaintQuality::Final, false},
                 {FILL_LINEAR, FALSE, PaintQuality::Fast, false},
                 {FILL_RADIAL, FALSE, PaintQuality::Final, false}};
    for (const auto& [kind, banded, quality, dithered] : cases) {
        rect->attr.fillKind = kind;
        rect->attr.banded = banded;
        // The 32-bit render is the plain picture that the 16-bit one is measured against, with the
        // same quality and attributes.
        const Picture plain = RenderFor(easel, 32, quality);
        const Picture noisy = RenderFor(easel, 16, quality);
        // The sampled square has 1024 pixels and keeps four pixels away from the edges of the
        // rectangle at 80 to 120, so that edge pixels do not count as noise. The shadow's square
        // is the same one moved 50 pixels to the left.
        EXPECT_EQ(NoisyPixels(noisy, plain, 84, 84, 32) > 100, dithered) << kind << banded;
        EXPECT_EQ(NoisyPixels(noisy, plain, 34, 84, 32) > 100, dithered) << kind << banded << " shadow";
    }
}

// The rectangle is 160 by 80 pixels before its quarter turn, and afterwards covers 60 to 140
// across and 20 to 180 down. Its colours then run down the long side: black near the top, mid grey
// halfway even 30 pixels off the centre, and white near the bottom. On green ground a pixel that
// was not painted cannot pass for black.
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
    // Both pixels are 30 away from the middle, one across and one down. Rings stretched to the
    // rectangle's 80 by 160 pixels would give them different colours.
    EXPECT_EQ(rings.At(130, 100), rings.At(100, 130));
}

TEST(Image, FillsExactlyItsRectangleInsideItsFrame)
{
    Easel easel;
    GE* image = easel.AddImage(kMiddle, {640, 320}, SaveQuarters());
    const Picture plain = easel.Draw(image);
    // The bounds have an exclusive right and bottom: 640 by 320 units around pixel (100, 100) are
    // 80 by 40 pixels. Each quarter of the picture then covers 40 by 20 of them, without a mixed
    // pixel between.
    EXPECT_EQ(plain.BoundsOfAllBut(kBlack), (RECT{60, 80, 140, 120}));
    for (const COLORREF color : {kRed, kGreen, kBlue, kWhite})
        EXPECT_EQ(plain.Count(color), 40 * 20);

    // A pen of 24 units is 3 pixels wide and lies wholly outside the picture, so the outer size is
    // 86 by 46. Flipping swaps left and right, which brings green to the top left corner and blue
    // to the bottom right.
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
    // The crop is inclusive and keeps the upper half, red on the left and green on the right.
    // After the quarter turn red is above and green below.
    ellipse->attr.imageCrop = {0, 0, 39, 19};
    ellipse->angle = kPi / 2;
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        const Picture picture = easel.Draw(ellipse, mode);
        EXPECT_EQ(picture.At(80, 70), kRed);
        EXPECT_EQ(picture.At(80, 130), kGreen);
        // This point is inside the bounding box, but about 64 pixels from the middle of a circle
        // with a radius of 50.
        EXPECT_EQ(picture.At(55, 55), kBlack);
    }
}

TEST(Image, AThumbnailIsAveragedWhereItsPixelsMeetAndTheFileShowsWholePixels)
{
    SaveStripes("stripes.bmp", 4, 4);
    Easel easel;
    // Each pixel of the picture is two and a half pixels wide, from x = 95 on.
    GE* image = easel.AddImage(kMiddle, {80, 64}, "stripes.bmp");
    constexpr COLORREF kMixed = Grey(128);
    // The first border between stripes falls at 97.5, so pixel 97 is half black and half white.
    // The next falls at 100 exactly and stays sharp. On red ground a gap would not be mistaken for
    // a stripe.
    EXPECT_EQ(RowOf(easel.Draw(image, DRAW_FAST, kRed), 100, 95, 105),
              (std::vector{kBlack, kBlack, kMixed, kWhite, kWhite, kBlack, kBlack, kMixed, kWhite, kWhite}));
    EXPECT_TRUE(
        std::ranges::all_of(RowOf(easel.Draw(image, DRAW_ANTIALIASED, kRed), 100, 95, 105), IsBlackOrWhite));
}

TEST(Image, ATurnedPictureShowsOnlyItsOwnColours)
{
    Picture checks{8, 8};
    for (int index = 0; index < 64; ++index)
        checks.pixels.push_back((index / 8 + index % 8) % 2 ? kRed : kBlue);
    SavePicture(checks, "checks.bmp");
    Easel easel;
    GE* image = easel.AddImage(kMiddle, {640, 640}, "checks.bmp");
    image->angle = 0.5f;
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        const Picture picture = easel.Draw(image, mode);
        int foreign = 0;
        for (int y = 70; y < 130; ++y) {
            for (int x = 70; x < 130; ++x) {
                const COLORREF color = picture.At(x, y);
                // The picture is 80 pixels wide around the point 99.5 in pixel indices, and the
                // circle of 30 stays inside it at any angle. This leaves out the rim, where the
                // ground may be mixed in, so a foreign colour here comes from blending two
                // squares.
                foreign += std::hypot(x - 99.5, y - 99.5) < 30 && color != kRed && color != kBlue;
            }
        }
        EXPECT_EQ(foreign, 0) << "in mode " << mode;
    }
}

// Red is 200 on black ground, so the drawn red tells the alpha. The expected ramps agree with
// value * 255 / last field, scaled by 10 over the field before it and held at 255: green 100 over
// 200 gives 127, and the 20 halves that to 63. A last field of zero gives 255. With a ramp and a
// transparency of 50 together the modes differ: final output halves 200 to 100, while the preview
// takes about half of 255 away and arrives at 72.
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
        // The cases carry a size of zero, so the box has to be set after the blend is copied in.
        image->data.box = {320, 320};
        image->attr.transparency = transparency;
        for (const auto& [mode, alpha] : {std::pair{DRAW_FAST, fastAlpha}, {DRAW_ANTIALIASED, finalAlpha}}) {
            // An alpha of 255 shows the colour unchanged. The formula would give 199 for it, so it
            // is treated apart.
            EXPECT_EQ(GetRValue(easel.Draw(image, mode).At(100, 100)),
                      alpha == 255 ? 200 : (alpha * 200 + 128) >> 8)
                << "channel " << blend.blendChannel << " in mode " << mode;
        }
    }

    // Half a pixel to the right, the left rim pixel is half covered: a ramp sets its alpha all the same.
    image->posX += 4;
    image->attr.transparency = 0;
    // The colour key and the plain picture keep the coverage of 128 at the rim, whereas both ramps
    // give the alpha that they also have in the middle.
    const std::pair<ImageData, int> rims[] = {
        {{320, 320, BLEND_RED, 0, 10, 255}, 200},
        {{320, 320, BLEND_INVERSE_LUMINANCE, 0, 10, 128}, 255},
        {{320, 320, BLEND_COLOR_KEY, RGB(200, 100, 51)}, 128},
        {{320, 320, BLEND_NONE}, 128},
    };
    for (const auto& [blend, alpha] : rims) {
        image->data.image = blend;
        EXPECT_EQ(GetRValue(easel.Draw(image).At(80, 100)), alpha == 255 ? 200 : (alpha * 200 + 128) >> 8)
            << "the rim with channel " << blend.blendChannel;
    }
    // Moves the image back onto whole pixels for the check that follows.
    image->posX -= 4;

    // The key is 10, 10 and 11 levels away from the picture's colour. Without a frame, a key that
    // was one level off in blue did not match.
    image->data.image = {320, 320, BLEND_COLOR_KEY, RGB(210, 110, 61)};
    Outlined(image, kBlue, 16);
    EXPECT_EQ(easel.Draw(image).At(100, 100), kBlack) << "with a frame, near colours are keyed too";
}

TEST(Image, AMissingPictureShowsBlackAndIsLoggedOnceByItsDrawer)
{
    Easel easel;
    GE* image = easel.AddImage(kMiddle, {320, 320}, SaveQuarters());
    // Both the held thumbnail and the file have to go, or one of the modes would still find
    // something to draw.
    ReleaseTexture(image->attr);
    DeleteFileA("quarters.bmp");
    const struct {
        GEDrawMode mode;
        const char* lines;
    } cases[] = {
        {DRAW_FAST, "GetImageInfo: quarters.bmp failed in CreateTextureCache\n"},
        {DRAW_ANTIALIASED, "ScaleImage failed in AliasDrawImageGE\n"},
    };
    for (const auto& [mode, lines] : cases) {
        // Order matters: the log is emptied and named in the environment before it is opened, for
        // each mode anew, so that a mode sees just its own lines.
        PutTextFile("IMAGE.LOG", "");
        SetEnvironmentVariableA("LUMIVANE_LOG", "IMAGE.LOG");
        AuxDebugOpenFromEnvironment();
        // The scene is drawn by hand because Easel::Draw expects the painter to succeed. White
        // ground makes the black of the missing picture visible.
        const Canvas canvas{Easel::kSide, Easel::kSide, kWhite};
        const ScopedScene clone{canvas, easel};
        Easel::Map(canvas);
        EXPECT_FALSE(DrawGE(canvas, image, mode));
        // Logging is switched off again before the text is read.
        SetEnvironmentVariableA("LUMIVANE_LOG", nullptr);
        AuxDebugOpenFromEnvironment();
        EXPECT_EQ(canvas.At(100, 100), kBlack) << "in mode " << mode;
        const std::string log = FileText("IMAGE.LOG");
        // The first line of the log is skipped. The rest must equal the expected line exactly, so
        // a second report would fail.
        EXPECT_EQ(log.substr(log.find('\n') + 1), lines) << "in mode " << mode;
    }
}

TEST(Image, TheStatusBarNamesWhatBlendingAPictureDoesInTurn)
{
    // Every text is due at once, and the bar, which is no window here, notes each activity that it is shown.
    static ULONGLONG ahead = 0;
    // Each reading of the clock is moved on by another 51 milliseconds, so any two readings are at
    // least that far apart. The replacements are lambdas turned into plain function pointers,
    // which cannot capture; hence the static variables.
    const ImportPatch clock{"GetTickCount64",
                            +[]() WINAPI { return ORIGINAL("kernel32", GetTickCount64)() + (ahead += 51); }};
    static std::vector<std::string> shown;
    // A handle that is not null makes the bar seem to be there. It is never a real window, so
    // RedrawWindow is replaced as well, and the old handle returns at the end.
    const Restore bar{gApp.statusBar, reinterpret_cast<HWND>(1)};
    const ImportPatch redraw{"RedrawWindow", +[](HWND, const RECT*, HRGN, UINT) WINAPI -> BOOL {
                                 const std::string& text = GetStatusText(PANE_MESSAGE);
                                 // Cuts the text at the last space before the percent sign: "Fast
                                 // Image Blending 40% Done" becomes "Fast Image Blending".
                                 const std::string activity = text.substr(0, text.rfind(' ', text.find('%')));
                                 // Progress texts of one activity follow one another, so an
                                 // activity is added when it differs from the last one noted.
                                 if (text.ends_with("% Done") && (shown.empty() || shown.back() != activity))
                                     shown.push_back(activity);
                                 return TRUE;
                             }};
    Easel easel;
    GE* image = easel.AddImage(kMiddle, {320, 320}, SaveQuarters());
    using Texts = std::vector<std::string>;
    const struct {
        GEDrawMode mode;
        int transparency;
        BlendChannel channel;
        Texts texts;
    } cases[] = {
        {DRAW_FAST, 0, BLEND_NONE, {}},
        {DRAW_FAST, 30, BLEND_NONE, {"Fast Image Blending"}},
        {DRAW_FAST, 0, BLEND_LUMINANCE, {"Fast Image Blending"}},
        {DRAW_ANTIALIASED, 0, BLEND_NONE, {"Anti-Alias Masking", "Alias Image Blending"}},
        {DRAW_ANTIALIASED,
         0,
         BLEND_LUMINANCE,
         {"Anti-Alias Masking", "Mask Image Blending", "Alias Image Blending"}},
    };
    for (const auto& [mode, transparency, channel, texts] : cases) {
        image->attr.transparency = transparency;
        image->data.image.blendChannel = channel;
        // The list is static and still holds the activities of the case before.
        shown.clear();
        easel.Draw(image, mode);
        EXPECT_EQ(shown, texts) << "channel " << channel << " in mode " << mode;
    }
}

TEST(TextureCache, SharesOneThumbnailOfAtLeastOnePixelASide)
{
    SavePlain("photo.bmp", 250, 200, kRed);
    SavePlain("ribbon.bmp", 3000, 2, kRed);
    const LeakCheck leaks;
    // The right edge of 250 is one past the last column, so the crop is not usable and the entry
    // gets the full picture, 0 to 249 by 0 to 199.
    TextureCacheEntry* photo = CreateTextureCache("photo.bmp", {0, 0, 250, 10});
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->crop, (RECT{0, 0, 249, 199}));
    // Both sides shrink to three eighths: 250 to 93.75, rounded to 94, and 200 to 75.
    EXPECT_EQ(photo->thumbnail->Size(), (SIZE{94, 75}));
    // The name is matched without regard to case. This second request takes another reference, so
    // the first release below still returns the entry and the second returns null.
    EXPECT_EQ(CreateTextureCache("PHOTO.BMP", photo->crop), photo);
    EXPECT_EQ(ReleaseTextureCache(photo), photo);
    EXPECT_EQ(ReleaseTextureCache(photo), nullptr);

    TextureCacheEntry* ribbon = CreateTextureCache("ribbon.bmp", {});
    ASSERT_TRUE(ribbon);
    // Shrinking a height of 2 along with a width of 3000 would leave less than one pixel.
    EXPECT_EQ(ribbon->thumbnail->Size().cy, 1);
    ReleaseTextureCache(ribbon);
    EXPECT_EQ(CreateTextureCache("missing.bmp", {}), nullptr);
}

// A crop that is not usable stands for the whole picture, so every element that shows it shares its reading.
TEST(TextureCache, ElementsOnTheWholePictureShareOneReadingHoweverTheyAskForIt)
{
    SavePlain("photo.bmp", 250, 200, kRed);
    const LeakCheck leaks;
    std::vector<TextureCacheEntry*> held;
    // Two empty crops, one that is exactly the picture, one that runs past the right edge and one
    // that starts left of it.
    for (const RECT& crop : {RECT{}, RECT{0, 0, 249, 199}, RECT{}, RECT{0, 0, 250, 10}, RECT{-1, 0, 9, 9}})
        held.push_back(CreateTextureCache("photo.bmp", crop));
    EXPECT_TRUE(std::ranges::all_of(held, [&](TextureCacheEntry* entry) { return entry == held[0]; }));
    // Needed besides the comparison above, because five null pointers would also be equal.
    ASSERT_TRUE(held[0]);
    // Each request holds a reference of its own, so each entry in the list is released once below.
    EXPECT_EQ(held[0]->references, std::ssize(held));
    for (TextureCacheEntry* entry : held)
        ReleaseTextureCache(entry);
}

// Asked for again and again, by elements, repaints and renders, such a file is read as far as its header
// once, until it changes.
TEST(TextureCache, APictureTooLargeToHoldIsRefusedFromItsHeaderOnce)
{
    for (const char* name : kBombNames) {
        WritePictureBomb(name);
        // Counting starts after the file is written, and covers all six questions together: the
        // limit is for their sum, not for one of them.
        const ReadCounter reading;
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_FALSE(CreateTextureCache(name, {})) << name;
            EXPECT_EQ(CheckPicture(name), PictureFault::TooLarge) << name;
        }
        EXPECT_LT(reading.Bytes(), kHeaderReadingBytes) << name;

        // The context stays the same for the three strips, as its picture cache has to remember
        // the refusal.
        DrawContext context{nullptr, kNoPreview};
        const ReadCounter rendering;
        for (int strip = 0; strip < 3; ++strip)
            EXPECT_FALSE(context.Pictures().Get(name, {}, {{}, {100, 100}}, {})) << name;
        EXPECT_LT(rendering.Bytes(), kHeaderReadingBytes) << name;
    }
}

TEST(PictureCache, ElementsOnTheWholePictureShareOneReadingHoweverTheyAskForIt)
{
    SavePlain("photo.bmp", 1000, 1000, kRed);
    DrawContext context{nullptr, kNoPreview};
    PictureCache& pictures = context.Pictures();
    const Box box{{}, {50, 40}};
    const ImageDIB* whole = pictures.Get("photo.bmp", {}, box, {});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Size(), (SIZE{1000, 1000}));
    // Starts after the first reading, so what is counted is the cost of asking again, which has to
    // stay far below a second reading of the pixels.
    const ReadCounter reading;
    for (const RECT& crop : {RECT{0, 0, 999, 999}, RECT{}, RECT{0, 0, 1000, 10}})
        EXPECT_EQ(pictures.Get("photo.bmp", crop, box, {}), whole);
    EXPECT_LT(reading.Bytes(), 2 * kHeaderReadingBytes);
}

TEST(Background, APreviewKeepsItsPictureUntilTheBackgroundChanges)
{
    TestScene scene;
    scene.Show();
    SceneBackground& background = scene.Header().background;
    background.kind = BACKGROUND_IMAGE;
    SetAtomName(background.imageAtom, "sky.bmp");
    const Layer pixel{{400, 300, 401, 301}};
    // A new context is made for each draw, so what a preview remembers from one call to the next
    // is not kept in the context. The layer is shared by the calls and is not cleared.
    const auto shown = [&](PaintQuality quality) {
        DrawContext context{scene, kNoPreview};
        EXPECT_TRUE(DrawBackground(context, SurfaceOn(pixel), GetPageRect(scene), quality));
        return SwapRedAndBlue(pixel.All()[0]);
    };
    SavePlain("sky.bmp", 2000, 2, kBlue);
    EXPECT_EQ(shown(PaintQuality::Fast), kBlue);
    SavePlain("sky.bmp", 2000, 2, kRed);
    // The file is red by now, but the background's settings are the same, so the preview still
    // shows the blue that it read before. Final quality reads the file again.
    EXPECT_EQ(shown(PaintQuality::Fast), kBlue);
    EXPECT_EQ(shown(PaintQuality::Final), kRed);
    // Changing the crop counts as a change of background and makes the preview read the red file.
    background.imageCrop = {0, 0, 99, 1};
    EXPECT_EQ(shown(PaintQuality::Fast), kRed);

    background.kind = BACKGROUND_NONE;
    // Without a background nothing is painted, and the pixel keeps the red of the draw before.
    EXPECT_EQ(shown(PaintQuality::Fast), kRed);
    background.kind = BACKGROUND_SOLID;
    background.colors[0] = kGreen;
    // The mask leaves out the first colour, yet a solid background uses it all the same.
    background.colorMask = 2;
    EXPECT_EQ(shown(PaintQuality::Fast), kGreen);
}

TEST(Background, APreviewAveragesItsSmallCopyWhereItsPixelsMeet)
{
    TestScene scene;
    scene.Show();
    SceneBackground& background = scene.Header().background;
    background.kind = BACKGROUND_IMAGE;
    SaveStripes("bars.bmp", 4, 2);
    SetAtomName(background.imageAtom, "bars.bmp");
    // The page as 30 pixels across: each pixel of the picture is seven and a half wide.
    const Layer row{{0, 0, 30, 1}};
    // The page is mapped to 30 by 20 pixels, of which the layer holds the top row.
    const Affine toDevice = BoxOnto(InclusiveBox(GetPageRect(scene)), {{}, {30, 20}});
    const auto shown = [&](PaintQuality quality) {
        DrawContext context{scene, kNoPreview};
        EXPECT_TRUE(DrawBackground(context, SurfaceOn(row, toDevice), GetPageRect(scene), quality));
        std::vector<COLORREF> colors;
        std::ranges::transform(row.All(), std::back_inserter(colors), SwapRedAndBlue);
        return colors;
    };
    std::vector<COLORREF> expected;
    // The runs add up to 30 pixels. Borders fall at 7.5, 15 and 22.5, so the first and the last
    // are mixed and the one in the middle is sharp.
    for (const auto& [color, count] :
         {std::pair{kBlack, 7}, {Grey(128), 1}, {kWhite, 7}, {kBlack, 7}, {Grey(128), 1}, {kWhite, 7}})
        expected.insert(expected.end(), count, color);
    EXPECT_EQ(shown(PaintQuality::Fast), expected);
    EXPECT_TRUE(std::ranges::all_of(shown(PaintQuality::Final), IsBlackOrWhite));
}
