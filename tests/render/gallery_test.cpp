// Whole scenes that combine what the renderer can do. Each is compared with a reference picture, and with
// itself when it is rendered in pieces.
#include "tests/render/easel.h"

#include "common/numeric.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/render/scene_render.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/screen/scene_view.h"

namespace {

constexpr COLORREF kNavy = RGB(24, 44, 96);
constexpr COLORREF kTeal = RGB(20, 160, 160);
constexpr COLORREF kGold = RGB(250, 196, 50);
constexpr COLORREF kCoral = RGB(240, 90, 70);
constexpr COLORREF kCream = RGB(252, 246, 228);

// The page as four columns by three rows.
POINT Cell(int index)
{
    // Indices run from 0 to 11 by rows: cell 5 is in the second column and second row, at (5450,
    // 5550).
    return {1950 + index % 4 * 3500, 2050 + index / 4 * 3500};
}

// A mask of 3 switches on both colours, so a scene with a plain background passes the same colour
// twice.
void SetBackground(TestScene& scene, BackgroundKind kind, COLORREF first, COLORREF second)
{
    scene.Header().background = {
        .kind = kind, .angle = 1.1f, .cycles = 1, .colorMask = 3, .colors = {first, second}};
}

// Hands the element back, as the helpers below do, so that calls can be nested. It takes a group
// as well as a single element.
GE* Turn(GE* ge, float angle)
{
    RotateGE(ge, angle);
    return ge;
}

GE* SeeThrough(GE* ge, int transparency)
{
    ge->attr.transparency = transparency;
    return ge;
}

// Drop, colour and transparency are the same for all callers, so shadows in the scenes differ by
// blur, mix and style.
GE* Shadowed(GE* ge, int blur, int mix = 0, ShadowStyle style = SHADOW_ON_OBJECTS)
{
    ge->attr.shadowStyle = style;
    ge->attr.shadowDrop = 500;
    ge->attr.shadowColor = Grey(40);
    ge->attr.shadowBlur = blur;
    ge->attr.shadowMix = mix;
    ge->attr.shadowTransparency = 25;
    return ge;
}

// A sun on white above a chequered field.
const char* SaveLandscape()
{
    Picture picture{96, 72};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Green rises with x from left to right, which gives away a picture that is mirrored
            // or cropped at the wrong place.
            const COLORREF field = (x / 8 + y / 8) % 2 ? RGB(20, 60 + x, 60) : RGB(120 + x, 200, 90);
            // The sun ends above row 40, where the field begins. The sky around it is pure white,
            // so BuildPictures can key it out by colour.
            const bool sun = std::hypot(x - 30, y - 22) < 15;
            picture.pixels.push_back(y >= 40 ? field : sun ? RGB(250, 60 + 4 * y, 30) : kWhite);
        }
    }
    SavePicture(picture, "landscape.bmp");
    return "landscape.bmp";
}

// Refers to the file by name, so SaveLandscape has to run first.
GE* Textured(GE* ge)
{
    ge->attr.fillKind = FILL_IMAGE;
    SetAtomName(ge->attr.imageAtom, "landscape.bmp");
    return ge;
}

GE* AddStar(TestScene& scene, POINT at)
{
    // The points go to every second tip, so the edges cross and enclose the middle twice. How the
    // middle is filled depends on the polygon fill rule.
    return scene.AddPoly(at, {{0, -1400}, {820, 1130}, {-1330, -430}, {1330, -430}, {-820, 1130}});
}

GE* AddHeart(TestScene& scene, POINT at)
{
    // Two cubic curves that meet in the notch at (0, -600). The last point repeats the first one,
    // so the outline ends where it began.
    return scene.AddBezier(
        at, {{0, 1200}, {-2400, -400}, {-700, -1900}, {0, -600}, {700, -1900}, {2400, -400}, {0, 1200}},
        true);
}

GE* AddArc(TestScene& scene, POINT at)
{
    GE* arc = scene.AddShape(GE_ARC, at, {2600, 2600});
    // Both ends lie on the circle of radius 1300, half of the box: 1126 and 650 are its legs at
    // thirty degrees, one end on each side of the horizontal axis.
    arc->data.arc = {2600, 2600, 1126, 650, 1126, -650};
    return arc;
}

void BuildShapes(TestScene& scene)
{
    SetBackground(scene, BACKGROUND_LINEAR, kCream, RGB(170, 200, 230));
    Outlined(Filled(AddArc(scene, Cell(0)), kGold), kNavy, 160);
    Graded(AddHeart(scene, Cell(1)), FILL_LINEAR, {kCoral, kNavy}, 1.57f);
    Graded(scene.AddShape(GE_CIRCLE, Cell(2), {2700, 2700}), FILL_RADIAL, {kCream, kGold, kCoral});
    Turn(Outlined(Graded(scene.AddEllipse(Cell(3), {3000, 1700}), FILL_LINEAR, {kTeal, kCream}, 0, 4), kNavy,
                  60),
         0.6f);
    // The turns of 1.05 are close to sixty degrees, so six rays go round once, while the pen
    // doubles from 8 to 256 units.
    for (int ray = 0; ray < 6; ++ray)
        Turn(Outlined(scene.AddLine(Cell(4), {300, 0}, {1400, 0}), kNavy, 8 << ray), ray * 1.05f);
    Outlined(Filled(AddStar(scene, Cell(5)), kGold), kCoral, 90);
    Graded(scene.AddRect(Cell(6), {2200, 2200}), FILL_RADIAL, {kNavy, kTeal}, 0, 2)->attr.banded = TRUE;
    Hollow(Outlined(scene.AddShape(GE_REGPOLY, Cell(7), {2600, 2600}), kTeal, 260))->data.regPoly.sides = 5;
    // The bar runs along the bottom row and is added before the elements there, so that the
    // see-through ones have something to show beneath them.
    Filled(scene.AddRect({7200, Cell(8).y}, {14000, 500}), kNavy);
    SeeThrough(Filled(scene.AddEllipse(Cell(8), {2600, 2600}), kCoral), 40);
    SeeThrough(Outlined(Filled(AddStar(scene, Cell(9)), kGold), kCoral, 300), 40);
    GE* sheared = SeeThrough(Graded(scene.AddRect(Cell(10), {1900, 2200}), FILL_LINEAR, {kGold, kTeal}), 20);
    sheared->shearX = 0.4f;
    // Both members sit in the same cell and are turned as one through their group.
    Turn(scene.Group(
             {Filled(scene.AddRect(Cell(11), {2200, 2200}), kTeal), Filled(AddArc(scene, Cell(11)), kCream)}),
         -0.5f);
}

void BuildText(TestScene& scene)
{
    SetBackground(scene, BACKGROUND_RADIAL, kWhite, RGB(200, 210, 225));
    GE* kerned = Filled(scene.AddText({7200, 1500}, "WAVY Type", 100), kNavy);
    kerned->data.text.kerning = TRUE;
    // The advances are computed once the kerning flag is set, as they depend on it.
    ComputeTextAdvances(scene, kerned);
    Shadowed(
        Outlined(Graded(scene.AddText({7200, 4300}, "Lumivane", 110), FILL_LINEAR, {kGold, kCoral}, 1.57f),
                 kNavy, 40),
        8);
    Turn(Filled(scene.AddText({3300, 8200}, "Two lines,\nturned", 48), kTeal), -0.35f);
    Hollow(Outlined(scene.AddText({10200, 7200}, "Hollow", 80), kCoral, 30))->shearX = 0.3f;
    // A mirrored, faint copy of the word beneath the hollow one.
    SeeThrough(Filled(scene.AddText({10200, 9000}, "Hollow", 80), kNavy), 70)->flags |= GEF_FLIPV;
    Filled(scene.AddText({7200, 10500}, "Small print stays legible: 0123456789", 16), kBlack);
}

void BuildPictures(TestScene& scene)
{
    const char* const file = SaveLandscape();
    // The crop starts at row 40, where the field begins, so the background shows chequers without
    // sky or sun.
    scene.Header().background = {.kind = BACKGROUND_IMAGE, .imageCrop = {24, 40, 87, 71}};
    SetAtomName(scene.Header().background.imageAtom, file);
    // Covers nearly the full page and lets a little of the background through. It is added first,
    // so the pictures lie on it.
    SeeThrough(Filled(scene.AddRect({7194, 5559}, {13900, 10600}), RGB(90, 110, 170)), 15);
    const auto image = [&](int cell) { return scene.AddImage(Cell(cell), {2800, 2100}, file); };
    const auto blended = [&](GE* ge, BlendChannel channel) {
        // This replaces the complete image data, so the size has to be given again and must match
        // the one in the lambda above.
        ge->data.image = {2800, 2100, channel, kWhite, 10, 255};
        return ge;
    };
    image(0);
    Outlined(image(1), kGold, 140);
    Turn(Outlined(image(2), kNavy, 70), 0.3f);
    // The crop is 40 by 40 pixels centred on the sun, so it fills the square element undistorted.
    scene.AddImage(Cell(3), {2400, 2400}, file, {10, 2, 49, 41});
    blended(image(4), BLEND_COLOR_KEY);
    blended(image(5), BLEND_INVERSE_BLUE);
    Turn(blended(image(6), BLEND_LUMINANCE), -0.2f);
    SeeThrough(image(7), 50)->flags |= GEF_FLIPH;
    Outlined(Textured(AddHeart(scene, Cell(8))), kNavy, 60);
    Turn(Textured(scene.AddEllipse(Cell(9), {3000, 2200})), 0.7f);
    Textured(scene.AddText(Cell(10), "Ag", 100));
    Shadowed(image(11), 6, 70);
}

void BuildShadows(TestScene& scene)
{
    SetBackground(scene, BACKGROUND_SOLID, kCream, kCream);
    scene.Header().lights[0] = {TRUE, 2.3f, 100, 0, 0, 100};
    scene.Header().lights[5] = {TRUE, 0.5f, 35, 80, RGB(40, 90, 255), 140};
    // The bar passes behind the bottom row, so the shadows there fall partly on an object and
    // partly on the background. The two hearts in cells 8 and 9 differ just in their shadow style.
    Filled(scene.AddRect({7200, Cell(8).y + 900}, {14000, 700}), kTeal);
    // The first row is one star with growing blur, from a hard edge at 0 to 30.
    for (int cell = 0; const int blur : {0, 3, 10, 30})
        Shadowed(Filled(AddStar(scene, Cell(cell++)), kGold), blur);
    Shadowed(Hollow(Outlined(scene.AddEllipse(Cell(4), {2000, 2000}), kCoral, 200)), 5);
    Shadowed(Outlined(Filled(scene.AddRect(Cell(5), {1700, 1700}), kGold), kCoral, 200), 0, 60);
    Shadowed(Graded(scene.AddEllipse(Cell(6), {2000, 2000}), FILL_LINEAR, {kCoral, kGold, kTeal}), 12, 90);
    Shadowed(Outlined(scene.AddLine(Cell(7), {-900, 900}, {900, -900}), kNavy, 200), 6);
    Shadowed(Filled(AddHeart(scene, Cell(8)), kCoral), 8, 0, SHADOW_ON_OBJECTS);
    Shadowed(Filled(AddHeart(scene, Cell(9)), kCoral), 8, 0, SHADOW_ON_BACKGROUND);
    Shadowed(SeeThrough(Filled(scene.AddRect(Cell(10), {1800, 1800}), kGold), 50), 4);
    Shadowed(Filled(scene.AddText(Cell(11), "Ty", 90), kNavy), 0);
}

// The name is used for the reference file and for the test's own name, where GoogleTest accepts
// letters, digits and underscores.
struct Exhibit {
    const char* name;
    void (*build)(TestScene&);
};

// GoogleTest makes a new fixture for each test and exhibit, so a scene is built afresh and cannot
// carry changes from one test to another.
class Gallery : public testing::TestWithParam<Exhibit> {
protected:
    Gallery()
    {
        GetParam().build(scene_);
        // Comes after the build, because the builders go on changing elements after adding them.
        UpdateAllGE(scene_);
    }

    // Writes the scene to a file and reads it back, so the comparison includes the file format.
    // The bitmap's rectangle is inclusive, hence the minus one.
    Picture RenderFile(SIZE size, const char* name)
    {
        EXPECT_TRUE(ForegroundImagePrint({.owner = scene_,
                                          .imageName = name,
                                          .outputBitmap = {0, 0, size.cx - 1, size.cy - 1},
                                          .bitsPerPixel = 24},
                                         false));
        return LoadPicture(name);
    }

    Picture RenderInTiles(SIZE size, SIZE tile, PaintQuality quality)
    {
        const Layer all{{0, 0, size.cx, size.cy}};
        // The mapping belongs to the full picture and is the same for each tile, so a tile's
        // position comes from its area alone.
        const Affine toDevice = BoxOnto(InclusiveBox(GetPageRect(scene_)), ToBox(all.Area()));
        SceneRenderer renderer{scene_, {quality, size.cx}, [](int) { return true; }};
        for (int y = 0; y < size.cy; y += tile.cy) {
            for (int x = 0; x < size.cx; x += tile.cx) {
                // Tiles at the right and bottom edges are cut to fit: 330 pixels in steps of 53
                // leave 12 for the last column.
                const RECT area = Intersection({x, y, x + tile.cx, y + tile.cy}, all.Area());
                // Each tile writes straight into its place in the shared layer, so the row length
                // is that of the full picture and not of the tile.
                EXPECT_EQ(renderer.Render({area, all.At(x, y), size.cx, toDevice}), Outcome::Done);
            }
        }
        Picture picture{size.cx, size.cy};
        std::ranges::transform(all.All(), std::back_inserter(picture.pixels), SwapRedAndBlue);
        return picture;
    }

    TestScene scene_;
};

} // namespace

TEST_P(Gallery, LooksLikeItsReference)
{
    // Up to eight levels of difference are allowed against the stored picture. The other two tests
    // compare two renderings of the same scene and name no such allowance.
    EXPECT_TRUE(MatchesReference(RenderFile({660, 510}, "picture.tga"),
                                 std::string{"tests/render/gallery/"} + GetParam().name + ".png",
                                 {.levels = 8}));
}

TEST_P(Gallery, AFileWrittenInStripsIsThePictureRenderedAtOnce)
{
    constexpr SIZE kSize{1403, 701}; // three strips, and not the page's aspect
    const Canvas canvas{kSize.cx, kSize.cy};
    const ScopedScene clone{canvas, scene_};
    MapPageToPixels(canvas, kSize);
    ASSERT_TRUE(RenderSceneArea(canvas, GetPageRect(canvas)));
    // Bitmaps usually store their rows from the bottom up and TIFF files from the top down, so the
    // strips have to fit together in either order.
    for (const char* name : {"upward.bmp", "downward.tif"})
        EXPECT_TRUE(PicturesMatch(RenderFile(kSize, name), canvas.Snapshot())) << name;
}

TEST_P(Gallery, SmallTilesMeetWithoutASeamAtEitherQuality)
{
    // Neither side is a multiple of the tile, so cut tiles are covered too. The picture to compare
    // with is made by the same function, with one tile as large as the picture.
    constexpr SIZE kSize{330, 255};
    for (const PaintQuality quality : {PaintQuality::Fast, PaintQuality::Final})
        EXPECT_TRUE(
            PicturesMatch(RenderInTiles(kSize, {53, 7}, quality), RenderInTiles(kSize, kSize, quality)));
}

// The prefix is empty, and the last argument names a case after its exhibit, as in
// LooksLikeItsReference/shapes.
INSTANTIATE_TEST_SUITE_P(, Gallery,
                         testing::Values(Exhibit{"shapes", BuildShapes}, Exhibit{"text", BuildText},
                                         Exhibit{"pictures", BuildPictures},
                                         Exhibit{"shadows", BuildShadows}),
                         [](const auto& exhibit) { return exhibit.param.name; });
