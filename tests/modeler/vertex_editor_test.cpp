/*
 * Edits the vertices of polygons and the nodes and control points of Bezier curves with a scripted
 * mouse, then checks the stored geometry and the undo history. The fixture opens an element
 * through its edit zone, drags under a clock the tests control, and commits by cancelling the
 * tool, which stores the edit. Until then the element's changes are the editor's own, so an edit
 * that is taken back must leave the scene, the screen and the history untouched. Further tests
 * open the node dialog, edit a path outside the scene and make allocations fail.
 */
#include "lvdesk/modeler/edit/vertex_editor.h"

#include "lvdesk/dialogs/object/bezier_node_ids.h"
#include "lvdesk/modeler/edit/guides.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/shell/tool_routing.h"
#include "tests/modeler/edit_mouse.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

using Points = std::vector<POINT>;

// The tests refer to corners by index and rely on the side of 4000, with the centre at (5000,
// 5000) far from any corner or edge.
const Points kSquare{{3000, 3000}, {7000, 3000}, {7000, 7000}, {3000, 7000}};
// Two curve segments: nodes at 0, 3 and 6, with control points between them. Points 2, 3 and 4 lie
// on one line, 1000 apart, which suits a smooth middle node. GetGEVertices gives the nodes alone,
// so index 1 of its result is point 3 here.
const Points kWave{{2000, 5000}, {3000, 3000}, {4000, 5000}, {5000, 5000},
                   {6000, 5000}, {7000, 7000}, {8000, 5000}};

// Only differences matter, so it is never set back between tests. Drag is what moves it forward;
// clicks take no time.
LONG gMessageTime = 0;

LONG WINAPI FakeMessageTime()
{
    return gMessageTime;
}

class VertexEditor : public testing::Test {
protected:
    const ImportPatch clock{"GetMessageTime", FakeMessageTime};
    TestScene scene;
    EditMouse mouse{scene};

    // The middle node is marked smooth after the element exists: turning one of its control points
    // must turn the other.
    GE* AddWave()
    {
        GE* const wave = scene.AddBezier({}, kWave);
        wave->data.bezier.path.nodes[3] = kSmoothNode;
        return wave;
    }

    // Held keys are cleared first, so that a Shift or Ctrl left from an earlier step does not
    // change the press. The release ends the opening click, and the next press belongs to the
    // editor.
    GE* Open(GE* ge)
    {
        mouse.keys = 0;
        mouse.Press(ge, kEditZone);
        mouse.Send(WM_LBUTTONUP);
        return ge;
    }

    // The time passes between the press and the move, because a node follows the mouse only after
    // being held for a while. The last argument ends the drag differently, with the right button
    // or a cancel.
    void Drag(POINT from, POINT to, int milliseconds = 300, UINT end = WM_LBUTTONUP)
    {
        mouse.PressAt(from);
        gMessageTime += milliseconds;
        mouse.MoveTo(to);
        mouse.Send(end);
    }

    // Cancelling the tool stores the edit, so the vertices must be read afterwards. They come back
    // in scene coordinates.
    Points Commit(GE* ge)
    {
        mouse.Cancel();
        return GetGEVertices(ge);
    }
};

TEST_F(VertexEditor, CommitsADraggedVertexWithTheTransformBakedIn)
{
    GE* const polygon = scene.AddPoly({5000, 5000}, {{-1000, -500}, {1000, -500}, {0, 900}});
    polygon->angle = 1;
    polygon->flags |= GEF_FLIPH;
    UpdateGE(scene, polygon);
    // Taken while the polygon is turned and flipped. The untouched vertices must still be at these
    // places when the angle and the flips are gone, which shows that the transform went into the
    // points.
    Points expected = GetGEVertices(polygon);
    ClearSceneModified(scene);
    ExpectOneUndoStep(scene, "Polygon Edit", [&] {
        Open(polygon);
        // The press is (15, 15) from the vertex and that distance is kept: 9015 - 15 = 9000.
        Drag(expected[0] + POINT{15, 15}, {9015, 9015}); // held a little off its centre
        mouse.Send(WM_RBUTTONDOWN);
        // The right button comes after the drag is over, and the scene counts as modified before
        // the tool is cancelled. The cancel must not add a second undo step.
        EXPECT_TRUE(scene.View().modified);
        mouse.Cancel();
    });
    expected[0] = {9000, 9000};
    EXPECT_EQ(GetGEVertices(polygon), expected);
    EXPECT_EQ(polygon->angle, 0);
    EXPECT_FALSE(polygon->Has(kFlipFlags));
    EXPECT_EQ(polygon->Position(), Center(polygon->bounds));
}

// The cursor snaps, and the vertex keeps its distance from it.
TEST_F(VertexEditor, AVertexFollowsTheSnappedCursorOrLandsOnAnotherVertexAndSoClosesThePolygon)
{
    GE* const polygon = Open(scene.AddPoly({}, kSquare, false));
    SetGridSpacing(scene.Header(), {700, 700});
    SetGridOrigin(scene.Header(), {});
    SetSnapToGrid(scene.Header(), true);
    // The cursor snaps to (7700, 7700), the nearest multiples of 700. The vertex was held 10 from
    // its centre and so lands at 7690.
    Drag({7010, 7010}, {7600, 7800});
    // The grid would take this cursor to (2800, 2800), but the first vertex is close by and wins.
    // The last vertex merges with it, leaving three points and a closed polygon.
    Drag(kSquare[3] + POINT{-15, 15}, {3015, 2985});
    EXPECT_EQ(Commit(polygon), (Points{kSquare[0], kSquare[1], {7690, 7690}}));
    EXPECT_TRUE(polygon->data.poly.closed);

    // Merging the ends of a path of three points leaves two, which is still accepted and marked
    // closed.
    GE* const corner = Open(scene.AddPoly({}, {kSquare[0], kSquare[1], kSquare[2]}, false));
    Drag(kSquare[2], kSquare[0] + POINT{10, 10});
    EXPECT_EQ(Commit(corner), (Points{kSquare[0], kSquare[1]}));
    EXPECT_TRUE(corner->data.poly.closed);
}

TEST_F(VertexEditor, AControlPointKeepsItsDistanceFromTheSnappedCursor)
{
    GE* const bezier = Open(AddWave());
    SetGridSpacing(scene.Header(), {700, 700});
    SetGridOrigin(scene.Header(), {});
    SetSnapToGrid(scene.Header(), true);
    // The node is selected before its control point is dragged.
    mouse.Click(kWave[3]);
    Drag(kWave[4] + POINT{10, 10}, {6600, 5800});
    mouse.Send(WM_RBUTTONDOWN);
    Commit(bezier);
    const POINT* const points = bezier->data.bezier.path.points;
    // The cursor snaps to (6300, 5600) and the point was held (10, 10) off, which gives (6290,
    // 5590). Stored points are relative to the element, so its position is added.
    EXPECT_EQ(points[4] + bezier->Position(), (POINT{6290, 5590}));
    // Opposite, and as long as before: the node is smooth.
    EXPECT_EQ(points[2] + bezier->Position(), (POINT{4091, 4584}));
}

TEST_F(VertexEditor, EndsThatMeetAreJoinedAtTheFirstWhenTheEditIsStored)
{
    Points nearlyClosed = kWave;
    // The last node is moved to (2010, 4990), close to the first but not on it, so the ends meet
    // only by tolerance.
    nearlyClosed.back() = kWave.front() + POINT{10, -10};
    GE* const bezier = Open(scene.AddBezier({}, nearlyClosed));
    mouse.keys = MK_SHIFT;
    // The middle of the first segment: x is (2000 + 3 * 3000 + 3 * 4000 + 5000) / 8 = 3500, and y
    // is 4250 in the same way. Splitting there adds a node and two control points, taking the
    // count from 7 to 10.
    mouse.DoubleClick({3500, 4250});
    EXPECT_EQ(Commit(bezier).front(), kWave.front());
    const PolyDrawPath& path = bezier->data.bezier.path;
    ASSERT_EQ(path.count, 10);
    EXPECT_EQ(path.points[9], path.points[0]);
    EXPECT_TRUE(bezier->data.bezier.closed);
}

TEST_F(VertexEditor, DoubleClicksInsertWithShiftAndDeleteWithCtrl)
{
    GE* const polygon = Open(scene.AddPoly({}, kSquare));
    mouse.keys = MK_SHIFT;
    // The centre is too far from any edge, so nothing is inserted. The next double click is 50
    // from the left edge and puts a vertex on the edge itself, at (3000, 5000).
    mouse.DoubleClick({5000, 5000});
    mouse.DoubleClick({2950, 5000});
    mouse.keys = MK_CONTROL;
    // Two of the five vertices go. The third deletion is refused, because it would leave fewer
    // than three.
    for (const POINT corner : {kSquare[0], kSquare[3], kSquare[1]})
        mouse.DoubleClick(corner);
    EXPECT_EQ(Commit(polygon), (Points{kSquare[1], kSquare[2], {3000, 5000}}));
}

TEST_F(VertexEditor, AMultiSelectionIsDraggedFromAnywhereElse)
{
    GE* const polygon = Open(scene.AddPoly({}, kSquare));
    mouse.keys = MK_SHIFT;
    for (const int corner : {0, 1, 2})
        mouse.Click(kSquare[corner]);
    // Shift has added three corners and Ctrl takes the last one out again. The drag then moves the
    // other two by (100, -1000).
    mouse.keys = MK_CONTROL;
    mouse.Click(kSquare[2]);
    mouse.keys = 0;
    Drag({5000, 5000}, {5100, 4000});
    EXPECT_EQ(Commit(polygon), (Points{{3100, 2000}, {7100, 2000}, kSquare[2], kSquare[3]}));
}

TEST_F(VertexEditor, ANodeMovesOnlyOnceSelectedAndHeld)
{
    GE* const bezier = Open(AddWave());
    // The first drag finds the node unselected and does no more than select it. The second finds
    // it selected but lasts 199 milliseconds, which is too short, so nothing is stored.
    Drag(kWave[3], {5000, 6000});
    Drag(kWave[3], {5000, 6000}, 199);
    EXPECT_EQ(Commit(bezier)[1], kWave[3]);
    EXPECT_TRUE(IsUndoEmpty(scene));

    ExpectOneUndoStep(scene, "Bezier Edit", [&] {
        Open(bezier);
        mouse.Click(kWave[3]);
        Drag(kWave[3], {5000, 6000});
        // Control point 4 has travelled with its node to (6000, 6000), where this drag picks it
        // up. Its arm shrinks to 500, while the opposite arm turns with it and keeps its length of
        // 1000.
        Drag({6000, 6000}, {5000, 6500});
        mouse.Cancel();
    });
    const POINT* const points = bezier->data.bezier.path.points;
    EXPECT_EQ(points[3] + bezier->Position(), (POINT{5000, 6000}));
    EXPECT_EQ(points[4] - points[3], (POINT{0, 500}));
    EXPECT_EQ(points[2] - points[3], (POINT{0, -1000}));
}

TEST_F(VertexEditor, TheNodeDialogReshapesANodeUnlessItIsCancelled)
{
    GE* const bezier = Open(AddWave());
    // One function for each dialog, in the order they open. The first checks that the ratio is
    // held between 0.01 and 100 and then cancels; the second must find 1.00 again. The third
    // belongs to the end node, which has a single arm and so no ratio or smoothness to set.
    const DialogScript user{
        [](HWND dialog) {
            EXPECT_FALSE(IsItemEnabled(dialog, IDC_NODE_ANGLE));
            Enter(dialog, IDC_NODE_RATIO, "0");
            EXPECT_EQ(ItemText(dialog, IDC_NODE_RATIO), "0.01");
            Enter(dialog, IDC_NODE_RATIO, "500");
            EXPECT_EQ(ItemText(dialog, IDC_NODE_RATIO), "100.00");
            Press(dialog, IDCANCEL);
        },
        [&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_NODE_RATIO), "1.00");
            mouse.Cancel(); // The editor must outlive its dialog.
            Press(dialog, IDC_NODE_CUSP);
            Enter(dialog, IDC_NODE_ANGLE, "90");
            Enter(dialog, IDC_NODE_RATIO, "2");
            Press(dialog, IDOK);
        },
        [](HWND dialog) {
            EXPECT_FALSE(IsItemEnabled(dialog, IDC_NODE_SMOOTH));
            EXPECT_FALSE(IsItemEnabled(dialog, IDC_NODE_RATIO));
            Press(dialog, IDC_NODE_LINE);
            Press(dialog, IDOK);
        },
    };
    // The start of an open path has no dialog.
    for (const int point : {0, 3, 3, 6})
        mouse.DoubleClick(kWave[point]);
    mouse.Cancel();

    const PolyDrawPath& path = bezier->data.bezier.path;
    // The line replaced the last segment and its two control points, so 7 points become 5. An
    // angle of 90 and a ratio of 2 to the other arm's 1000 give the arm (0, 2000).
    ASSERT_EQ(path.count, 5);
    EXPECT_EQ(path.points[2] - path.points[3], (POINT{0, 2000}));
    EXPECT_TRUE(path.IsLine(4));
}

// Another program may cancel the tool while the node dialog is open, by a system command to the document. The
// editor takes the cancel once the dialog is over, keeping what the dialog did, and lets go of its element:
// the next one edited gets an editor of its own.
TEST_F(VertexEditor, ACancelFromOutsideDuringTheNodeDialogEndsTheEditorAfterIt)
{
    GE* const bezier = Open(AddWave());
    const DialogScript user{[](HWND dialog) {
        CancelToolMode();
        // The cancel has been noted but not carried out: the editor is still in use beneath the
        // dialog.
        EXPECT_EQ(GetToolMode(), TOOL_EDITING);
        Press(dialog, IDC_NODE_CUSP);
        Enter(dialog, IDC_NODE_ANGLE, "90");
        Enter(dialog, IDC_NODE_RATIO, "2");
        Press(dialog, IDOK);
    }};
    mouse.Click(kWave[3]);
    // Sent through the tool routing rather than the mouse, as this is the path on which the
    // postponed cancel is carried out when the dialog returns.
    RouteToolEvent(scene, {WM_LBUTTONDBLCLK, kWave[3]});
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
    const PolyDrawPath& path = bezier->data.bezier.path;
    EXPECT_EQ(path.points[2] - path.points[3], (POINT{0, 2000}));
    EXPECT_FALSE(IsUndoEmpty(scene));

    GE* const square = Open(scene.AddPoly({}, kSquare));
    Drag(kSquare[0], {2000, 2000});
    EXPECT_EQ(Commit(square), (Points{{2000, 2000}, kSquare[1], kSquare[2], kSquare[3]}));
}

TEST_F(VertexEditor, WhatIsTakenBackLeavesSceneAndScreenAsTheyWere)
{
    scene.Show();
    for (GE* ge : {scene.AddPoly({}, kWave), AddWave()}) {
        scene.Select({ge});
        const std::vector<std::string> before = SnapshotScene(scene);
        const Picture screen = CaptureClientArea(scene.Window());
        const LeakCheck leaks;
        Open(ge);
        mouse.Click(kWave[3]);
        mouse.Send(WM_TIMER);
        // The right button during a drag takes back that drag alone; the editor goes on.
        Drag(kWave[4], {6000, 3000}, 300, WM_RBUTTONDOWN);
        mouse.keys = MK_SHIFT;
        mouse.Click(kWave[0]);
        mouse.keys = 0;
        // Makes sure the editor has drawn something, without which the comparison at the end would
        // prove nothing.
        EXPECT_NE(CaptureClientArea(scene.Window()).pixels, screen.pixels);
        // Begun away from the points, this moves the selection as a whole. The cancel arrives in
        // mid-drag, so the move must be dropped and the editor closed.
        Drag({9000, 9000}, kWave[6], 300, WM_CANCELMODE);

        EXPECT_EQ(GetToolMode(), TOOL_IDLE);
        EXPECT_EQ(SnapshotScene(scene), before);
        EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), screen));
        EXPECT_TRUE(IsUndoEmpty(scene));
    }
}

TEST_F(VertexEditor, ALoosePathChangesWithoutAnUndoStep)
{
    // The path is out of the scene and owned by the test, so events go straight to EditBezierGE.
    // It returns true while the edit goes on and false when it ends.
    const OwnedGE path = UnlinkGE(scene, AddWave());
    ClearSceneModified(scene);
    const auto send = [&](const ToolEvent& event) {
        return EditBezierGE(scene, path.get(), event, EditTarget::LoosePath);
    };
    EXPECT_TRUE(send({TOOL_EVENT_START}));
    EXPECT_TRUE(send({WM_LBUTTONDBLCLK, kWave[3], MK_CONTROL}));
    EXPECT_FALSE(send({WM_RBUTTONDOWN}));
    EXPECT_EQ(GetGEVertices(path.get()), (Points{kWave[0], kWave[6]}));
    EXPECT_TRUE(IsUndoEmpty(scene));
    EXPECT_FALSE(scene.View().modified);
}

TEST_F(VertexEditor, WithoutUndoTheEditorOpensOnlyWhenTheUserGoesOn)
{
    GE* const polygon = scene.AddPoly({}, kSquare);
    const std::vector<std::string> before = SnapshotScene(scene);
    RECT freeArea, area;
    // The editor confines the cursor while it is open, so comparing the clip area with this one
    // tells whether it opened.
    GetClipCursor(&freeArea);
    for (const int answer : {IDNO, IDYES}) {
        const MessageBoxes question{answer};
        mouse.Hover(polygon, kEditZone);
        {
            // The fault covers the press alone: its first allocation fails, and with it the means
            // of undoing. The hover stays outside so that it does not use up the failure.
            const FailingAllocation fault{1};
            mouse.Send(WM_LBUTTONDOWN);
        }
        EXPECT_EQ(question.Texts(), std::vector<std::string>{"This operation cannot be undone.  Proceed?"});
        GetClipCursor(&area);
        EXPECT_EQ(area == freeArea, answer == IDNO) << "answer " << answer;
        EXPECT_EQ(SnapshotScene(scene), before);
    }
    // IDYES comes last in the loop, so the editor is still open here. The drag is stored, but
    // leaves no undo step.
    mouse.Send(WM_LBUTTONUP);
    Drag(kSquare[2], {8000, 8000});
    EXPECT_EQ(Commit(polygon)[2], (POINT{8000, 8000}));
    EXPECT_TRUE(IsUndoEmpty(scene));
}

TEST_F(VertexEditor, RunningOutOfMemoryNeverDamagesTheElement)
{
    const MessageBoxes questions;
    // Each round fails a later allocation, until a round finishes without reaching the one set to
    // fail. That round must insert the node; in the others the curve has its three nodes or four,
    // never something in between.
    for (int n = 1;; ++n) {
        GE* const bezier = AddWave();
        const FailingAllocation fault{n};
        Open(bezier);
        mouse.keys = MK_SHIFT;
        mouse.DoubleClick({3500, 4250});
        const size_t nodes = Commit(bezier).size();
        if (!fault.Struck()) {
            EXPECT_EQ(nodes, 4u);
            break;
        }
        EXPECT_TRUE(nodes == 3 || nodes == 4) << "allocation " << n;
    }
}

} // namespace
