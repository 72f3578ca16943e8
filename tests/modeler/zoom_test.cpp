/*
 * Zooms and scrolls a page through the tool's mouse events and the view commands, checking the
 * visible rectangle, which must stay on the page, along with the tool mode, the status text and
 * the cursor.
 */
#include "lvdesk/base/status.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/screen/tool_cursor.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT kPage{0, 0, 14387, 11117};

void ZoomInAt(HDC dc, POINT at)
{
    for (const UINT message : {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN})
        ZoomInMachine(dc, {message, at});
}

TEST(Zoom, TheBoxStaysInsideTheViewAndOutAndPreviousWalkBack)
{
    TestScene scene;
    ZoomInAt(scene, {100, 11000});
    // A half is 7194 by 5558. Centred on the click it would pass the left and bottom edges, so it
    // is pushed back: 11117 - 5558 = 5559.
    const RECT half{0, 5559, 7194, 11117};
    EXPECT_EQ(GetVisibleRect(scene), half);
    EXPECT_EQ(GetStatusText(PANE_ZOOM), "View: 200%");
    ZoomInAt(scene, {0, 11000});
    const RECT third{0, 7411, 4796, 11117};
    EXPECT_EQ(GetVisibleRect(scene), third);
    ZoomInMachine(scene, {WM_CANCELMODE});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);

    ZoomOut(scene);
    EXPECT_EQ(GetVisibleRect(scene), half);
    PreviousZoom(scene);
    EXPECT_EQ(GetVisibleRect(scene), third);
    ZoomOut(scene);
    ZoomOut(scene);
    // The page is already whole, so this changes nothing and must not replace the view
    // PreviousZoom returns to.
    ZoomOut(scene);
    EXPECT_EQ(GetVisibleRect(scene), kPage);
    PreviousZoom(scene);
    EXPECT_EQ(GetZoomFactor(scene), 2);
}

TEST(Zoom, TheToolEndsAtTheHighestFactorWithTheCursorBack)
{
    TestScene scene;
    // Seven steps reach 8; the other two must change nothing.
    for (int step = 0; step < 9; ++step)
        ZoomInAt(scene, {7000, 5000});
    EXPECT_EQ(GetZoomFactor(scene), 8);
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    EXPECT_EQ(GetWindowCursor(scene), LoadCursorA(nullptr, IDC_ARROW));
}

TEST(Zoom, ScrollingStopsExactlyAtThePageEdge)
{
    TestScene scene;
    ZoomInAt(scene, {0, 0});
    const struct {
        int request, thumb, left;
    } steps[] = {{SB_LINEUP, 0, 0},         {SB_LINEDOWN, 0, 719}, {SB_PAGEDOWN, 0, 7193},
                 {SB_THUMBTRACK, 50, 7193}, {SB_LINEUP, 0, 6474},  {SB_THUMBPOSITION, 500, 500},
                 {SB_PAGEUP, 0, 0}};
    for (const auto& [request, thumb, left] : steps) {
        ScrollView(scene, SB_HORZ, request, thumb);
        EXPECT_EQ(GetVisibleRect(scene), (RECT{left, 0, left + 7194, 5558})) << "request " << request;
    }
}

} // namespace
