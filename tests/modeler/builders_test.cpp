/*
 * Plays mouse and key gestures into the element builders and checks the elements, undo steps,
 * status texts, pixels and cursor state that come of them. Gestures holds one script per element
 * type; Build plays a script to its end, while the test of giving up breaks it off after each
 * possible count of gestures. The tests across types share these scripts, so a script must not
 * finish its element before its last gesture. The later tests take one builder at a time and spell
 * out the exact points, styles and node data.
 */
#include "lvdesk/base/status.h"
#include "lvdesk/modeler/build/drag_geometry.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/xor_drawing.h"
#include "tests/modeler/build_mouse.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

using Points = std::vector<POINT>;

// GE_IMAGE is left out because its builder needs a picture file, as the image test below shows.
constexpr GEType kTypesWithoutFiles[] = {GE_ARC,  GE_BEZIER, GE_CIRCLE,  GE_ELLIPSE, GE_LINE,
                                         GE_POLY, GE_RECT,   GE_REGPOLY, GE_SQUARE,  GE_TEXT};

// Path points are stored relative to the element's position, so adding it gives page coordinates.
// Any type but GE_POLY is read as a bezier; call it for those two types alone.
Points PagePoints(const GE* ge)
{
    Points points;
    for (const POINT point : ge->type == GE_POLY ? ge->data.poly.Points() : ge->data.bezier.path.Points())
        points.push_back(point + ge->Position());
    return points;
}

std::vector<BYTE> TypesOf(const GE* bezier)
{
    return {bezier->data.bezier.path.Types().begin(), bezier->data.bezier.path.Types().end()};
}

// The gestures that build one element of the type; only the last one finishes it.
std::vector<std::function<void(BuildMouse&)>> Gestures(GEType type, POINT at = {3000, 3000})
{
    // The closures copy what they capture, since they run after this function has returned.
    // Offsets are relative to `at`: with the default, move({900, 600}) goes to (3900, 3600).
    const auto press = [=](POINT by) { return [=](BuildMouse& mouse) { mouse.PressAt(at + by); }; };
    const auto move = [=](POINT by) { return [=](BuildMouse& mouse) { mouse.MoveTo(at + by); }; };
    const auto send = [](UINT message) { return [=](BuildMouse& mouse) { mouse.Send(message); }; };
    const auto keys = [](const char* text) { return [=](BuildMouse& mouse) { mouse.Type(text); }; };
    const auto release = send(WM_LBUTTONUP);
    switch (type) {
    // The first drag sets the ellipse; the second press sets the start of the arc and its release
    // the end.
    case GE_ARC:
        return {press({}),      move({900, 600}), release, press({900, 0}),
                move({0, 500}), move({-300, 90}), release};
    // The moves take the default 250 milliseconds, slow enough for the bezier builder to make
    // curves of the drags. The last press falls on the first point and so closes the figure.
    case GE_BEZIER:
    case GE_POLY:
        return {press({}),      move({400, -400}),  release, press({1500, 0}), move({1900, 400}),
                release,        press({700, 1200}), release, move({}),         send(WM_TIMER),
                send(WM_TIMER), press({})};
    case GE_TEXT:
        return {press({}), release, keys("Wj f"), keys("\r\rmore"), send(WM_TIMER), keys("\b\b"), press({})};
    // The drag swings from the right of the press to its left, so the feedback has to follow a
    // change of sign in the width.
    default: return {press({}), move({500, 300}), move({-900, 700}), release};
    }
}

// Whether that many of the gestures of the type have typed a character.
bool IsTextTyped(GEType type, size_t count)
{
    constexpr size_t kFirstKeys = 2; // after the press and the release
    return type == GE_TEXT && count > kFirstKeys;
}

// Some builders stay active after an element, ready for the next one; the mouse's destructor then
// ends the tool, so it is idle when this returns.
void Build(HDC dc, GEType type, POINT at)
{
    BuildMouse mouse{dc, type};
    for (const auto& gesture : Gestures(type, at))
        gesture(mouse);
}

TEST(DragGeometry, EachTypeAndModeGivesItsBox)
{
    // From the centre a drag counts double: {30, -10} shows {60, -20}. From corners the centre is
    // half the drag. A square takes the longer side, 30 of {30, 10}. For a circle, {3, 4} is a
    // radius of 5 and so a size of 10, while {-60, 80} as a diameter is 100 long. The signs of
    // `shown` keep the direction of the drag.
    const struct {
        GEType type;
        BuildDrawMode mode;
        POINT drag;
        POINT center; // from the press
        SIZE shown;
    } cases[] = {
        {GE_RECT, BUILD_CORNERS, {-30, 10}, {-15, 5}, {-30, 10}},
        {GE_ELLIPSE, BUILD_CENTER, {30, -10}, {0, 0}, {60, -20}},
        {GE_SQUARE, BUILD_CORNERS, {30, 10}, {15, 15}, {30, 30}},
        {GE_REGPOLY, BUILD_CENTER, {0, -40}, {0, 0}, {80, -80}},
        {GE_CIRCLE, BUILD_CENTER, {3, 4}, {0, 0}, {10, 10}},
        {GE_CIRCLE, BUILD_DIAMETER, {-60, 80}, {-30, 40}, {100, 100}},
        {GE_CIRCLE, BUILD_CORNERS, {-10, 30}, {-15, 15}, {-30, 30}},
        {GE_ARC, BUILD_NO_MODE, {-30, 10}, {0, 0}, {-60, 20}},
        {GE_IMAGE, BUILD_NO_MODE, {50, 10}, {25, 12}, {50, 25}},
        {GE_IMAGE, BUILD_NO_MODE, {-10, 40}, {-40, 20}, {-80, 40}},
    };
    const POINT press{1000, 2000};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        GE ge;
        ge.type = c.type;
        // The crop includes its last column and row, so it is 200 by 100, and an image keeps that
        // two to one: a drag of {50, 10} gives 50 by 25, one of {-10, 40} gives -80 by 40.
        ge.attr.imageCrop = {10, 10, 209, 109};
        EXPECT_EQ(ApplyDrag(&ge, press, press + c.drag, c.mode, 1), c.shown);
        EXPECT_EQ(ge.Position(), press + c.center);
        // The element's own box keeps the size without its sign.
        EXPECT_EQ((SIZE{ge.data.box.width, ge.data.box.height}), (SIZE{abs(c.shown.cx), abs(c.shown.cy)}));
    }
}

TEST(DragGeometry, ArcEndsLieOnTheEllipseOnTheCursorsSide)
{
    // The box of 400 by 200 has half axes of 200 and 100. {-400, 150} meets the ellipse at (-160,
    // 60), on the same ray from the centre, as 0.8 squared and 0.6 squared add up to 1. A cursor
    // on the centre has no direction and gets the top point.
    const std::pair<POINT, POINT> cases[] = {
        {{7, 0}, {200, 0}},        {{0, 9}, {0, 100}},    {{0, 0}, {0, -100}},
        {{-400, 150}, {-160, 60}}, {{3, -2}, {120, -80}},
    };
    for (const auto& [toward, onArc] : cases)
        EXPECT_EQ(ProjectOntoArc({400, 200, 0, 0, 0, 0}, toward), onArc);
}

TEST(Building, EveryTypeIsOneUndoStep)
{
    TestScene scene;
    // The scene is kept from type to type, so later elements are built on top of earlier ones and
    // back() is the newest.
    for (const GEType type : kTypesWithoutFiles) {
        SCOPED_TRACE(GetGETypeName(type));
        ExpectOneUndoStep(scene, "Create", [&] { Build(scene, type, {3000, 3000}); });
        EXPECT_EQ(scene.Elements().back()->type, type);
    }
}

TEST(Building, GoesOnOnTheGridAndTheActiveLayerBelowHiddenElements)
{
    TestScene scene;
    GE* const visible = scene.AddRect({500, 500});
    GE* const hidden = scene.AddRect({500, 500});
    hidden->SetFlags(GEF_LAYERVISIBLE, 0);
    scene.Header().layers.activeLayer = 3;
    // With a spacing of 327, 1300 snaps to 1308, 2600 to 2616 and 640 to 654. The first drag's
    // 1300 and 1310 both become 1308, hence no height. The second is 1308 wide and 654 upwards,
    // shown as 1.00 and -0.50 inches, with its centre at (1962, 981).
    SetGridSpacing(scene.Header(), {327, 327});
    SetSnapToGrid(scene.Header(), true);

    BuildMouse mouse{scene, GE_RECT};
    mouse.Drag({1300, 1300}, {2600, 1310}); // no height: dropped
    EXPECT_TRUE(IsUndoEmpty(scene));
    mouse.PressAt({1300, 1300});
    mouse.MoveTo({2600, 640});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Building Rect   Size = 1.00, -0.50 Inches");
    mouse.Send(WM_LBUTTONUP);
    // The builder stays on for another rectangle, and zooming stays disabled until the right
    // button ends the tool.
    EXPECT_EQ(GetToolMode(), TOOL_BUILDING);
    EXPECT_FALSE(scene.View().zoomEnabled);

    // The new element is linked above the topmost visible one, not at the end of the list where
    // the hidden one stands.
    GE* const built = visible->next;
    EXPECT_EQ(scene.Elements(), (std::vector{visible, built, hidden}));
    EXPECT_EQ(built->layer, 3);
    EXPECT_EQ(built->Position(), (POINT{1962, 981}));

    mouse.Send(WM_RBUTTONDOWN);
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    EXPECT_TRUE(scene.View().zoomEnabled);
}

TEST(Building, GivingUpAtAnyPointLeavesPixelsSceneAndCursorAsTheyWere)
{
    TestScene scene;
    scene.Show();
    const OwnedBrush hatch{CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 90))};
    // The hatch belongs to no element, so the feedback has to put back the very pixels it changed;
    // a plain repaint of the page would differ.
    FillRect(scene, &scene.View().pageRect, hatch.Get());
    const Picture before = CaptureClientArea(scene.Window());
    RECT screen, cage;
    GetClipCursor(&screen);

    for (const GEType type : kTypesWithoutFiles) {
        const auto gestures = Gestures(type);
        // The last gesture is left out because it would finish the element; a count of 0 gives up
        // before the first press.
        for (size_t count = 0; count < gestures.size(); ++count) {
            for (const UINT giveUp : {WM_CANCELMODE, WM_RBUTTONDOWN}) {
                if (giveUp == WM_CANCELMODE && IsTextTyped(type, count))
                    continue; // a cancel keeps it, as the text builder's own tests show
                SCOPED_TRACE(testing::Message{} << GetGETypeName(type) << ", " << count << " gestures, "
                                                << giveUp);
                // Declared before the mouse, so it is destroyed after it and also covers what the
                // mouse's destructor releases.
                const LeakCheck leaks;
                BuildMouse mouse{scene, type};
                for (size_t i = 0; i < count; ++i)
                    gestures[i](mouse);
                // Just before the finishing gesture the feedback must be visible, and lifting it
                // must bring back the untouched page. The block ends the lifting before the giving
                // up begins.
                if (count == gestures.size() - 1) {
                    EXPECT_NE(CaptureClientArea(scene.Window()).pixels, before.pixels);
                    const LiftedFeedback repaint{scene};
                    EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), before));
                }
                // A right click may take back just one step, such as a polygon's last vertex, so
                // up to six are sent; a cancel must end the tool at once. The release after it
                // must not revive anything.
                for (int tries = giveUp == WM_CANCELMODE ? 1 : 6; tries > 0; --tries) {
                    mouse.Send(giveUp);
                    mouse.Send(WM_LBUTTONUP);
                }

                // These two stop the test, since a tool still active or a spoiled page would make
                // the following cases fail too.
                ASSERT_EQ(GetToolMode(), TOOL_IDLE);
                ASSERT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), before));
                EXPECT_TRUE(scene.Elements().empty() && IsUndoEmpty(scene) && !scene.View().modified);
                // A builder that confines the cursor must have freed it again.
                GetClipCursor(&cage);
                EXPECT_EQ(cage, screen);
                // ShowCursor keeps a counter. If the builder left it at 0, HiddenCursor brings it
                // to -1 and the next call returns -2; an unbalanced call in the builder would
                // shift that number. ShowCursor(TRUE) takes back the extra step.
                const HiddenCursor once;
                EXPECT_EQ(ShowCursor(FALSE), -2);
                ShowCursor(TRUE);
            }
        }
    }
}

TEST(Building, RunningOutOfMemoryAnywhereAddsAWholeElementOrNone)
{
    for (const GEType type : {GE_RECT, GE_BEZIER, GE_POLY, GE_TEXT}) {
        bool struck = true;
        // Fails the first allocation, then the second and so on, until a run makes fewer than n
        // and the fault no longer strikes. That last run is the one that builds undisturbed.
        for (int n = 1; struck; ++n) {
            const LeakCheck leaks;
            TestScene scene;
            const MessageBoxes boxes{IDNO};
            const FailingAllocation fault{n};
            Build(scene, type, {3000, 3000});
            struck = fault.Struck();
            EXPECT_EQ(GetToolMode(), TOOL_IDLE);
            // An element without an undo step, or a step without its element, would mean the
            // change was left half done.
            EXPECT_EQ(scene.Elements().empty(), IsUndoEmpty(scene));
            EXPECT_TRUE(LinksAreSound(scene));
        }
    }
}

TEST(Building, ATextInAFontThatCannotBeMeasuredIsRefusedWithAMessage)
{
    TestScene scene;
    scene.Header().defaultData[GE_TEXT].text.fontWidth = 0;
    // Has to exist before Build, so that it catches the message box.
    const MessageBoxes boxes;
    Build(scene, GE_TEXT, {3000, 3000});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Click OK to continue");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error detected on processing the selected font!\n"
                                                      "Please select another font size and/or font type.\n"});
    EXPECT_TRUE(scene.Elements().empty());
}

TEST(Building, JoinsTheRandomUndoTest)
{
    std::vector<SceneOperation> operations = BasicSceneOperations();
    for (const GEType type : kTypesWithoutFiles)
        operations.push_back({GetGETypeName(type), [type](TestScene& scene, Dice& dice) {
                                  Build(scene, type, dice.Point(scene));
                              }});
    RunRandomUndoTest(operations, 2);
}

TEST(ArcBuilder, DrawsBothRadiusLinesFromTheCentreAndLetsAReleaseWaitForTheStart)
{
    TestScene scene;
    scene.Show();
    // Without a fill the page colour stays around the lines, so single pixels can be compared with
    // it.
    scene.Header().defaultAttr[GE_ARC].brush.lbStyle = BS_HOLLOW;
    const POINT center{3000, 3000};
    const auto shownAt = [&](POINT logical) {
        const POINT pixel = ToDevice(scene, logical);
        return CaptureClientArea(scene.Window()).At(pixel.x, pixel.y);
    };
    // Sampled before the builder draws, as the base for the XOR comparisons.
    const COLORREF page = shownAt(center);

    BuildMouse mouse{scene, GE_ARC};
    // Sets the half axes to 900 and 600; the arc's start is still open.
    mouse.Drag(center, center + POINT{900, 600});
    mouse.MoveTo(center + POINT{100, 100});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Building Arc");
    mouse.Send(WM_LBUTTONUP);
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Building Arc") << "a release before the start changes nothing";

    mouse.PressAt(center + POINT{900, 0});
    mouse.MoveTo(center + POINT{0, 600});
    // Points halfway along the radius lines to (900, 0) and (0, 600) are each drawn once, so they
    // show the page colour XORed with the line colour.
    EXPECT_EQ(shownAt(center + POINT{450, 0}), page ^ kXorPolylineColor) << "to the start";
    EXPECT_EQ(shownAt(center + POINT{0, 300}), page ^ kXorPolylineColor) << "to the end";
    // Both lines draw this pixel, and the second XOR cancels the first.
    EXPECT_EQ(shownAt(center), page) << "both lines begin at the centre";
}

TEST(ImageBuilder, APastedPictureIsUsedOnceAndSurvivesFalseStarts)
{
    ASSERT_EQ(RunHostCommand("convert -size 200x100 xc:red BMP3:wide.bmp").status, 0);
    TestScene scene;
    SetPasteImageFile("wide.bmp");
    BuildMouse mouse{scene, GE_IMAGE};
    // Neither a click without a drag nor a press broken off by the right button may use up the
    // pasted picture.
    mouse.Click({500, 500});
    mouse.PressAt({500, 500});
    mouse.Send(WM_RBUTTONDOWN);
    mouse.Drag({1000, 1000}, {3000, 1100});

    ASSERT_EQ(scene.Elements().size(), 1u);
    const GE* const image = scene.Elements()[0];
    EXPECT_EQ(AtomName(image->attr.imageAtom), "wide.bmp");
    EXPECT_EQ(image->attr.imageCrop, (RECT{0, 0, 199, 99}));
    // The drag is 2000 wide and 100 high, but the picture's two to one makes the height 1000. The
    // tool then goes idle, as the pasted picture is spent.
    EXPECT_EQ(image->bounds, (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
}

TEST(PolygonBuilder, ClosesOnTheStartEndsOpenOnADoubleClickAndTakesVerticesBack)
{
    TestScene scene;
    const Points corners{{1000, 1000}, {3000, 1000}, {2000, 4000}};
    BuildMouse mouse{scene, GE_POLY};
    mouse.DoubleClick({5000, 5000}); // one point is no figure
    for (const POINT corner : corners)
        mouse.Click(corner);
    // The right button takes this fourth vertex back, so it must not appear in the points.
    mouse.Click({6000, 6000});
    mouse.Send(WM_RBUTTONDOWN);
    // Ten units off the start still counts as the start; the click closes the polygon and adds no
    // point.
    mouse.Click({1010, 990});
    mouse.Click(corners[0]);
    mouse.Click(corners[1]);
    mouse.DoubleClick(corners[2]);

    ASSERT_EQ(scene.Elements().size(), 2u);
    for (const GE* polygon : scene.Elements()) {
        const bool first = polygon == scene.Elements()[0];
        EXPECT_EQ(PagePoints(polygon), corners);
        // The position is the middle of the bounds: x from 1000 to 3000, y from 1000 to 4000.
        EXPECT_EQ(polygon->Position(), (POINT{2000, 2500}));
        EXPECT_EQ(polygon->data.poly.closed, first);
        // A closed polygon is filled and has no pen, an open one is the reverse, so either stays
        // visible.
        EXPECT_EQ(polygon->attr.brush.lbStyle, static_cast<UINT>(first ? BS_SOLID : BS_HOLLOW));
        EXPECT_EQ(polygon->attr.pen.lopnStyle, static_cast<UINT>(first ? PS_NULL : PS_SOLID));
    }
}

TEST(BezierBuilder, OnlyASlowDragMakesACurve)
{
    // Up to 200 milliseconds a press with a move still counts as a click, and from 201 it pulls
    // out a handle.
    for (const LONG delay : {200, 201}) {
        TestScene scene;
        BuildMouse mouse{scene, GE_BEZIER};
        mouse.PressAt({1000, 1000});
        mouse.MoveTo({1000, 400}, delay);
        mouse.Send(WM_LBUTTONUP);
        mouse.DoubleClick({4000, 1000});
        const Points line{{1000, 1000}, {4000, 1000}};
        // The clicked end has no handle of its own and gets one a third of the way to the previous
        // handle: from (4000, 1000) towards (1000, 400) that is (3000, 800).
        const Points curve{{1000, 1000}, {1000, 400}, {3000, 800}, {4000, 1000}};
        EXPECT_EQ(PagePoints(scene.Elements().at(0)), delay == 200 ? line : curve);
    }
}

TEST(BezierBuilder, JoinsCurvesSmoothlyAndDescribesEveryNode)
{
    TestScene scene;
    BuildMouse mouse{scene, GE_BEZIER};
    mouse.Drag({1000, 1000}, {1000, 400});
    // The drag sets the outgoing handle (4300, 1600), and the incoming one is its mirror image
    // about the node, (3700, 400).
    mouse.Drag({4000, 1000}, {4300, 1600});
    // Taken back by the right click, so nothing near 9000 may remain.
    mouse.Drag({9000, 9000}, {9500, 9000});
    mouse.Send(WM_RBUTTONDOWN);
    mouse.Click({4000, 4000});
    // The node before it was clicked and has no outgoing handle, so this segment is a straight
    // line.
    mouse.Click({2200, 1000});
    mouse.Click({1005, 1005});

    const GE* const bezier = scene.Elements().at(0);
    EXPECT_EQ(PagePoints(bezier), (Points{{1000, 1000},
                                          {1000, 400},
                                          {3700, 400},
                                          {4000, 1000},
                                          {4300, 1600},
                                          {4100, 3200},
                                          {4000, 4000},
                                          {2200, 1000},
                                          {1000, 1000}}));
    // 6 is PT_MOVETO, 4 PT_BEZIERTO, 2 PT_LINETO, and 3 is PT_LINETO with PT_CLOSEFIGURE.
    EXPECT_EQ(TypesOf(bezier), (std::vector<BYTE>{6, 4, 4, 4, 4, 4, 4, 2, 3}));
    const VertexEditInfo closing{NODE_CUSP, FALSE, 2.0f, FALSE, 90, 0};
    // One entry per point: handles stay empty, and the first and last points are the same node and
    // so carry the same data.
    const std::vector<VertexEditInfo> nodes{closing, {},        {},        kSmoothNode, {},
                                            {},      kCuspNode, kLineNode, closing};
    EXPECT_TRUE(std::ranges::equal(bezier->data.bezier.path.Nodes(), nodes));
    EXPECT_TRUE(bezier->data.bezier.closed);
}

TEST(BezierBuilder, KeepsTheClosingAngleInDegreesCutShort)
{
    // From the vertex to the point before it and to the first handle; a right angle may come out as 89.
    const struct {
        POINT incoming, outgoing;
        int angle;
    } cases[] = {{{1200, 0}, {0, -600}, 90}, {{-300, -300}, {-300, 300}, 89}, {{0, 400}, {400, 0}, 90}};
    for (const auto& [incoming, outgoing, angle] : cases) {
        TestScene scene;
        BuildMouse mouse{scene, GE_BEZIER};
        const POINT start{5000, 5000};
        mouse.Drag(start, start + outgoing);
        mouse.Click({9000, 8000});
        // This becomes the last vertex before the closing click, so `incoming` is the direction of
        // the closing line as seen from the start, and the first drag's `outgoing` is that of the
        // first handle.
        mouse.Click(start + incoming);
        mouse.Click(start + POINT{5, 5});
        const auto nodes = scene.Elements().at(0)->data.bezier.path.Nodes();
        EXPECT_EQ(nodes.back().angle, angle) << incoming.x << ", " << incoming.y;
        EXPECT_EQ(nodes.front(), nodes.back());
    }
}

} // namespace
