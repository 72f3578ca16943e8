/*
 * Tests the drawing layer in two ways: by the points it hands to GDI, and by the pixels it leaves
 * on a canvas. GdiCalls puts recorders in place of three GDI calls that would draw, so tests that
 * use it look at points and need a canvas of just one pixel. Path gathers points with their types
 * and passes them to the stroke or fill call.
 */
#include "tests/gdx32/fixtures.h"
#include "tests/support/faults.h"

#include <numeric>

namespace {

using Drawing = GraphicsTest;
using Points = std::vector<POINT>;

// The points that the layer hands to GDI, call by call.
class GdiCalls {
public:
    // The list is static, because the recording functions are given no object. Clearing it makes
    // call numbers start at 0 for each recorder; two alive at once would mix their calls.
    GdiCalls() { calls_.clear(); }
    const Points& operator[](size_t call) const { return calls_.at(call); }
    size_t Count() const { return calls_.size(); }

private:
    static BOOL WINAPI Record(HDC, const POINT* points, int count)
    {
        calls_.emplace_back(points, points + count);
        return TRUE;
    }

    static BOOL WINAPI RecordFigures(HDC dc, const POINT* points, const int* sizes, int figures)
    {
        // One call with several figures becomes one entry: sizes {4, 4, 4} give 12 points in a
        // row.
        return Record(dc, points, std::accumulate(sizes, sizes + figures, 0));
    }

    static inline std::vector<Points> calls_;
    ImportPatch polyline_{"Polyline", Record};
    ImportPatch polygon_{"Polygon", Record};
    ImportPatch polyPolygon_{"PolyPolygon", RecordFigures};
};

struct Path {
    Points points;
    std::vector<BYTE> types;

    void Add(BYTE type, const Points& added)
    {
        points.insert(points.end(), added.begin(), added.end());
        // Gives `type` to the new points alone, which must have been inserted before this.
        types.resize(points.size(), type);
    }

    void AddSquare(LONG x, LONG y, LONG side, BYTE move = PT_MOVETO)
    {
        Add(move, {{x, y}});
        Add(PT_LINETO, {{x + side, y}, {x + side, y + side}, {x, y + side}});
        types.back() |= PT_CLOSEFIGURE;
    }

    bool Stroke(HDC dc) const { return ZelPolydraw(dc, points.data(), types.data(), points.size()); }

    bool Fill(HDC dc, int fillMode = ALTERNATE) const
    {
        const int fillType = fillMode == WINDING ? ZEL_FILL_WINDING : ZEL_FILL_ALTERNATE;
        // Without a pen, the red pixels are just the filled area: a square of side 20 gives 400.
        return ZelFillPolyBezier(dc, points.data(), types.data(), points.size(), fillMode, fillType, {},
                                 {BS_SOLID, kRed}, {PS_NULL});
    }
};

Path Arch()
{
    Path path;
    path.Add(PT_MOVETO, {{0, 0}});
    path.Add(PT_BEZIERTO, {{0, 1001}, {1001, 1001}, {1001, 0}});
    return path;
}

TEST_F(Drawing, PointsGainAHalfAndAreTruncatedTowardZero)
{
    const Canvas canvas{1, 1};
    SetTransform(canvas, {0.25f, 0, 0, 0.25f, 0, 0});
    const GdiCalls gdi;
    // 9 / 4 + 0.5 = 2.75 gives 2, and -11 / 4 + 0.5 = -2.25 gives -2, where rounding down would
    // give -3. A count of 2 leaves the last point for the second call.
    const POINT points[] = {{9, 10}, {-11, -14}, {INT_MAX, 0}};
    ZelPolyline(canvas, points, 2);
    EXPECT_EQ(gdi[0], (Points{{2, 3}, {-2, -3}}));

    SetTransform(canvas, {1e30f, 0, 0, 1, 0, 0});
    ZelPolyline(canvas, points + 1, 2);
    EXPECT_EQ(gdi[1], (Points{{INT_MIN, -13}, {INT_MAX, 0}})) << "far points must not wrap around";
}

TEST_F(Drawing, ARectangleIsRotatedShearedAndMirroredWithItsContext)
{
    const struct {
        XFORM transform;
        RECT bounds;
        POINT inside;
        POINT outside;
    } cases[] = {
        {{1, 0, 0, 1, 50, 50}, {50, 50, 71, 71}, {69, 69}, {49, 49}},
        {Rotation(45, 50, 50), {36, 50, 65, 79}, {50, 64}, {38, 52}},
        {{1, 0, 1, 1, 50, 50}, {50, 50, 91, 71}, {85, 68}, {52, 68}},
        {{-1, 0, 0, 1, 50, 50}, {30, 50, 51, 71}, {31, 69}, {52, 60}},
    };
    // The edge at 20 is drawn too, so the shifted square reaches 70 and its bounds end at 71.
    // Sheared, x becomes x + y + 50, at most 90. The outside points of the rotated and sheared
    // cases lie within the bounds, which tells the shape from its bounding box.
    for (const auto& c : cases) {
        const Canvas canvas{100, 100};
        const Selected brush{canvas, GetStockObject(BLACK_BRUSH)};
        SetTransform(canvas, c.transform);
        EXPECT_TRUE(ZelRectangle(canvas, 0, 0, 20, 20));
        EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kWhite), c.bounds);
        EXPECT_EQ(canvas.At(c.inside.x, c.inside.y), kBlack);
        EXPECT_EQ(canvas.At(c.outside.x, c.outside.y), kWhite);
    }
}

TEST_F(Drawing, AnUnregisteredContextGetsOnlyTheSimpleShapesAndTheCallsSaySo)
{
    const Canvas canvas{40, 40};
    ZelRemoveHandle(nullptr, canvas);
    EXPECT_FALSE(ZelEllipse(canvas, 0, 0, 30, 30));
    EXPECT_FALSE(Arch().Stroke(canvas));
    EXPECT_FALSE(Arch().Fill(canvas));
    EXPECT_EQ(canvas.Snapshot().Count(kWhite), 40 * 40);

    // These three draw, though they answer FALSE. The line stops before its end point, so the
    // bounds end at 30 on the right; its row 20 makes them end at 21 below.
    EXPECT_FALSE(ZelRectangle(canvas, 5, 5, 15, 15));
    EXPECT_FALSE(ZelMoveToEx(canvas, 5, 20, nullptr));
    EXPECT_FALSE(ZelLineTo(canvas, 30, 20));
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kWhite), (RECT{5, 5, 30, 21}));
    EXPECT_EQ(ZelGetPixel(canvas, 6, 20), kBlack);
}

TEST_F(Drawing, EllipsesAndPiesCoverTheirAreas)
{
    const Canvas canvas{420, 220};
    const Selected brush{canvas, GetStockObject(BLACK_BRUSH)};
    const Selected pen{canvas, GetStockObject(NULL_PEN)};
    SetTransform(canvas, {1, 0, 0, 1, 210, 110});
    const double area = kPi * 200 * 100;

    ZelPie(canvas, -200, -100, 200, 100, 200, 0, 0, 100);
    EXPECT_NEAR(canvas.Snapshot().Count(kBlack), area / 4, area / 200);
    EXPECT_EQ(canvas.Snapshot().BoundsOfAllBut(kWhite), (RECT{210, 110, 410, 210})) << "from +x toward +y";
    ZelEllipse(canvas, -200, -100, 200, 100);
    EXPECT_NEAR(canvas.Snapshot().Count(kBlack), area, area / 200);
}

TEST_F(Drawing, ArcsStepAHundredthOfARadianAndOnlyAPartialPieVisitsTheCenter)
{
    const Canvas canvas{1, 1};
    const GdiCalls gdi;
    const POINT center{50, 25};
    ZelEllipse(canvas, 0, 0, 100, 50);
    // Equal start and end points ask for the whole ellipse. A turn is 6.283 radians: the angles 0
    // to 6.28 give 629 points, and one more closes the curve.
    ZelPie(canvas, 0, 0, 100, 50, 50, 0, 50, 0);
    for (const Points& whole : {gdi[0], gdi[1]}) {
        EXPECT_EQ(whole.size(), 630u);
        EXPECT_EQ(whole.front(), whole.back());
        EXPECT_EQ(std::ranges::count(whole, center), 0);
    }

    // From +y round to +x is 4.712 radians: 0 to 4.71 gives 472 points, and the center is added at
    // both ends.
    ZelPie(canvas, 0, 0, 100, 50, 50, 50, 100, 25);
    EXPECT_EQ(gdi[2].size(), 472u + 2) << "three quarters, across the angle 0";
    EXPECT_EQ(gdi[2].front(), center);
    EXPECT_EQ(gdi[2].back(), center);

    ZelArc(canvas, 0, 0, 100, 50, 500, 30, -500, 10);
    EXPECT_EQ(gdi[3].front(), (POINT{100, 25})) << "a point beyond the ellipse stands for its end";
    EXPECT_EQ(gdi[3].back(), (POINT{0, 25}));
}

TEST_F(Drawing, ABezierIsFlattenedAsFinelyAsTheQualityAsks)
{
    const Canvas canvas{1, 1};
    const auto flattened = [&] {
        const GdiCalls gdi;
        Arch().Stroke(canvas);
        // Leaves out the move-to point, which the curve repeats as its own start. Five steps then
        // give six points; t = 0.4 yields 352.35 and 720.72, truncated to 352 and 720.
        return Points(gdi[0].begin() + 1, gdi[0].end());
    };
    // x = 1001 (3t^2 - 2t^3), y = 3003 t (1 - t)
    EXPECT_EQ(flattened(), (Points{{0, 0}, {104, 480}, {352, 720}, {648, 720}, {896, 480}, {1001, 0}}));

    for (const auto& [level, answer, steps] :
         {std::tuple{1, 0, 20u}, {2, 1, 15u}, {7, 7, 25u}, {3, 2, 10u}}) {
        EXPECT_EQ(ZelSetPreviewMode(level), answer);
        EXPECT_EQ(flattened().size(), steps + 1);
    }
    ZelSetModeState(ZEL_MODE_FINAL);
    ZelSetModeState(ZEL_MODE_INTERACTIVE);
    // Level 3 left 10 steps, yet 25 are in force after both mode changes: returning to interactive
    // mode does not bring the 10 back.
    EXPECT_EQ(flattened().size(), 26u);
}

TEST_F(Drawing, AStrokedPathHasThePixelsOfItsSingleLines)
{
    Path path;
    path.Add(PT_MOVETO | PT_GLYPHSTART, {{2, 2}});
    for (LONG i = 1; i < 150; ++i)
        path.Add(PT_LINETO, {{2 + 2 * i, 2 + i * 37 % 50}});
    const size_t zigzag = path.points.size();
    path.AddSquare(10, 60, 20);

    const Canvas actual{310, 90}, expected{310, 90};
    // R2_NOT inverts, so a pixel drawn twice turns white again and a joint drawn by both its lines
    // would show. LineTo leaves out its end point, hence a joint is inverted once.
    SetROP2(actual, R2_NOT);
    SetROP2(expected, R2_NOT);
    EXPECT_TRUE(path.Stroke(actual));
    MoveToEx(expected, 2, 2, nullptr);
    for (size_t i = 1; i < zigzag; ++i)
        LineTo(expected, path.points[i].x, path.points[i].y);
    const POINT sides[] = {{10, 60}, {30, 60}, {30, 80}, {10, 80}};
    Polyline(expected, sides, 4);
    // The closing side runs from the first corner to the last. So (10, 60) is inverted twice and
    // ends white, while (10, 80), where both calls end, is not touched.
    MoveToEx(expected, 10, 60, nullptr);
    LineTo(expected, 10, 80);
    EXPECT_TRUE(PicturesMatch(actual.Snapshot(), expected.Snapshot()));
}

TEST_F(Drawing, TheFillRuleDecidesWhetherAnOverlapIsFilled)
{
    Path path;
    path.AddSquare(0, 0, 20);
    path.AddSquare(10, 10, 20);
    path.Add(PT_MOVETO, {{35, 35}});
    // Two squares of 400 share 100 pixels: winding fills 700, and alternate leaves the shared part
    // out and fills 600. The lone last point adds nothing. The fill mode stays set afterwards,
    // while the brush is put back.
    for (const auto& [fillMode, area] : {std::pair{WINDING, 700}, {ALTERNATE, 600}}) {
        const Canvas canvas{40, 40};
        const HGDIOBJ brush = GetCurrentObject(canvas, OBJ_BRUSH);
        EXPECT_TRUE(path.Fill(canvas, fillMode));
        EXPECT_EQ(canvas.Snapshot().Count(kRed), area);
        EXPECT_EQ(GetPolyFillMode(canvas), fillMode);
        EXPECT_EQ(GetCurrentObject(canvas, OBJ_BRUSH), brush);
    }
}

TEST_F(Drawing, LongTextIsFilledInBatchesOfWholeGlyphs)
{
    Path text;
    for (int glyph = 0; glyph < 1000; ++glyph) {
        // A glyph is three squares, 12 points, and its first square alone carries PT_GLYPHSTART.
        // The cut after 682 glyphs, 8184 points, must fall between glyphs: a hole that reached GDI
        // without its outline would be painted instead of left open.
        text.AddSquare(glyph * 10, 0, 8, PT_MOVETO | PT_GLYPHSTART);
        text.AddSquare(glyph * 10 + 1, 1, 2);
        text.AddSquare(glyph * 10 + 5, 5, 2);
    }
    const Canvas canvas{1, 1};
    const GdiCalls gdi;
    EXPECT_TRUE(text.Fill(canvas));
    ASSERT_EQ(gdi.Count(), 2u);
    EXPECT_EQ(gdi[0].size(), 682u * 12);
    EXPECT_EQ(gdi[1].size(), 318u * 12);
}

TEST_F(Drawing, AShapeWithThousandsOfHolesKeepsThemAll)
{
    // 2501 figures make 10,004 points, more than a batch of the text above, and no PT_GLYPHSTART
    // marks a place to cut.
    Path sieve;
    sieve.AddSquare(0, 0, 200);
    for (int hole = 0; hole < 2500; ++hole)
        sieve.AddSquare(hole % 50 * 4 + 1, hole / 50 * 4 + 1, 2);
    const Canvas canvas{200, 200};
    {
        // A failed fill must leave nothing allocated. The block ends before the second fill, which
        // runs without the fault and succeeds.
        const LeakCheck leaks;
        const FailingAllocation fault{2};
        EXPECT_FALSE(sieve.Fill(canvas));
    }
    EXPECT_TRUE(sieve.Fill(canvas));
    EXPECT_EQ(canvas.Snapshot().Count(kRed), 200 * 200 - 2500 * 4);
}

TEST_F(Drawing, ALongFigureIsFilledWithFewerStepsAndAnEndlessOneIsRefused)
{
    const Canvas canvas{1, 1};
    const GdiCalls gdi;
    ZelSetModeState(ZEL_MODE_FINAL);
    Path path;
    path.Add(PT_MOVETO, {{0, 0}});
    // The points are all {0, 0}, as only their number matters. At 25 steps, 300 curves would need
    // 7801 points; 9 steps bring that down to 3001.
    path.Add(PT_BEZIERTO, Points(3 * 300));
    EXPECT_TRUE(path.Fill(canvas));
    EXPECT_EQ(gdi[0].size(), 1 + 300u * (9 + 1));

    path.Add(PT_BEZIERTO, Points(3 * 383));
    // 683 curves are refused without a GDI call, so the arch below is call 1.
    EXPECT_FALSE(path.Fill(canvas));
    EXPECT_TRUE(Arch().Fill(canvas));
    EXPECT_EQ(gdi[1].size(), 1 + 26u) << "other paths keep their steps";
}

} // namespace
