/*
 * Tests the zones of a selected element's mark rectangle, the arithmetic behind a drag, and the
 * marquee, select-next and properties tools. The first groups call plain functions with numbers
 * worked by hand. The DragTools tests share one scene with a rectangle and an EditMouse: Hover
 * selects an element and starts the edit tool, Press and Drag add the button messages, and Cancel
 * ends the tool. Outcomes are read from the elements, the undo names, the status text, scene
 * snapshots and captured pictures.
 */
#include "common/numeric.h"
#include "common/text.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/object/object_props_ids.h"
#include "lvdesk/modeler/edit/drag_math.h"
#include "lvdesk/modeler/edit/edit_zones.h"
#include "lvdesk/modeler/edit/guides.h"
#include "lvdesk/modeler/edit/select_tools.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/tool_cursor.h"
#include "tests/modeler/edit_mouse.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

// The zones whose change goes on until a release or a further press. Flips and Delete are left out
// because they act on the press itself, which leaves no drag to cancel.
constexpr Zone kDragZones[] = {kMoveZone, kStretchZone, kShearZone, kRotateZone, kCenterZone, kCopyZone};

TEST(EditZones, BordersBelongToTheNextCellAndTheRemainderToNone)
{
    // 102 pixels make five cells of 20 and a remainder of 2, so the cells cover 100 to 199. Pixel
    // 119 is still in cell 0, 120 opens cell 1, and 200 lies beyond cell 4 although it is inside
    // the rectangle.
    constexpr RECT kMarks{100, 100, 202, 202};
    EXPECT_EQ(GetEditZoneAction({119, 119}, kMarks, false), EDIT_SHEAR);
    EXPECT_EQ(GetEditZoneAction({120, 120}, kMarks, false), EDIT_DESELECT);
    EXPECT_EQ(GetEditZoneAction({150, 199}, kMarks, false), EDIT_MOVE);
    EXPECT_EQ(GetEditZoneAction({150, 199}, kMarks, true), EDIT_CONTENT);
    EXPECT_EQ(GetEditZoneAction({200, 150}, kMarks, true), std::nullopt);
    // An empty rectangle has cells of width zero, so it must answer with no zone instead of
    // dividing by that width.
    EXPECT_EQ(GetEditZoneAction({}, {}, true), std::nullopt);
}

TEST(DragMath, ShiftKeepsToTheAxesAndDiagonals)
{
    // (10, -8) is nearer to the diagonal than to an axis, so the shorter part grows to the longer
    // one. (10, 2) and (2, 10) are nearer to an axis and lose their small part.
    EXPECT_EQ(ConstrainToAxes({}, {10, -8}), (POINT{10, -10}));
    EXPECT_EQ(ConstrainToAxes({}, {10, 2}), (POINT{10, 0}));
    EXPECT_EQ(ConstrainToAxes({}, {2, 10}), (POINT{0, 10}));
}

TEST(DragMath, AStretchNeverLeavesAZeroOrInfiniteScale)
{
    // The placement lies at the origin, so the new scale is the old one times cursor over press: 2
    // * 60 / 40 = 3 across and 1 * 10 / 20 = 0.5 down.
    const auto stretch = [](const GEPlacement& start, POINT press, POINT cursor, bool uniform = false) {
        const FloatPair scale = StretchedScale(start, press, cursor, uniform);
        return std::pair{scale.x, scale.y};
    };
    EXPECT_EQ(stretch({.scaleX = 2}, {40, 20}, {60, 10}), std::pair(3.0f, 0.5f));
    EXPECT_EQ(stretch({}, {40, 20}, {60, 10}, true), std::pair(1.5f, 1.5f));
    // A press level with the origin gives no ratio across, so that scale stays 1 while the other
    // becomes 40 / 20 = 2.
    EXPECT_EQ(stretch({}, {0, 20}, {60, 40}), std::pair(1.0f, 2.0f));
    // A cursor on the origin counts as one unit away, which gives 1 / 40 and 1 / 20 instead of a
    // zero scale that no later stretch could enlarge.
    EXPECT_EQ(stretch({}, {40, 20}, {0, 0}), std::pair(0.025f, 0.05f));
    // 1e-44 / 400 is below the smallest float and would round to zero. In the next check 3e38 *
    // 500 would pass the largest float and become infinite.
    EXPECT_GT(stretch({.scaleX = 1e-44f}, {400, 20}, {0, 0}).first, 0);
    EXPECT_TRUE(std::isfinite(stretch({.scaleX = 3e38f}, {1, 1}, {500, 500}).first));
}

TEST(DragMath, ATurnedElementStretchesFromItsPresentSize)
{
    for (const float angle : {0.3f, 0.785f, 2.0f}) {
        // Press and cursor have to be measured along the same turned axes. If they are the same
        // point, the ratio must be 1 at any angle, or the element would jump as soon as it is
        // pressed.
        EXPECT_FLOAT_EQ(StretchedScale({.angle = angle}, {40, 20}, {40, 20}, false).x, 1) << angle;
        EXPECT_FLOAT_EQ(StretchedScale({.angle = angle}, {40, 20}, {80, 40}, false).y, 2) << angle;
    }
    // After a quarter turn the element's own height lies level.
    EXPECT_FLOAT_EQ(StretchedScale({.angle = 1.5707964f}, {40, 20}, {120, 20}, false).y, 3);
}

TEST(DragMath, OneFlipReversesShearAndRotation)
{
    constexpr float kQuarter = kPi / 2;
    // A single flip mirrors the element and so reverses the sense of a turn or a shear. Two flips
    // together amount to a half turn, which leaves the sense as it was.
    for (const auto& [flags, sense] :
         {std::pair{0u, 1.0f}, {GEF_FLIPH, -1}, {GEF_FLIPV, -1}, {kFlipFlags, 1}}) {
        EXPECT_FLOAT_EQ(ShearChange({95, 0}, flags).x, sense);
        // Only the direction from the center counts: the cursor goes from 50 units out to 9 units
        // out and the angle is still a quarter turn.
        EXPECT_FLOAT_EQ(AngleChange({}, {50, 0}, {0, 9}, flags), sense * kQuarter);
        EXPECT_FLOAT_EQ(AngleChange({}, {50, 0}, {0, -9}, flags), -sense * kQuarter);
    }
}

// Holds a scene with one rectangle and the mouse that works on it. The mouse is declared after the
// scene, so it is destroyed first, and the cancel it sends on destruction still finds the scene
// alive.
class DragTools : public testing::Test {
protected:
    TestScene scene;
    GE* rect = scene.AddRect({5000, 5000}, {3000, 2000});
    EditMouse mouse{scene};

    // Converts a horizontal pixel count to logical units under the scene's current mapping, so
    // call it after the mapping has been set.
    LONG Pixels(int count) const { return LengthsDPtoLP(scene, {count, count}).cx; }
};

TEST_F(DragTools, HoveringNamesTheActionAndLeavingEndsIt)
{
    // A layer name of blanks counts as no name, and the status text falls back to the layer's
    // number.
    CopyText(scene.Header().layers.layerNames[0], "   ");
    mouse.Hover(rect, kRotateZone);
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), Format("Rotate Rect %d (Layer 1)", rect->serial));
    EXPECT_TRUE(rect->Has(GEF_HIGHLIGHT));
    // This point is outside the mark rectangle, which is what ends the tool and takes the
    // highlight away.
    mouse.MoveTo({100, 100});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    EXPECT_FALSE(rect->Has(GEF_HIGHLIGHT));

    // Hover has just selected the element, so the press has a selection to undo.
    mouse.Press(rect, kDeselectZone);
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    EXPECT_FALSE(rect->Has(GEF_SELECTED));
}

TEST_F(DragTools, AfterTheRightClickDialogTheCursorAndTheZoneAreThoseShownBefore)
{
    scene.Show();
    const POINT at = mouse.Hover(rect, kRotateZone);
    const HCURSOR rotate = GetWindowCursor(scene);
    HCURSOR during{};
    {
        // Runs while the right-click dialog is open. The cursor has to be read here because it
        // changes back once the dialog closes.
        const DialogScript user{[&](HWND dialog) {
            during = GetWindowCursor(scene);
            Press(dialog, IDCANCEL);
        }};
        mouse.Send(WM_RBUTTONDOWN);
    }
    EXPECT_EQ(during, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(GetWindowCursor(scene), rotate);
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), " ");
    // Ten units keep the cursor inside the Rotate zone. The action is written to the status pane
    // when the zone changes, so the blank left by the dialog stays.
    mouse.MoveTo(at + POINT{10, 10});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), " ") << "the zone has not changed";
    const RECT& marks = rect->markRect;
    // Three tenths across and one tenth down is the middle of column 1, row 0, the Move zone.
    mouse.MoveTo(TopLeft(marks) + POINT{Width(marks) * 3 / 10, Height(marks) / 10});
    EXPECT_TRUE(GetStatusText(PANE_MESSAGE).starts_with("Move Rect")) << "but the next one shows";
}

TEST_F(DragTools, EveryChangeIsOneNamedStep)
{
    GE* const group = scene.Group({rect, scene.AddAny(GE_BEZIER, {7000, 6000})});
    const std::pair<Zone, const char*> steps[] = {
        {kMoveZone, "Move"},
        {kStretchZone, "Stretch"},
        {kShearZone, "Shear"},
        {kRotateZone, "Rotate"},
        {kFlipHorizontalZone, "Flip"},
        {kFlipVerticalZone, "Flip"},
        {kCenterZone, "Transform Ctr"},
        {kDeleteZone, "Delete"},
    };
    for (GE* ge : {scene.AddAny(GE_POLY, {9000, 4000}), group}) {
        for (const auto& [zone, name] : steps) {
            // Cleared before each step, so that the modified flag checked below was set by this
            // step and not by an earlier one.
            ClearSceneModified(scene);
            ExpectOneUndoStep(scene, name, [&] {
                // Flips and Delete have acted by the time the button goes down, so the movement
                // and the release must add nothing to their step.
                mouse.Drag(ge, zone, {300, 200});
                // The tool may still be hovering after the drop. Ending it inside the step shows
                // that a late cancel neither takes the change back nor adds a step.
                mouse.Cancel();
                EXPECT_TRUE(scene.View().modified) << name;
            });
        }
    }
}

TEST_F(DragTools, AClickIsAStepThatChangesNothing)
{
    const std::vector<std::string> before = SnapshotScene(scene);
    for (const auto& [zone, name] : {std::pair{kMoveZone, "Move"},
                                     {kStretchZone, "Stretch"},
                                     {kShearZone, "Shear"},
                                     {kRotateZone, "Rotate"}}) {
        ClearSceneModified(scene);
        // A drag by zero units: the step is recorded and the scene marked as modified, though the
        // snapshot stays equal.
        mouse.Drag(rect, zone, {});
        EXPECT_STREQ(GetUndoName(scene), name);
        EXPECT_TRUE(scene.View().modified) << name;
        EXPECT_EQ(SnapshotScene(scene), before) << name;
    }
}

TEST_F(DragTools, ADeleteThatIsNotGoneOnWithLeavesTheElementHovered)
{
    // Answers No to the question that comes up when the delete cannot be recorded for undo.
    const MessageBoxes question{IDNO};
    mouse.Hover(rect, kDeleteZone);
    {
        // Makes the first allocation fail. The scope holds the press alone, so that hovering and
        // the checks afterwards are not disturbed.
        const FailingAllocation fault{1};
        mouse.Send(WM_LBUTTONDOWN);
    }
    EXPECT_EQ(question.Shown().size(), 1u);
    EXPECT_FALSE(rect->Has(GEF_DELETED));
    EXPECT_TRUE(rect->Has(GEF_HIGHLIGHT));
    EXPECT_EQ(GetToolMode(), TOOL_EDITING);
    EXPECT_TRUE(IsUndoEmpty(scene));
}

TEST_F(DragTools, MovesGoByWholeGridSteps)
{
    SetGridSpacing(scene.Header(), {250, 250});
    SetSnapToGrid(scene.Header(), true);
    // Starting from the snapped press point leaves no remainder to affect the rounding. The offset
    // (520, -240) then goes to (500, -250) on the grid of 250, which takes (5000, 5000) to (5500,
    // 4750).
    mouse.MoveTo(SnapToGrid(scene.Header(), mouse.Press(rect, kMoveZone)) + POINT{520, -240});
    mouse.Send(WM_LBUTTONUP);
    EXPECT_EQ(rect->Position(), (POINT{5500, 4750}));
}

TEST_F(DragTools, RotatingTurnsTheFillAndTheNewCenterKeepsTheShape)
{
    // Starts from zero, so that the fill angle read at the end equals the turn.
    rect->attr.fillAngle = 0;
    const POINT arm = mouse.Press(rect, kRotateZone) - rect->Position();
    // Swapping the parts of the arm and negating the first turns it by exactly a quarter while
    // keeping its length.
    mouse.MoveTo(rect->Position() + POINT{-arm.y, arm.x});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Angle = 90.00   Change = 90.00");
    mouse.Send(WM_LBUTTONUP);
    EXPECT_FLOAT_EQ(rect->attr.fillAngle, kPi / 2);

    // Taken after the rotation: moving the center of a turned element must not shift its vertices.
    const std::vector<POINT> corners = GetGEVertices(rect);
    mouse.Press(rect, kCenterZone);
    mouse.MoveTo({8000, 3000});
    mouse.Send(WM_LBUTTONUP);
    EXPECT_EQ(GetGEVertices(rect), corners);
    // The center is kept relative to the position, (8000 - 5000, 3000 - 5000), and the element's
    // rotation does not enter into it.
    EXPECT_EQ((POINT{rect->pivotX, rect->pivotY}), (POINT{3000, -2000}));
}

TEST_F(DragTools, EveryPressLeavesACopyAndTheLastOneInFlightIsDropped)
{
    const POINT press = mouse.Press(rect, kCopyZone);
    // Releasing the button does not put the copy down; it goes on following the mouse until the
    // next press.
    mouse.Send(WM_LBUTTONUP);
    mouse.Click(press + POINT{1000, 0});
    mouse.Click(press + POINT{1000, 700});
    mouse.MoveTo(press);
    // The third copy is in flight here and the right button discards it, which leaves the
    // rectangle and two copies. Undo then takes back one copy, not the whole run.
    mouse.Send(WM_RBUTTONDOWN);

    const std::vector<GE*> all = scene.Elements();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->Position(), (POINT{6000, 5000}));
    EXPECT_EQ(all[2]->Position(), (POINT{6000, 5700}));
    EXPECT_STREQ(GetUndoName(scene), "Copy");
    UndoStep(scene);
    EXPECT_EQ(scene.Elements().size(), 2u);
}

TEST_F(DragTools, ACancelLeavesSceneScreenAndCursorAsTheyWere)
{
    scene.Show();
    scene.Header().viewFlags |= VIEW_OBJECT_GUIDES | VIEW_VERTEX_GUIDES;
    GE* const other = scene.AddRect({9000, 5000}, {3000, 2000});
    // Moves and undoes once, so that there is something to redo. The check at the end shows that
    // the drags drop it.
    mouse.Drag(other, kMoveZone, {0, 900});
    mouse.Cancel();
    UndoStep(scene);
    // Both are selected before the picture is taken, so the selection of a later press does not
    // make the pictures differ.
    scene.Select({other, rect});
    ClearSceneModified(scene);

    const std::vector<std::string> before = SnapshotScene(scene);
    const Picture screen = CaptureClientArea(scene.Window());
    RECT freeArea, area;
    // A drag may confine the cursor to an area, so the free area is noted here and compared after
    // each cancel.
    GetClipCursor(&freeArea);
    const LeakCheck leaks;
    for (const Zone zone : kDragZones) {
        for (const UINT message : {WM_RBUTTONDOWN, WM_CANCELMODE}) {
            const POINT press = mouse.Press(rect, zone);
            for (const POINT by : {POINT{500, 0}, {700, 900}, {1000, 0}}) {
                mouse.MoveTo(press + by);
                // Timer messages between the movements let the tool's timed work run in the middle
                // of a drag.
                mouse.Send(WM_TIMER);
            }
            // Proves that the drag has drawn something. Without this, finding the old picture
            // again after the cancel would mean nothing.
            EXPECT_NE(CaptureClientArea(scene.Window()).pixels, screen.pixels);
            mouse.Send(message);
            // The right button ends the drag but may leave the tool hovering, so the mouse has to
            // leave the marks before the tool is idle. WM_CANCELMODE ends the tool by itself.
            if (message == WM_RBUTTONDOWN)
                mouse.MoveTo({100, 100});

            EXPECT_EQ(GetToolMode(), TOOL_IDLE);
            EXPECT_EQ(SnapshotScene(scene), before);
            EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), screen));
            GetClipCursor(&area);
            EXPECT_EQ(area, freeArea);
        }
    }
    EXPECT_FALSE(scene.View().modified);
    EXPECT_EQ(GetRedoName(scene), nullptr) << "a drag, even a cancelled one, ends what could be redone";
}

TEST_F(DragTools, LeavingTheCoordinateRangeTakesTheChangeBack)
{
    // The move would end at 5000 + 30000 = 35000, past the 16-bit limit of 32767. The far-off
    // center makes the flip overflow as well.
    rect->pivotX = 20000;
    const std::vector<std::string> before = SnapshotScene(scene);
    const MessageBoxes boxes;
    mouse.Drag(rect, kMoveZone, {30000, 0});
    mouse.Press(rect, kFlipHorizontalZone);
    // One message for each refused change, and neither leaves an undo step behind.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(SnapshotScene(scene), before);
    EXPECT_TRUE(IsUndoEmpty(scene));
}

TEST_F(DragTools, EdgesSnapToSelectedElementsWithinTwoPixels)
{
    scene.Header().viewFlags = VIEW_OBJECT_GUIDES;
    SetViewMapping(scene);
    GE* const other = scene.AddRect({10000, 8000}, {1000, 1000});
    // Drags the rectangle so that its left edge would land on the given coordinate, and answers
    // where it really came to rest.
    const auto leftAfterDrop = [&](LONG left) {
        mouse.Drag(rect, kMoveZone, {left - rect->bounds.left, 0});
        return rect->bounds.left;
    };
    const RECT& target = other->bounds;
    // One pixel is within reach, yet nothing snaps, because the other element is not selected yet.
    EXPECT_EQ(leftAfterDrop(target.left - Pixels(1)), target.left - Pixels(1));
    SelectGE(scene, other);
    EXPECT_EQ(leftAfterDrop(target.left - Pixels(3)), target.left - Pixels(3));
    EXPECT_EQ(leftAfterDrop(target.left - Pixels(2)), target.left);
    // At the far side the edge comes to rest one unit past the target's right edge, not on it.
    EXPECT_EQ(leftAfterDrop(target.right - Pixels(2)), target.right + 1);
    // Holding Ctrl turns the snapping off, so the same two pixels now remain.
    mouse.keys = MK_CONTROL;
    EXPECT_EQ(leftAfterDrop(target.left - Pixels(2)), target.left - Pixels(2));
}

TEST_F(DragTools, TheNearestPairOfVerticesWins)
{
    // The first vertices are 20 units apart and the second ones 10, so the second pair decides and
    // moves the polygon by (0, 10).
    GE* const moving = scene.AddPoly({}, {{1000, 1000}, {2000, 1000}, {1500, 3000}});
    SelectGE(scene, scene.AddPoly({}, {{1020, 1000}, {2000, 1010}, {1400, 200}}));
    const AlignmentGuides guides =
        FindAlignmentGuides(scene, moving, {.onObjects = false, .onVertices = true});
    EXPECT_EQ(guides.flags, 0x800000u);
    SnapToGuides(moving, guides);
    EXPECT_EQ(moving->Position(), (POINT{0, 10}));
}

SHORT WINAPI OnlyAltIsDown(int key)
{
    // GetAsyncKeyState reports a key that is down in the top bit, the only bit set in INT16_MIN.
    return key == VK_MENU ? INT16_MIN : 0;
}

TEST_F(DragTools, TheMarqueeTakesWhatItEnclosesOrWithShiftWhatItTouches)
{
    GE* const line = scene.AddLine({2000, 2000}, {-300, 0}, {300, 0});
    line->attr.pen.lopnWidth = {};
    UpdateGE(scene, line);
    // Pulls a marquee from (5000, 5000) to (1000, 1000) and ends it with the given message. The
    // line, from 1700 to 2300, lies wholly inside; the rectangle is only touched.
    const auto marquee = [&](UINT last, WPARAM keys) {
        MarqueeSelectGE(scene, {WM_LBUTTONDOWN, {5000, 5000}});
        MarqueeSelectGE(scene, {WM_MOUSEMOVE, {3000, 3000}});
        MarqueeSelectGE(scene, {last, {1000, 1000}, keys});
        EXPECT_EQ(GetToolMode(), TOOL_IDLE);
        return Selection(scene).ToVector();
    };
    EXPECT_EQ(marquee(WM_RBUTTONDOWN, 0), std::vector<GE*>{});
    EXPECT_EQ(marquee(WM_LBUTTONUP, 0), std::vector{line});
    EXPECT_EQ(marquee(WM_LBUTTONUP, MK_SHIFT), (std::vector{line, rect}));
    // With Alt the enclosed line is taken out of the selection left by the previous marquee, and
    // the rectangle stays.
    const ImportPatch alt{"GetAsyncKeyState", OnlyAltIsDown};
    EXPECT_EQ(marquee(WM_LBUTTONUP, 0), std::vector{rect});
}

TEST_F(DragTools, SelectNextWalksDownAndWrapsAroundWhatIsInView)
{
    GE* const middle = scene.AddEllipse({2000, 2000});
    GE* const group = scene.Group({scene.AddRect({3000, 3000}), scene.AddRect({4000, 3000})});
    // Lies out of view on top of the others, so the wrap from the bottom has to pass over it and
    // reach the group.
    scene.AddRect({-5000, 0});
    scene.Select({middle});
    UINT message = TOOL_EVENT_START;
    for (GE* expected : {rect, group, middle}) {
        // The first round sends the start event and the later ones a click, each of which goes one
        // element further.
        SelectNextGE(scene, {std::exchange(message, WM_LBUTTONDOWN)});
        EXPECT_EQ(Selection(scene).ToVector(), std::vector{expected});
    }
    SelectNextGE(scene, {WM_RBUTTONDOWN});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
}

// In the Edit zone, adds a vertex.
void UseZone(TestScene& scene, Dice& dice, Zone zone)
{
    GE* const ge = dice.Element(scene);
    // The scene may offer no element, and the Edit zone is tried just on the types that have
    // vertices to add to.
    if (!ge || (zone == kEditZone && ge->type != GE_POLY && ge->type != GE_BEZIER))
        return;
    EditMouse mouse{scene};
    const POINT press = mouse.Press(ge, zone);
    if (zone == kEditZone) {
        mouse.keys = MK_SHIFT;
        return mouse.DoubleClick(GetGEVertices(ge).front());
    }
    mouse.MoveTo(press + POINT{dice.Between(-300, 300), 200});
    // A copy is put down by a press, the others by a release. The next copy, then in flight, is
    // cancelled when the mouse is destroyed.
    mouse.Send(zone == kCopyZone ? WM_LBUTTONDOWN : WM_LBUTTONUP);
}

TEST(EditTools, CanAllBeUndoneInAnyOrder)
{
    std::vector<SceneOperation> operations = BasicSceneOperations();
    for (const Zone zone : {kMoveZone, kStretchZone, kShearZone, kRotateZone, kCenterZone, kCopyZone,
                            kFlipVerticalZone, kDeleteZone, kEditZone})
        operations.push_back(
            {"Edit zone", [zone](TestScene& scene, Dice& dice) { UseZone(scene, dice, zone); }});
    // Takes the messages that random moves beyond the coordinate range bring up.
    const MessageBoxes overflows;
    RunRandomUndoTest(operations);
}

TEST_F(DragTools, PropertiesBeyondTheCoordinateRangeAreAskedForAgainFromTheElementAsItWas)
{
    mouse.Hover(rect, kMoveZone);
    const std::vector<std::string> before = SnapshotScene(scene);
    const MessageBoxes boxes;
    std::string shownAgain;
    // The dialogs are answered in turn. A scale of 90 makes 3000 units 270000, far out of range,
    // so a message appears and the dialog opens again. It must then show the old scale, not the
    // refused one.
    const DialogScript user{[](HWND dialog) {
                                Press(dialog, IDC_PROPS_POSITION_PAGE);
                                Enter(dialog, IDC_PROPS_SCALE_X, "90");
                                Press(dialog, IDOK);
                            },
                            [&](HWND dialog) {
                                shownAgain = ItemText(dialog, IDC_PROPS_SCALE_X);
                                Press(dialog, IDCANCEL);
                            }};
    mouse.Send(WM_RBUTTONDOWN);
    EXPECT_EQ(shownAgain, "1.00");
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // The overflow mark must not stay set, or a later change could be refused for this one.
    EXPECT_FALSE(ZelGEOverflowed16Bit(FALSE));
    EXPECT_EQ(SnapshotScene(scene), before);
}

} // namespace
