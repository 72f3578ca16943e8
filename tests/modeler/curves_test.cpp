// Convert to Curves, Combine, Join, Split Text and Morph.
#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/subpath.h"
#include "lvdesk/modeler/modify/curves.h"
#include "lvdesk/modeler/modify/morph.h"
#include "lvdesk/modeler/modify/morph_shapes.h"
#include "lvdesk/modeler/modify/split_text.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "tests/modeler/modify_fixture.h"
#include "tests/support/message_boxes.h"

namespace {

constexpr COLORREF kInk = RGB(255, 255, 255);
constexpr GEType kOutlineTypes[] = {GE_ARC,  GE_BEZIER, GE_CIRCLE,  GE_ELLIPSE, GE_LINE,
                                    GE_POLY, GE_RECT,   GE_REGPOLY, GE_SQUARE,  GE_TEXT};

void BlackenPage(TestScene& scene)
{
    scene.Header().background = {};
}

bool IsInk(const Picture& picture, int x, int y)
{
    // The pictures are white on black with greys along the edges, so one channel is enough to tell
    // ink from page.
    return GetGValue(picture.At(x, y)) > 127;
}

// Counts the pixels of `a` that have no like pixel nearby in `b`.
int CountStrays(const Picture& a, const Picture& b)
{
    // An edge may move by two pixels. The loops leave out a border of the same width so that x +
    // dx and y + dy stay inside `b`.
    constexpr int kReach = 2;
    int strays = 0;
    for (int y = kReach; y < a.height - kReach; ++y) {
        for (int x = kReach; x < a.width - kReach; ++x) {
            // Equal pixels need no search. Otherwise a pixel with the same ink state within the 5
            // by 5 square is enough, so a shifted edge passes while the middle of a lost area is
            // counted.
            bool found = a.At(x, y) == b.At(x, y);
            for (int dy = -kReach; dy <= kReach && !found; ++dy)
                for (int dx = -kReach; dx <= kReach && !found; ++dx)
                    found = IsInk(a, x, y) == IsInk(b, x + dx, y + dy);
            strays += !found;
        }
    }
    return strays;
}

void ExpectOnlyEdgesChange(TestScene& scene, const char* step, const std::function<void()>& operation)
{
    const Picture before = RenderPage(scene);
    // On an empty page the comparison would pass without proving anything.
    ASSERT_GT(before.Count(kInk), 500);
    ExpectOneUndoStep(scene, step, operation);
    const Picture after = RenderPage(scene);
    // Both directions are needed. A thin line that appears only in `after` leaves page pixels
    // close by, so the first count misses it and the second finds it. PicturesMatch is stricter
    // and is called only to report the failure.
    if (CountStrays(before, after) + CountStrays(after, before) > 0) {
        EXPECT_TRUE(PicturesMatch(after, before));
    }
}

// In white, and with every kind of transform when `twisted`.
GE* Inked(TestScene& scene, GE* ge, bool twisted)
{
    // A hollow brush stays hollow, so that open shapes are tested without a fill.
    if (ge->attr.brush.lbStyle != BS_HOLLOW)
        Painted(ge, kInk);
    ge->attr.pen.lopnColor = kInk;
    ge->attr.pen.lopnWidth = {60, 60};
    if (twisted) {
        // The whole placement is replaced, so the position has to be carried over or the element
        // would move; fields not named here fall back to their defaults.
        ge->Placement() = {
            .posX = ge->posX, .posY = ge->posY, .pivotX = 90, .scaleX = 1.4F, .shearX = 0.2F, .angle = 0.6F};
        ge->flags |= GEF_FLIPV;
    }
    UpdateGE(scene, ge);
    return ge;
}

// Kerned and spaced texts in every alignment: upright, rotated and twisted.
void AddTexts(TestScene& scene)
{
    for (const TextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER}) {
        for (int row = 0; row < 3; ++row) {
            OwnedGE ge = CreateDefaultGE(scene, GE_TEXT);
            TextData& text = ge->data.text;
            text.fontWidth = text.fontHeight = 32 * GetSceneUnits(scene).unitsPerPoint;
            text.align = align;
            text.kerning = TRUE;
            // The spacing grows with the row: 0, 20 and 40.
            text.charSpacing = row * 20;
            ge->attr.pen.lopnStyle = PS_NULL;
            ge->angle = row == 1 ? -0.5F : 0;
            // The double space and the empty line take up room without drawing anything, so a
            // piece after them that loses its place shows up in the picture.
            const std::string_view lines[] = {"AVA  To", "", "We go"};
            SetTextLines(text, lines, {});
            CenterTextGE(scene, ge.get());
            // The alignment's enum value serves as the column number, which keeps the nine texts
            // apart.
            ge->SetPosition({2600 + 4600 * align, 1800 + 3400 * row});
            Inked(scene, scene.Add(std::move(ge)), row == 2);
        }
    }
    // The operations under test work on the selection.
    SelectAllGE(scene);
}

TEST(ConvertToCurves, ChangesShapesOnlyAlongTheirEdges)
{
    TestScene scene;
    BlackenPage(scene);
    int column = 0;
    for (const GEType type : kOutlineTypes) {
        ++column;
        // Neighbouring columns alternate between two heights, 3000 and 1500 here and 8500 and 6000
        // below, to keep the shapes from running into each other.
        Inked(scene, scene.AddAny(type, {1300 * column, 1500 + column % 2 * 1500}), false);
        Inked(scene, scene.AddAny(type, {1300 * column, 6000 + column % 2 * 2500}), true);
    }
    SelectAllGE(scene);
    ExpectOnlyEdgesChange(scene, "Convert", [&] { ConvertToCurvesGE(scene); });
    // Ten types, each plain and twisted; a text too becomes a single bezier.
    EXPECT_EQ(GetGEStatistics(scene).selectedPerType[GE_BEZIER], 20);
    EXPECT_EQ(scene.Elements().size(), 20U);
}

TEST(ConvertToCurves, ChangesTextsOnlyAlongTheirEdges)
{
    TestScene scene;
    BlackenPage(scene);
    AddTexts(scene);
    ExpectOnlyEdgesChange(scene, "Convert", [&] { ConvertToCurvesGE(scene); });
}

TEST(SplitText, LeavesEveryPieceWhereItStood)
{
    // For the lines "AVA  To", "" and "We go": the empty line yields no piece, there are four
    // words, and the characters include the spaces, 7 + 5 = 12.
    for (const auto& [mode, pieces] :
         {std::pair{SPLIT_LINES, 2U}, {SPLIT_WORDS, 4U}, {SPLIT_CHARACTERS, 12U}}) {
        TestScene scene;
        BlackenPage(scene);
        AddTexts(scene);
        const size_t texts = scene.Elements().size();
        ExpectOnlyEdgesChange(scene, "Split Text", [&] { SplitTextGE(scene, mode); });
        EXPECT_EQ(scene.Elements().size(), texts * pieces);
        EXPECT_EQ(SelectedIn(scene).size(), texts * pieces);
    }
}

TEST(SplitText, OffersOnlyTheModesThatSplitSomething)
{
    TestScene scene;
    // Each text rules out the coarser modes: "a b" has one line, and " ab" has one line and one
    // word, as the leading space does not make a second.
    for (const auto& [text, mode] :
         {std::pair{"a\nb", SPLIT_LINES}, {"a b", SPLIT_WORDS}, {" ab", SPLIT_CHARACTERS}}) {
        scene.Select({scene.AddText({2000, 2000}, text)});
        EXPECT_EQ(GetCoarsestSplitMode(scene), mode) << text;
    }
}

TEST(CombineCurves, FillsTheOverlapWhereJoinLeavesAHole)
{
    for (const CurveMerge merge : {CurveMerge::Combine, CurveMerge::Join}) {
        TestScene scene;
        BlackenPage(scene);
        GE* frame = Painted(scene.AddRect({7194, 5559}, {2000, 6000}), kInk);
        RotateGE(frame, 1.5F);
        // Both share a centre, so they overlap there.
        scene.Select({frame, scene.AddEllipse({7194, 5559})});
        const bool join = merge == CurveMerge::Join;
        ExpectOneUndoStep(scene, join ? "Join" : "Combine", [&] { CombineCurvesGE(scene, merge); });
        EXPECT_EQ(SelectedIn(scene), scene.Elements());
        const Picture picture = RenderPage(scene);
        // The centre pixel lies in both shapes and tells the two merges apart. The pixel at 590
        // lies in the turned frame alone. The one at 450 lies outside both, but would be inside
        // the frame if its rotation were lost.
        EXPECT_EQ(IsInk(picture, 440, 340), !join);
        EXPECT_TRUE(IsInk(picture, 590, 340));
        EXPECT_FALSE(IsInk(picture, 440, 450));
    }
}

TEST(CombineCurves, WithAnOpenOutlineIsUnfilledAndRefusesGroups)
{
    TestScene scene;
    GE* rect = scene.AddRect({2000, 2000});
    // With neither pen nor fill the combined outline would be invisible, so the result must switch
    // the pen back on.
    rect->attr.pen.lopnStyle = PS_NULL;
    scene.Select({rect, scene.AddLine({4000, 4000}, {0, 0}, {500, 500})});
    GE* combined = CombineCurvesGE(scene, CurveMerge::Combine);
    // The rectangle has points 0 to 4 and is closed, the line has 5 and 6 and is open. One open
    // subpath makes the whole result open and therefore hollow.
    EXPECT_EQ(BuildSubpathTable(combined->data.bezier.path, false),
              (SubpathTable{{0, 4, true}, {5, 6, false}}));
    EXPECT_FALSE(combined->data.bezier.closed);
    EXPECT_EQ(combined->attr.brush.lbStyle, UINT{BS_HOLLOW});
    EXPECT_EQ(combined->attr.pen.lopnStyle, UINT{PS_SOLID});
    EXPECT_TRUE(IsNear(combined->Position(), {3000, 3100}));

    // A group in the selection makes the call return null and show a message box.
    scene.Select({combined, scene.Group({scene.AddRect({900, 900}), scene.AddRect({900, 900})})});
    const MessageBoxes boxes;
    EXPECT_FALSE(CombineCurvesGE(scene, CurveMerge::Join));
    EXPECT_EQ(boxes.Shown().at(0).title, " Illegal Operation");
}

TEST(CombineCurves, ClosesOnlyTheSubpathsBeforeTheMovesOfClosedOutlines)
{
    // A polygon's outline ends on its first point without a close bit, and a rectangle's with one.
    TestScene scene;
    const auto polygon = [&] {
        return scene.AddPoly({2000, 2000}, {{0, 0}, {900, 0}, {900, 900}, {0, 900}});
    };
    const auto line = [&] { return scene.AddLine({5000, 5000}, {0, 0}, {600, 300}); };
    const auto rect = [&] { return scene.AddRect({8000, 2000}); };
    // The cases hold functions rather than elements, so that each merge gets fresh ones. The
    // numbers are the points expected to carry PT_CLOSEFIGURE; 4 is the rectangle's last point.
    const std::tuple<std::function<GE*()>, std::function<GE*()>, std::vector<int>> cases[] = {
        {polygon, line, {}},  // the polygon stays as its outline is, though the result is open
        {line, polygon, {}},  // the result is open before the polygon is added
        {rect, polygon, {4}}, // closed, so the rectangle's end closes; the polygon's own end is left
    };
    for (const auto& [first, second, closing] : cases) {
        // A braced list is evaluated from left to right, so `first` is added to the scene before
        // `second`.
        scene.Select({first(), second()});
        const GE* combined = CombineCurvesGE(scene, CurveMerge::Combine);
        ASSERT_TRUE(combined);
        std::vector<int> closed;
        const PolyDrawPath& path = combined->data.bezier.path;
        for (int i = 0; i < path.count; ++i)
            if (path.types[i] & PT_CLOSEFIGURE)
                closed.push_back(i);
        EXPECT_EQ(closed, closing) << path.count;
    }
}

// The anchors of `path` all lie on `outline`, except those of subpaths that have shrunk to a point.
void ExpectAnchorsOn(const PolyDrawPath& path, const PolyDrawPath& outline)
{
    for (const SubpathInfo& subpath : BuildSubpathTable(path, false)) {
        const PolyDrawPath figure = path.Section(subpath.first, subpath.last);
        // A figure this short was shrunk to pair up with an outline that has no partner, and its
        // point need not lie on anything.
        if (PathSegmentLengths(figure).total < 1)
            continue;
        // SegmentEnd goes from anchor to anchor, over the two handles of a cubic, which may lie
        // off the outline. The loop checks the start of each segment, not the last point.
        for (int i = 0; i + 1 < figure.count; i = figure.SegmentEnd(i))
            ASSERT_LT(NearestPointOnPath(figure.points[i], outline).distance, 15);
    }
}

TEST(Morph, MatchesAnyTwoOutlinesWithoutChangingEither)
{
    TestScene scene;
    for (const GEType type : kOutlineTypes)
        scene.AddAny(type, {});
    // Awkward partners: several outlines in one shape, no outline at all, an ellipse without size,
    // a line whose ends coincide and an open polygon.
    scene.AddText({}, "8");
    scene.AddText({}, " ");
    scene.AddEllipse({}, {0, 0});
    scene.AddLine({}, {5, 5}, {5, 5});
    scene.AddPoly({}, {{0, 0}, {300, 0}, {300, 300}}, false);

    // Every ordered pair is tried, including a shape with itself, so each outline is matched in
    // both roles.
    for (GE* first : scene.Elements()) {
        for (GE* last : scene.Elements()) {
            SCOPED_TRACE(std::string{first->name} + " to " + last->name);
            const auto from = GetGEPath(scene, first), to = GetGEPath(scene, last);
            const auto shapes = MatchOutlines(*from, *to, {-500, -500, 500, 500});
            ASSERT_TRUE(shapes);
            // Morphing blends point by point, which needs equal counts and the same kind of point
            // at each index.
            ASSERT_EQ(shapes->from->count, shapes->to->count);
            for (int i = 0; i < shapes->from->count; ++i)
                ASSERT_EQ(PointKind(shapes->from->types[i]), PointKind(shapes->to->types[i]));
            ExpectAnchorsOn(*shapes->from, *from->path);
            ExpectAnchorsOn(*shapes->to, *to->path);
            // Cutting segments must not change the length. The tolerance is two percent and one
            // unit, so 101 for a length of 5000.
            const double length = PathSegmentLengths(*from->path).total;
            EXPECT_NEAR(PathSegmentLengths(*shapes->from).total, length, length / 50 + 1);
        }
    }
}

TEST(Morph, StepsEvenlyInShapePlaceAndColour)
{
    TestScene scene;
    const std::array ends{Painted(scene.AddRect({1000, 1000}, {400, 2000}), RGB(0, 0, 200)),
                          Painted(scene.AddRect({9000, 5000}, {2000, 400}), RGB(200, 0, 0))};
    ends[1]->attr.transparency = 10;
    const SpaceMorphRequest request{
        .kind = SpaceKind::Morph, .count = 3, .color = {true}, .transparency = {true}};
    ExpectOneUndoStep(scene, "Morph", [&] { MorphGE(scene, request, ends, nullptr); });

    // The three steps and both ends.
    EXPECT_EQ(SelectedIn(scene).size(), 5U);
    // The first of three steps is a quarter of the way: the centre goes from (1000, 1000) to
    // (3000, 2000), the width from 400 to 800 and the height from 2000 to 1600. That gives 2600 to
    // 3400 across and 1200 to 2800 down.
    const GE* quarter = scene.Elements().at(1);
    EXPECT_EQ(Offset(GetPointsBounds(quarter->data.bezier.path.Points()), quarter->Position()),
              (RECT{2600, 1200, 3400, 2800}));
    // Red rises from 0 by a quarter of 200, and blue falls from 200 by as much.
    EXPECT_EQ(quarter->attr.brush.lbColor, RGB(50, 0, 150));
    EXPECT_EQ(quarter->attr.transparency, 3);
}

TEST(Morph, GivesTheShapesBetweenAsManyPointsAsTheMatchCalledFor)
{
    // A circle and a square are both cut at the box's top-left and bottom-right corners and then each half at
    // the corner beside it: eight cubics, 25 points. A closed bezier that ends short of its start and needs
    // no turning keeps its 7 points: the gap closes by itself.
    TestScene scene;
    const std::vector<POINT> ending = {{-1000, -1000}, {-333, -1000}, {333, -1000}, {1000, -1000},
                                       {667, -333},    {333, 333},    {0, 1000}};
    const std::tuple<GE*, GE*, int> cases[] = {
        {scene.AddShape(GE_CIRCLE, {3000, 3000}, {2000, 2000}),
         scene.AddShape(GE_SQUARE, {9000, 3000}, {2000, 2000}), 25},
        {scene.AddBezier({3000, 8000}, ending, true), scene.AddBezier({9000, 8000}, ending, true), 7},
    };
    for (const auto& [first, last, count] : cases) {
        SCOPED_TRACE(count);
        for (GE* end : {first, last}) {
            end->attr.pen.lopnStyle = PS_NULL;
            UpdateGE(scene, end);
        }
        // The new element is found as the one that was not in the scene before the morph.
        const std::vector<GE*> before = scene.Elements();
        ASSERT_TRUE(MorphGE(scene, {.kind = SpaceKind::Morph, .count = 1}, std::array{first, last}, nullptr));
        std::vector<GE*> made = scene.Elements();
        std::erase_if(made, [&](GE* ge) { return std::ranges::find(before, ge) != before.end(); });
        ASSERT_EQ(made.size(), 1U);
        const PolyDrawPath& between = made[0]->data.bezier.path;
        ASSERT_EQ(between.count, count);
        if (count != 25)
            continue;
        // Halfway between the circle's points, such as the one on the diagonal at about (-707, -707), and the
        // square's, around the point halfway between the two.
        const POINT at = made[0]->Position();
        // The circle's diagonal point is 707 from the centre on each axis and the square's corner
        // 1000, so halfway is about 853. The centre itself is halfway between 3000 and 9000. The
        // anchors are three points apart, so index 3 is the top, where both shapes reach 1000.
        EXPECT_TRUE(IsNear(between.points[0] + at, {6000 - 853, 3000 - 853}, 10));
        EXPECT_TRUE(IsNear(between.points[3] + at, {6000, 3000 - 1000}, 10));
        EXPECT_TRUE(IsNear(between.points[6] + at, {6000 + 853, 3000 - 853}, 10));
        EXPECT_TRUE(IsNear(between.points[12] + at, {6000 + 853, 3000 + 853}, 10));
        // The square's straight sides must have become cubics too, since the circle's segments are
        // curves.
        for (int i = 1; i < count; ++i)
            EXPECT_EQ(PointKind(between.types[i]), PT_BEZIERTO) << i;
    }
}

TEST(Morph, FromAClosedShapeToAnOpenOneStaysClosed)
{
    TestScene scene;
    // The letters have other numbers of outlines than their partners, such as three in "B" against
    // one in "S". The last row leads from a closed ellipse to a bezier whose ends lie apart.
    const std::tuple<GE*, GE*, COLORREF> rows[] = {
        {scene.AddShape(GE_CIRCLE, {1200, 1500}, {1800, 1800}), scene.AddRect({13000, 1500}, {1800, 1800}),
         0x00FF00},
        {scene.AddText({1200, 4200}, "B", 110), scene.AddText({13000, 4200}, "S", 110), 0x00FFFF},
        {scene.AddAny(GE_REGPOLY, {1200, 7000}), scene.AddText({13000, 7000}, "Oi", 90), 0xFFFF00},
        {scene.AddEllipse({1200, 9600}, {1800, 1000}),
         scene.AddBezier({13000, 9600}, {{0, -700}, {1200, -700}, {1200, 700}, {0, 700}}), 0xFFFFFF}};
    for (const auto& [first, last, color] : rows)
        MorphGE(scene, {.kind = SpaceKind::Morph, .color = {true}},
                std::array{Painted(first, RGB(255, 0, 0)), Painted(last, color)}, nullptr);
    SavePicture(RenderPage(scene), ArtifactFile("modify/morph.png"));

    const PolyDrawPath& between = SelectedIn(scene).at(3)->data.bezier.path;
    // Closed means two things here: the last point carries the close bit, and it lies exactly on
    // the first point.
    EXPECT_EQ(between.Types().back(), PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_EQ(between.Points().back(), between.Points().front());
}

} // namespace
