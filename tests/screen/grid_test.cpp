#include "common/text.h"
#include "lvdesk/base/status.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/scene_view.h"
#include "tests/support/import_patch.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

#include <string>
#include <vector>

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

// A text that the rulers wrote, in device pixels, with the size of its cell.
struct Label {
    POINT at;
    std::string text;
    int width;
    int height;
};

std::vector<Label>* gLabels = nullptr;

BOOL WINAPI RecordLabel(HDC dc, int x, int y, UINT options, const RECT* clip, LPCSTR text, UINT count,
                        const INT* dx)
{
    SIZE cell{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(count), &cell);
    gLabels->push_back({{x, y}, {text, count}, cell.cx, cell.cy});
    return ORIGINAL("gdi32", ExtTextOutA)(dc, x, y, options, clip, text, count, dx);
}

enum class Side { Top, Left };

// The labels of the top ruler from left to right, or of the left one from top to bottom.
std::vector<Label> RulerLabels(const TestScene& scene, Side side = Side::Top)
{
    std::vector<Label> labels;
    gLabels = &labels;
    const ImportPatch recorder{"ExtTextOutA", &RecordLabel};
    Repainted(scene);
    gLabels = nullptr;
    // Inches stand one pixel below the top ruler's outer edge, and two pixels beside the left one's.
    const RECT viewport = *ComputeViewportRect(scene);
    const int top = viewport.top - 1 - kRulerBand + 1;
    const int left = viewport.left - 1 - kRulerBand + 2;
    std::erase_if(labels, [&](const Label& label) {
        return side == Side::Top ? label.at.y != top : label.at.x != left || label.at.y < viewport.top;
    });
    return labels;
}

TEST(Rulers, LabelEveryStepOfTheSecondLevelFromThePageEdge)
{
    // An inch is 68 pixels at 100 %, so the levels drawn are quarters and halves, and the labels go by
    // halves; at 200 % eighths and quarters, and they go by quarters.
    for (const auto& [zoom, step] : {std::pair{1, 0.5}, {2, 0.25}}) {
        TestScene scene;
        scene.Show();
        if (zoom == 2) {
            scene.View().zoom = 2;
            scene.View().visibleRect = {0, 0, 7194, 5559};
            SetViewMapping(scene);
        }
        const std::vector<Label> labels = RulerLabels(scene);
        const int count = static_cast<int>(GetVisibleRect(scene).right / 1308.0 / step) + 1;
        ASSERT_EQ(labels.size(), static_cast<size_t>(count)) << zoom;
        for (int k = 0; k < count; ++k) {
            const LONG x = ToDevice(scene, POINT{static_cast<LONG>(k * step * 1308), 0}).x + 2;
            EXPECT_EQ(labels[k].text, Format("%.2f", k * step)) << zoom;
            EXPECT_NEAR(labels[k].at.x, x, 1) << labels[k].text;
        }
    }
}

TEST(Rulers, LeaveOutALabelWhoseCellWouldCoverTheOneBefore)
{
    // At about 89 pixels an inch the labels go by quarters, 22 pixels apart: wide enough up to 9.75, and
    // from 10.00 on each would cover the end of the one before.
    TestScene scene{{1000, 800}};
    scene.Show();
    const std::vector<Label> labels = RulerLabels(scene);
    ASSERT_GE(labels.size(), 40U);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(labels[k].text, Format("%.2f", k * 0.25));

    int left = 0;
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].at.x, labels[i - 1].at.x + labels[i - 1].width) << labels[i].text;
        // Each label left out would have covered the one before it.
        const double previous = std::stod(labels[i - 1].text);
        for (double value = previous + 0.25; value < std::stod(labels[i].text) - 0.1; value += 0.25) {
            const LONG x = ToDevice(scene, POINT{static_cast<LONG>(value * 1308), 0}).x + 2;
            EXPECT_LT(x, labels[i - 1].at.x + labels[i - 1].width) << value;
            ++left;
        }
    }
    EXPECT_GT(left, 0) << "10.25 and the like cannot stand";
}

TEST(Rulers, TheLeftRulerMeasuresItsLabelsAlongItsOwnLength)
{
    // Where the top ruler leaves labels out, the left one has room for all of them: a label runs across it,
    // and takes only its height of the 22 pixels between quarters.
    TestScene scene{{1000, 800}};
    scene.Show();
    ASSERT_LT(RulerLabels(scene).size(),
              static_cast<size_t>(GetVisibleRect(scene).right / 1308.0 / 0.25) + 1);
    const std::vector<Label> labels = RulerLabels(scene, Side::Left);
    const int count = static_cast<int>(GetVisibleRect(scene).bottom / 1308.0 / 0.25) + 1;
    ASSERT_EQ(labels.size(), static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const LONG y = ToDevice(scene, POINT{0, static_cast<LONG>(k * 0.25 * 1308)}).y + 2;
        EXPECT_EQ(labels[k].text, Format("%.2f", k * 0.25));
        EXPECT_NEAR(labels[k].at.y, y, 1) << labels[k].text;
        if (k > 0) {
            EXPECT_GE(labels[k].at.y, labels[k - 1].at.y + labels[k - 1].height) << labels[k].text;
        }
    }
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
