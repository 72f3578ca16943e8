// Selecting and editing elements with the real mouse.

#include "lvdesk/dialogs/object/bezier_node_ids.h"
#include "lvdesk/modeler/edit/guides.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/grid.h"
#include "tests/app/program.h"

namespace {

// Two pixels of a maximised window.
constexpr int kMouseError = 40;

testing::AssertionResult IsNear(POINT actual, POINT expected)
{
    if (Contains(Inflated(RectBetween(expected, expected), kMouseError, kMouseError), actual))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is at " << actual.x << ", " << actual.y;
}

TEST(Editing, ZonesMoveStretchCopyAndDeleteAndLeaveNothingOnTheScreen)
{
    Program app;
    {
        TestScene scene;
        scene.AddRect(Inches(2, 2), {2616, 1308});
        scene.AddEllipse(Inches(8, 2), {2616, 1308});
        app.Open(scene);
    }
    app.Drag(Inches(0.5, 0.5), Inches(10, 3));
    // With both elements selected, the spot just inside the top edge of the ellipse is its delete
    // zone. The status line is checked before the click, so a zone that has moved shows up here.
    app.MoveTo(Inches(8, 1.6));
    EXPECT_TRUE(app.Status().starts_with("Delete Ellipse")) << app.Status();
    app.Click(Inches(8, 1.6));

    // Moves the rectangle by (1, 2), from (2, 2) to (3, 4).
    app.Drag(Inches(1.6, 1.6), Inches(2.6, 3.6));
    // Stretches about the centre (3, 4). The pointer goes from 0.9 to 1.8 across and from 0.45 to
    // 0.9 down, so both scales are 2.
    app.Drag(Inches(3.9, 4.45), Inches(4.8, 4.9));
    // Picks the copy zone at the lower left, and the next click puts the copy down. The pointer
    // has moved by (5, 2) between them, so the copy lies at (8, 6) with the scales of the
    // original.
    app.Click(Inches(1.2, 4.9));
    app.Click(Inches(6.2, 6.9));
    app.MoveTo(Inches(5, 3));
    app.RightClick();
    app.MoveTo(Inches(10, 1));

    // Taken before the forced repaint, so remains of zones or outlines would make the two pictures
    // differ.
    const Picture edited = app.CapturePage();
    InvalidateRect(app.Document(), nullptr, FALSE);
    app.Settle();
    EXPECT_TRUE(PicturesMatch(edited, app.CapturePage()));

    const auto saved = app.SavedScene();
    const std::vector<GE*> all = saved->Elements();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(IsNear(all[0]->Position(), Inches(3, 4)));
    EXPECT_TRUE(IsNear(all[1]->Position(), Inches(8, 6)));
    EXPECT_NEAR(all[1]->scaleX, 2, 0.1);
    EXPECT_NEAR(all[1]->scaleY, 2, 0.1);
}

TEST(Editing, SelectNextStepsDownAtOnceAndAtEveryClick)
{
    Program app;
    {
        TestScene scene;
        for (const int x : {2, 5, 8})
            scene.AddRect(Inches(x, 2));
        app.Open(scene);
    }
    app.Click(Inches(8, 2));
    // Steps at once from the rectangle at 8 to the one below it, at 5. The click that follows is
    // on empty page and still steps on, to the one at 2, which is then cut. The one at 5 is now
    // the lowest.
    app.Command(CMD_SELECT_NEXT);
    app.Click(Inches(5, 6));
    app.RightClick();
    app.Command(CMD_CUT);

    const auto saved = app.SavedScene();
    ASSERT_EQ(saved->Elements().size(), 2u);
    EXPECT_TRUE(IsNear(saved->Elements().front()->Position(), Inches(5, 2)));
}

TEST(Editing, WhatIsCutFromOneSceneLooksTheSamePastedIntoAnother)
{
    Program app;
    {
        TestScene scene;
        scene.Group({scene.AddEllipse(Inches(2, 2)), scene.AddAny(GE_BEZIER, Inches(3, 3))});
        // Holds letter pairs that fonts commonly set closer together, such as AV and To, so a
        // change in spacing would show in the comparison.
        scene.AddText(Inches(6, 2), "AVATAR\nTo way");
        scene.AddAny(GE_POLY, Inches(6, 5));
        app.Open(scene);
    }
    // Parks the pointer away from the elements, so that nothing drawn under it gets into the
    // picture.
    app.MoveTo(Inches(10, 7));
    const Picture original = app.CapturePage();
    app.Command(CMD_SELECT_ALL);
    app.Command(CMD_CUT);
    EXPECT_TRUE(app.SavedScene()->Elements().empty());

    app.Open(TestScene{}, "empty.wsc");
    app.Command(CMD_PASTE);
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), original));
    app.Command(CMD_PASTE);
    // One paste brings 5 elements: the ellipse, the curve, their group, the text and the polygon.
    EXPECT_EQ(app.SavedScene()->Elements().size(), 10u);
}

TEST(Editing, WhatIsPastedOntoALayerThatIsHiddenAndLockedIsNeitherShownNorEdited)
{
    Program app;
    {
        TestScene scene;
        scene.AddRect(Inches(4, 3), {2616, 1308})->layer = 2;
        app.Open(scene);
    }
    app.Command(CMD_SELECT_ALL);
    app.Command(CMD_COPY);
    {
        TestScene scene;
        scene.HideAndLock(2);
        app.Open(scene, "hidden.wsc");
    }
    app.MoveTo(Inches(10, 7));
    const Picture empty = app.CapturePage();
    app.Command(CMD_PASTE);
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), empty));
    app.Command(CMD_SELECT_ALL);
    EXPECT_FALSE(app.Menu(CMD_DELETE).enabled);
    // Drags from the middle of the hidden element. Its place is checked below and must not have
    // changed.
    app.Drag(Inches(4, 3), Inches(7, 5));

    const auto saved = app.SavedScene();
    ASSERT_EQ(saved->Elements().size(), 1u);
    EXPECT_EQ(saved->Elements()[0]->layer, 2);
    EXPECT_TRUE(IsNear(saved->Elements()[0]->Position(), Inches(4, 3)));
}

TEST(Editing, AVertexEditSurvivesARepaintAndIsKeptWhenACommandEndsIt)
{
    Program app;
    {
        TestScene scene;
        scene.AddPoly({}, {Inches(2, 2), Inches(6, 2), Inches(4, 6)});
        app.Open(scene);
    }
    app.Click(Inches(4, 3));
    // The first click selects the triangle, and this one, just above its lowest corner, starts the
    // editing of its vertices.
    app.Click(Inches(4, 5.7));
    app.Drag(Inches(6, 2), Inches(9, 3));
    app.MoveTo(Inches(10, 7));
    const Picture editing = app.CapturePage();
    InvalidateRect(app.Document(), nullptr, FALSE);
    app.Settle();
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), editing));

    // No right click has ended the editing, so saving has to end it and keep the moved vertex.
    const auto saved = app.SavedScene();
    EXPECT_TRUE(IsNear(GetGEVertices(saved->Elements().at(0)).at(1), Inches(9, 3)));
}

TEST(Editing, ThreeVerticesCloseWhenTheLastIsDroppedOnTheFirstOnAGrid)
{
    Program app;
    {
        TestScene scene;
        scene.AddPoly({}, {Inches(2, 2), Inches(6, 2), Inches(4, 6)}, false);
        SetGridSpacing(scene.Header(), {654, 654});
        SetSnapToGrid(scene.Header(), true);
        app.Open(scene);
    }
    app.Command(CMD_SELECT_ALL);
    app.Click(Inches(4, 5.7));
    // Dropped 0.05 inch off on both axes, the vertex snaps to (2, 2), where the first one is. The
    // two become one and the polygon closes, which leaves two vertices. They are compared exactly,
    // since neither was to move.
    app.Drag(Inches(4, 6), Inches(2.05, 1.95));
    app.RightClick();

    const auto saved = app.SavedScene();
    GE* const polygon = saved->Elements().at(0);
    EXPECT_TRUE(polygon->data.poly.closed);
    EXPECT_EQ(GetGEVertices(polygon), (std::vector{Inches(2, 2), Inches(6, 2)}));
}

TEST(Editing, TheNodeDialogShowsTheRatioFixedBesideALine)
{
    Program app;
    {
        TestScene scene;
        GE* const bezier = scene.AddBezier({}, {Inches(2, 2), Inches(3, 3), Inches(4, 3), Inches(5, 2),
                                                Inches(6, 6), Inches(4, 6), Inches(2, 6)});
        PolyDrawPath& path = bezier->data.bezier.path;
        // Node 3, at (5, 2), fixes the ratio of its two sides at 2.
        path.nodes[3] = {NODE_SMOOTH, TRUE, 2, FALSE, 180, 0};
        // Turns the last three points from a curve into ends of straight lines, so node 3 has a
        // curve before it and a line after it.
        for (const int line : {4, 5, 6}) {
            path.types[line] = PT_LINETO;
            path.nodes[line] = kLineNode;
        }
        // Has to follow the changes above, which were made directly in the path.
        UpdateGE(scene, bezier);
        app.Open(scene);
    }
    app.Command(CMD_SELECT_ALL);
    app.Click(Inches(4, 5.7));
    app.Click(Inches(5, 2));
    app.DoubleClick(Inches(5, 2));
    const ProgramDialog dialog = app.Dialog("Bezier Curve Editing");
    EXPECT_TRUE(dialog.IsChecked(IDC_NODE_FIXED_LENGTHS));
    EXPECT_EQ(dialog.Text(IDC_NODE_RATIO), "2.00");
    dialog.Press(IDCANCEL);
    app.RightClick();
    app.RightClick();
}

} // namespace
