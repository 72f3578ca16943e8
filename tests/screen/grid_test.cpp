#include "lvdesk/base/status.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/scene_view.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

namespace {

constexpr COLORREF kDotOnWhite = 0x555555;

Picture Repainted(const TestScene& scene)
{
    PaintPageSurround(scene);
    RedrawSceneRect(scene, GetVisibleRect(scene));
    return CaptureClientArea(scene.Window());
}

TEST(Grid, SnapsToTheNearestLineAndTiesGoDown)
{
    TestScene scene;
    SetGridSpacing(scene.Header(), {100, 30});
    SetGridOrigin(scene.Header(), {0, 5000});
    EXPECT_EQ(SnapToGrid(scene.Header(), {149, 7}), (POINT{149, 7}));

    SetSnapToGrid(scene.Header(), true);
    for (auto [from, to] : {std::pair{149, 100}, {150, 100}, {151, 200}, {200, 200}, {-49, 0}, {-50, -100}})
        EXPECT_EQ(SnapToGrid(scene.Header(), {from, 7}), (POINT{to, 20})) << "from " << from;
}

TEST(Grid, ShowsTheDotsStrictlyInsideTheViewAndASecondDrawingErasesThem)
{
    TestScene scene;
    scene.Show();
    const Picture bare = Repainted(scene);
    SetShowGrid(scene.Header(), true);
    SetGridSpacing(scene.Header(), {1308, 1308});
    DrawGrid(scene);

    const Picture dotted = CaptureClientArea(scene.Window());
    EXPECT_EQ(dotted.Count(kDotOnWhite) - bare.Count(kDotOnWhite), 10 * 8);
    const POINT dot = ToDevice(scene, POINT{3 * 1308, 2 * 1308});
    EXPECT_EQ(dotted.At(dot.x, dot.y), kDotOnWhite);
    DrawGrid(scene);
    EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), bare));
}

TEST(Grid, LinesThatShareAPixelDoNotCancelEachOther)
{
    TestScene scene;
    scene.Show();
    SetShowGrid(scene.Header(), true);
    SetGridSpacing(scene.Header(), {1, 1});
    EXPECT_EQ(Repainted(scene).At(400, 300), kDotOnWhite);
}

// Along the left ruler, where no label stands over a tick.
TEST(Rulers, TicksLieOverTheirInchesAndStartAtTheDepthOfTheirLevel)
{
    TestScene scene;
    scene.Show();
    const Picture picture = Repainted(scene);
    const int inner = ComputeViewportRect(scene)->left - 2;
    const int outer = inner + 1 - kRulerBand;
    const auto tickLength = [&](double inches) {
        const int y = ToDevice(scene, POINT{0, static_cast<LONG>(inches * 1308)}).y;
        int start = inner + 1;
        while (start - 1 > outer && picture.At(start - 1, y) == GetSysColor(COLOR_BTNTEXT))
            --start;
        return inner + 1 - start;
    };
    // An inch is 68 pixels here, so eighths are too close. Quarters start a quarter of the depth in and
    // halves half of it, which the quarter-inch tick beneath overreaches; inches start one pixel in.
    EXPECT_EQ(tickLength(5.125), 0);
    EXPECT_EQ(tickLength(5.25), kRulerBand - kRulerBand / 4);
    EXPECT_EQ(tickLength(5.5), kRulerBand - kRulerBand / 4);
    EXPECT_EQ(tickLength(5), kRulerBand - 1);
}

TEST(Rulers, MarkersFollowTheCursorAndLeaveNothingBehind)
{
    TestScene scene;
    scene.Show();
    Repainted(scene);
    TrackCursorPosition(scene, {1308, 3270});
    EXPECT_EQ(GetStatusText(PANE_POSITION), "1.00, 2.50 Inches");
    const Picture marked = CaptureClientArea(scene.Window());

    TrackCursorPosition(scene, {20000, 5000});
    EXPECT_EQ(GetStatusText(PANE_POSITION), " ");
    EXPECT_NE(CaptureClientArea(scene.Window()).pixels, marked.pixels);
    // Only one of the two markers is painted over.
    SelectClipRgn(scene, OwnedRegion{CreateRectRgn(0, 0, 300, 600)}.Get());
    DrawRulers(scene);
    SelectClipRgn(scene, nullptr);
    TrackCursorPosition(scene, {1308, 3270});
    SuspendRulerMarkers(scene);
    TrackCursorPosition(scene, {7000, 7000});
    EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), marked));
}

} // namespace
