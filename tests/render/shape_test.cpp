/*
 * Draws single elements onto a small picture and compares pixels, areas and bounds with values
 * worked out by hand, then checks what a click finds. Most tests put an element at the centre,
 * pixel (100, 100) at 8 units to a pixel, and draw it as a quick preview, antialiased, or as a
 * mask for picking. Areas are compared where edges are blended, and plain counts of white where
 * they are not. Several tests also check side effects: the status pane, and attributes that a
 * drawing must leave as they were.
 */
#include "tests/render/easel.h"

#include "common/numeric.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/hit_test.h"
#include "lvdesk/scene/text_layout.h"

namespace {

constexpr POINT kMiddle = Easel::kMiddle;

// A quarter of a circle with a radius of 50 pixels, running between (150, 100) and (100, 150) when
// mapped.
GE* AddQuarterArc(Easel& easel)
{
    GE* arc = easel.AddShape(GE_ARC, kMiddle, {800, 800});
    arc->data.arc = {800, 800, 400, 0, 0, 400};
    return arc;
}

// Two squares of 40 pixels that overlap by 20 x 20 and run the same way round.
GE* AddOverlappingSquares(Easel& easel)
{
    // The ten points only reserve room; the loop then replaces points and types alike. Points 0
    // and 5 start a figure, and points 4 and 9 return to its start and close it.
    GE* bezier = easel.AddBezier(kMiddle, std::vector<POINT>(10), true);
    const PolyDrawPath& path = bezier->data.bezier.path;
    const POINT corners[] = {{0, 0}, {320, 0}, {320, 320}, {0, 320}, {0, 0}};
    for (int index = 0; index < 10; ++index) {
        path.points[index] = corners[index % 5] - (index < 5 ? POINT{} : POINT{160, 160});
        path.types[index] = index % 5 == 0 ? PT_MOVETO : PT_LINETO | (index % 5 == 4 ? PT_CLOSEFIGURE : 0);
    }
    return Filled(bezier, kWhite);
}

} // namespace

TEST(Shapes, AnEdgeIsBlendedByFourLevelsForEachSubpixel)
{
    Easel easel;
    // From pixel 90.5 to 110.5 across, and from 90.125 to 110.125 down.
    const Picture picture =
        easel.Draw(Filled(easel.AddRect({804, 801}, {160, 160}), Grey(200)), DRAW_ANTIALIASED, Grey(40));
    // Column 90 is covered from its middle on and row 90 but for its first eighth. Pixel (110,
    // 110) keeps half a column by an eighth of a row, 4 subpixels.
    EXPECT_EQ(picture.At(100, 100), Grey(200));
    EXPECT_EQ(picture.At(90, 100), Grey(120)); // 32 of 64: (128 x 200 + 127 x 40 + 128) >> 8
    EXPECT_EQ(picture.At(100, 90), Grey(180)); // 56: (224 x 200 + 31 x 40 + 128) >> 8
    EXPECT_EQ(picture.At(110, 110), Grey(50)); // 4: (16 x 200 + 239 x 40 + 128) >> 8
    EXPECT_EQ(picture.BoundsOfAllBut(Grey(40)), (RECT{90, 90, 111, 111}));
}

TEST(Shapes, TransparencyWeighsAsEachModeRoundsIt)
{
    Easel easel;
    GE* rect = Filled(easel.AddRect(kMiddle, {160, 160}), kWhite);
    // The antialiased levels follow the blending formula: a weight of 128 gives (128 x 255 + 128)
    // >> 8 = 128, and 153, for 60 %, gives 152. The preview rounds the half down to 127.
    const struct {
        int transparency;
        GEDrawMode mode;
        int level;
    } cases[] = {{50, DRAW_FAST, 127},
                 {50, DRAW_ANTIALIASED, 128},
                 {40, DRAW_ANTIALIASED, 152},
                 {100, DRAW_FAST, 0},
                 {100, DRAW_ANTIALIASED, 0}};
    for (const auto& [transparency, mode, level] : cases) {
        rect->attr.transparency = transparency;
        // Set anew before each drawing, or the pane would still be clear from the case before.
        SetStatusText(PANE_MESSAGE, "Rendering Rect");
        EXPECT_EQ(easel.Draw(rect, mode).At(100, 100), Grey(level)) << transparency << " in mode " << mode;
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), " ") << "a blend clears the pane";
    }
    rect->attr.transparency = 0;
    SetStatusText(PANE_MESSAGE, "Rendering Rect");
    easel.Draw(rect, DRAW_FAST);
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Rendering Rect") << "an opaque preview blends nothing";
}

TEST(Shapes, ABlendClearsItsProgressWhereverTheElementLiesOnTheSurface)
{
    Easel easel;
    GE* bare = Hollow(easel.AddRect(kMiddle, {160, 160}));
    bare->attr.pen.lopnStyle = PS_NULL;
    GE* away = Filled(easel.AddRect({-4000, 800}, {160, 160}), kWhite);
    // The pane tells whether a blend took place. An element with nothing to paint still goes
    // through one when it is transparent or antialiased; one that lies off the picture does not,
    // whatever its transparency.
    const struct {
        const char* what;
        GE* ge;
        int transparency;
        GEDrawMode mode;
        bool cleared;
    } cases[] = {
        {"neither fill nor pen", bare, 50, DRAW_FAST, true},
        {"neither fill nor pen", bare, 50, DRAW_ANTIALIASED, true},
        {"neither fill nor pen", bare, 0, DRAW_ANTIALIASED, true},
        {"neither fill nor pen", bare, 0, DRAW_FAST, false},
        {"off the picture", away, 50, DRAW_FAST, false},
        {"off the picture", away, 50, DRAW_ANTIALIASED, false},
    };
    for (const auto& [what, ge, transparency, mode, cleared] : cases) {
        ge->attr.transparency = transparency;
        SetStatusText(PANE_MESSAGE, "Rendering Rect");
        easel.Draw(ge, mode);
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), cleared ? " " : "Rendering Rect")
            << what << " at " << transparency << "% in mode " << mode;
    }
}

TEST(Shapes, TheFillDoesNotShowThroughATransparentOutline)
{
    Easel easel;
    // The pen is 10 pixels wide and centred on the edge at 80, so it covers 75 to 85, half of it
    // over the fill. Equal levels at 82 and 77 show that fill and pen are put together before they
    // are blended.
    GE* rect = Outlined(Filled(easel.AddRect(kMiddle, {320, 320}), kRed), kBlue, 80);
    rect->attr.transparency = 50;
    for (const auto& [mode, level] : {std::pair{DRAW_FAST, 127}, {DRAW_ANTIALIASED, 128}}) {
        const Picture picture = easel.Draw(rect, mode);
        EXPECT_EQ(picture.At(100, 100), RGB(level, 0, 0));
        EXPECT_EQ(picture.At(82, 100), RGB(0, 0, level)) << "over the fill";
        EXPECT_EQ(picture.At(77, 100), RGB(0, 0, level)) << "beside it";
    }
}

TEST(Shapes, EveryTypeCoversItsExactArea)
{
    Easel easel;
    GE* pie = Filled(AddQuarterArc(easel), kWhite);
    pie->attr.pen.lopnStyle = PS_NULL;
    GE* hexagon = easel.AddShape(GE_REGPOLY, kMiddle, {800, 800});
    hexagon->data.regPoly.sides = 6;
    // Doubling the width makes 50 x 30 pixels into 100 x 30; neither the shear nor the turn
    // changes the area.
    GE* turned = easel.AddRect(kMiddle, {400, 240});
    turned->angle = 0.5f;
    turned->scaleX = 2;
    turned->shearX = 0.3f;
    GE* scaledRing = Hollow(Outlined(easel.AddEllipse(kMiddle, {400, 400}), kWhite, 32));
    scaledRing->scaleX = scaledRing->scaleY = 2;

    const struct {
        const char* what;
        GE* ge;
        double area;
    } cases[] = {
        {"ellipse", Filled(easel.AddEllipse(kMiddle, {1280, 640}), kWhite), kPi * 80 * 40},
        {"pie", pie, kPi * 50 * 50 / 4},
        {"arc", Outlined(AddQuarterArc(easel), kWhite, 48), kPi * 25 * 6 + kPi * 9},
        {"hexagon", Filled(hexagon, kWhite), 1.5 * std::sqrt(3) * 50 * 50},
        {"turned", Filled(turned, kWhite), 100 * 30},
        {"open polygon", Filled(easel.AddPoly(kMiddle, {{0, 0}, {640, 0}, {0, 480}}, false), kWhite),
         80 * 60 / 2},
        {"arch", Filled(easel.AddBezier(kMiddle, {{0, 0}, {0, 640}, {640, 640}, {640, 0}}), kWhite),
         0.6 * 80 * 80},
        {"line", Outlined(easel.AddLine(kMiddle, {-240, -320}, {240, 320}), kWhite, 80), 100 * 10 + kPi * 25},
        {"a pen does not scale", scaledRing, 2 * kPi * 50 * 4},
    };
    for (const auto& [what, ge, area] : cases) {
        EXPECT_NEAR(WhiteArea(easel.Draw(ge)), area, area * 0.003) << what;
        // A preview has as few as five pieces to a curve.
        const Picture fast = easel.Draw(ge, DRAW_FAST);
        EXPECT_NEAR(fast.Count(kWhite), area, area * 0.07) << what;
        // A preview has no blended edges, so each pixel is fully one colour or the other.
        EXPECT_EQ(fast.Count(kWhite) + fast.Count(kBlack), 200 * 200) << what;
    }
    EXPECT_EQ(easel.Draw(pie).BoundsOfAllBut(kBlack), (RECT{100, 100, 150, 150}));
}

TEST(Shapes, EachBezierIsFilledByItsOwnRule)
{
    Easel easel;
    GE* bezier = AddOverlappingSquares(easel);
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        bezier->data.bezier.fillMode = WINDING;
        // The global fill type is set to the opposite of the element's own, so a drawing that used
        // it would give the wrong count. The two squares hold 3200 pixels; WINDING counts the
        // shared 400 once, ALTERNATE leaves them out.
        ZelSetFillType(ZEL_FILL_ALTERNATE);
        EXPECT_EQ(easel.Draw(bezier, mode).Count(kWhite), 3200 - 400);
        bezier->data.bezier.fillMode = ALTERNATE;
        ZelSetFillType(ZEL_FILL_WINDING);
        EXPECT_EQ(easel.Draw(bezier, mode).Count(kWhite), 3200 - 800);
    }
}

TEST(Shapes, OnlyLinesAreDashed)
{
    Easel easel;
    // The 4 units put the pen, one pixel wide, in the middle of a pixel row. The line is 192
    // pixels long and its dashes ink three quarters of that; the solid polygon adds round ends of
    // about 0.8 pixels in all.
    GE* line = Outlined(easel.AddLine(kMiddle, {-768, 4}, {768, 4}), kWhite, 8);
    GE* poly = Hollow(Outlined(easel.AddPoly(kMiddle, {{-768, 4}, {768, 4}}, false), kWhite, 8));
    line->attr.pen.lopnStyle = poly->attr.pen.lopnStyle = PS_DASH;
    EXPECT_NEAR(WhiteArea(easel.Draw(line)), 192 * 0.75, 4);
    EXPECT_NEAR(WhiteArea(easel.Draw(poly)), 193, 1);
}

TEST(Shapes, MasksShowWhatCanBePicked)
{
    Easel easel;
    GE* gradient = Hollow(Graded(easel.AddRect(kMiddle, {800, 800}), FILL_LINEAR, {kRed, kBlue}));
    GE* squares = AddOverlappingSquares(easel);
    GE* image = easel.AddImage(kMiddle, {800, 800}, SaveQuarters());
    // The members cover about pixels 58 to 67 and 133 to 142 each way, so (110, 110) lies on
    // neither, and a white pixel there shows that the mask fills the group's whole bounds.
    GE* group = easel.Group({easel.AddRect({500, 500}, {80, 80}), easel.AddRect({1100, 1100}, {80, 80})});
    const struct {
        const char* what;
        GE* ge;
        GEDrawMode mode;
        bool filled;
    } cases[] = {
        {"gradient", gradient, DRAW_MASK_FILLED, true},
        {"hollow", Hollow(easel.AddEllipse(kMiddle, {800, 800})), DRAW_MASK_FILLED, false},
        {"open arc", AddQuarterArc(easel), DRAW_MASK_FILLED, false},
        {"pie", Filled(AddQuarterArc(easel), kRed), DRAW_MASK_FILLED, true},
        {"closed bezier", squares, DRAW_MASK_FILLED, true},
        {"stroked bezier", squares, DRAW_MASK_OPEN, false},
        {"image", image, DRAW_MASK_OPEN, true},
        {"group", group, DRAW_MASK_FILLED, true},
    };
    // The point (110, 110) lies within each shape and away from its outline, so it tells a filled
    // mask from a stroked one. The count makes sure that a stroked mask is not simply empty.
    for (const auto& [what, ge, mode, filled] : cases) {
        const Picture mask = easel.Draw(ge, mode);
        EXPECT_EQ(mask.At(110, 110), filled ? kWhite : kBlack) << what;
        EXPECT_GT(mask.Count(kWhite), 100) << what;
        EXPECT_EQ(mask.Count(kWhite) + mask.Count(kBlack), 200 * 200) << what;
    }
    EXPECT_EQ(easel.Draw(group).Count(kBlack), 200 * 200) << "its members draw themselves";

    GE* unseen = Outlined(easel.AddLine(kMiddle, {-240, -320}, {240, 320}), kWhite, 80);
    unseen->attr.pen.lopnStyle = PS_NULL;
    // A gradient picks by its shape without the pen, and a line is nothing but its pen. Only a stored file
    // gives a line a gradient.
    GE* gradedLine = Graded(Outlined(easel.AddLine(kMiddle, {-240, -320}, {240, 320}), kWhite, 80),
                            FILL_LINEAR, {kRed, kBlue});
    for (GE* line : {unseen, gradedLine}) {
        for (const GEDrawMode mode : {DRAW_MASK_FILLED, DRAW_MASK_OPEN})
            EXPECT_EQ(easel.Draw(line, mode).Count(kBlack), 200 * 200)
                << "a line without a pen or with a gradient, in mode " << mode;
    }
    // The mask leaves the pen out, but the element must still have it afterwards.
    EXPECT_EQ(gradedLine->attr.pen.lopnStyle, PS_SOLID);
}

TEST(Shapes, AGradientTextIsPickedByItsLettersWithoutThePen)
{
    Easel easel;
    GE* text = Filled(easel.AddText(kMiddle, "HI", 10), kWhite);
    const Picture letters = easel.Draw(text, DRAW_MASK_FILLED);
    // A pen of 5 pixels would thicken the letters plainly if the mask included it, so a match with
    // the plain letters proves that it does not.
    Graded(Hollow(Outlined(text, kRed, 40)), FILL_RADIAL, {kRed, kBlue});
    EXPECT_TRUE(PicturesMatch(easel.Draw(text, DRAW_MASK_FILLED), letters));
    // Drawing the mask must leave fill kind, brush and pen as they were set.
    EXPECT_EQ(std::tuple(text->attr.fillKind, text->attr.brush.lbStyle, text->attr.pen.lopnStyle),
              std::tuple(FILL_RADIAL, UINT{BS_HOLLOW}, UINT{PS_SOLID}));
    // A plain fill keeps the pen, which widens the letters.
    text->attr.fillKind = FILL_PLAIN;
    EXPECT_GT(easel.Draw(text, DRAW_MASK_FILLED).Count(kWhite), letters.Count(kWhite));
}

TEST(Shapes, AGroupIsOutlinedInWholeUnitsAboutItsCentre)
{
    Easel easel;
    // With the members' pens, bounds 133 units wide and 93 high, right and bottom included: halves of 66
    // and 46.
    GE* group = easel.Group({easel.AddRect({100, 100}, {20, 20}), easel.AddRect({180, 140}, {20, 20})});
    // The outline is taken from these bounds, so they are brought up to date and checked first.
    UpdateGE(easel, group);
    ASSERT_EQ(group->data.group.groupBounds, (RECT{74, 74, 206, 166}));
    const Canvas canvas{300, 300, kBlack};
    const ScopedScene clone{canvas, easel};
    MapRectToPixels(canvas, {0, 0, 299, 299}, {0, 0, 299, 299});
    ASSERT_TRUE(DrawGE(canvas, group, DRAW_OUTLINE));
    // The centre is (140, 120): 140 - 66 = 74 and 140 + 66 = 206, 120 - 46 = 74 and 120 + 46 =
    // 166. The picture's bounds leave out their right and bottom, hence 207 and 167.
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kBlack), (RECT{74, 74, 207, 167}));
}

TEST(Shapes, TheGreyOutlineErasesItself)
{
    Easel easel;
    const Canvas canvas{200, 200, kBlack};
    Easel::Map(canvas);
    // All types share one canvas, so each must erase itself completely before the next is drawn.
    // The turn gives even the rectangle sloping sides, whose pixels must be the same both times.
    for (const GEType type :
         {GE_ARC, GE_BEZIER, GE_ELLIPSE, GE_LINE, GE_POLY, GE_RECT, GE_REGPOLY, GE_TEXT}) {
        GE* ge = easel.AddAny(type, kMiddle);
        ge->angle = 0.4f;
        EXPECT_TRUE(DrawGE(canvas, ge, DRAW_OUTLINE));
        EXPECT_GT(canvas.Snapshot().Count(Grey(0xAA)), 50) << GetGETypeName(type);
        DrawGE(canvas, ge, DRAW_OUTLINE);
        EXPECT_EQ(canvas.Snapshot().Count(kBlack), 200 * 200) << GetGETypeName(type);
    }
    // A value that is not a known mode is refused.
    EXPECT_FALSE(DrawGE(canvas, easel.AddRect(kMiddle), static_cast<GEDrawMode>(6)));
}

TEST(Text, LiesInTheSamePlaceWhetherTheFontOrItsOutlinesDrawIt)
{
    Easel easel;
    for (const TextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER}) {
        for (const float angle : {0.0f, 0.6f}) {
            GE* text = Filled(easel.AddText(kMiddle, "HAVE IT\nTill", 10), kWhite);
            text->data.text.align = align;
            for (TextRun& run : text->data.text.Runs())
                run.x = 0;
            // With the runs at 0, posX is where the text starts, ends or is centred. Pixels 50,
            // 150 and 100 keep it on the picture in each case, so no bounds are cut off.
            text->posX = align == TEXT_ALIGN_LEFT ? 400 : align == TEXT_ALIGN_RIGHT ? 1200 : 800;
            text->angle = angle;
            const RECT font = easel.Draw(text, DRAW_FAST).BoundsOfAllBut(kBlack);
            const RECT outlines = easel.Draw(text).BoundsOfAllBut(kBlack);
            EXPECT_GT(Width(outlines), 80);
            for (const auto edge : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
                EXPECT_NEAR(font.*edge, outlines.*edge, 2) << +align << " at " << angle;
        }
    }
}

TEST(Text, IsKerned)
{
    Easel easel;
    GE* text = Filled(easel.AddText(kMiddle, "AVAVAV", 10), kWhite);
    for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
        int widths[2];
        for (const BOOL kerning : {FALSE, TRUE}) {
            text->data.text.kerning = kerning;
            // Changing the flag is not enough: the advances are computed anew before either mode
            // draws with them.
            ComputeTextAdvances(easel, text);
            widths[kerning] = Width(easel.Draw(text, mode).BoundsOfAllBut(kBlack));
        }
        // Five pairs of 152 / 2048 em, at 30 pixels to the em.
        EXPECT_NEAR(widths[FALSE] - widths[TRUE], 11, 1.5) << mode;
    }
}

TEST(Text, FollowsTheScaleOfItsGroupInAPreviewToo)
{
    Easel easel;
    GE* text = Filled(easel.AddText(kMiddle, "HI", 10), kWhite);
    easel.Group({text, easel.AddRect(kMiddle, {16, 16})})->scaleY = 3;
    // Capitals are about 21 pixels high at this size. The text has no scale of its own, so the
    // factor of 3 can only come from the group.
    EXPECT_NEAR(Height(easel.Draw(text, DRAW_FAST).BoundsOfAllBut(kBlack)), 3 * 21, 3);
}

TEST(HitTest, ReachesThreePixelsFromTheShape)
{
    Easel easel;
    Easel::Map(easel);
    // The left side is the pixel column 50.
    GE* frame = Hollow(Outlined(easel.AddRect({804, 804}, {800, 800}), kBlack, 8));
    for (const auto& [x, hit] : {std::pair{46, false}, {47, true}, {53, true}, {54, false}, {100, false}})
        EXPECT_EQ(HitTestGE(easel, {8 * x, 800}, frame), hit) << x;
}

TEST(HitTest, FindsTheTopmostElementThatCanBePicked)
{
    TestScene scene;
    constexpr POINT kAt{4000, 4000};
    // Later elements lie on top, so the curve is at the bottom, the ellipse above it and the two
    // rectangles above both. One of these is locked and the other invisible, so the search must
    // pass over them.
    GE* bezier = scene.AddBezier(kAt, {{-900, 300}, {-900, -900}, {900, -900}, {900, 300}}, true);
    GE* member = scene.AddEllipse(kAt);
    GE* group =
        scene.Group({scene.Group({member, scene.AddRect({8000, 4000})}), scene.AddRect({8000, 6000})});
    scene.AddRect(kAt)->flags |= GEF_LAYERLOCKED;
    scene.AddRect(kAt)->flags &= ~GEF_LAYERVISIBLE;

    EXPECT_EQ(FindGEAt(scene, kAt, PickLevel::Element), member);
    // The ellipse is two groups deep, and the outermost one is the answer.
    EXPECT_EQ(FindGEAt(scene, kAt, PickLevel::TopGroup), group);
    EXPECT_EQ(FindBezierGEAt(scene, kAt, PickLevel::TopGroup), bezier);
    // The point is inside the bounds of the outer group but on none of its members, so bounds
    // alone do not make a hit.
    EXPECT_EQ(FindGEAt(scene, {6500, 5000}, PickLevel::TopGroup), nullptr) << "between the members";
}
