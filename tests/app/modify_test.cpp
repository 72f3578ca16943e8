// The Modify menu, whose path tools leave their dialog for the scene and come back to it.

#include "lvdesk/dialogs/modify/align_ids.h"
#include "tests/app/program.h"

namespace {

// Saves the scene and compares the centres of its first two elements, within 2 units for rounding.
// The indexes follow the order of adding: 0 is the rectangle, 1 the ellipse.
void ExpectCentersAt(Program& app, POINT first, POINT second)
{
    const auto saved = app.SavedScene();
    for (const auto& [index, expected] : {std::pair{0, first}, {1, second}}) {
        const POINT center = Center(saved->Elements().at(index)->bounds);
        EXPECT_NEAR(center.x, expected.x, 2) << "element " << index;
        EXPECT_NEAR(center.y, expected.y, 2) << "element " << index;
    }
}

TEST(Modify, AlignFollowsAPickedPathUntilItIsResetAndCombineMergesWhatItPlaced)
{
    Program app;
    {
        TestScene scene;
        scene.AddRect(Inches(2, 1));
        scene.AddEllipse(Inches(4, 1));
        scene.AddBezier({}, {Inches(2, 6), Inches(4, 6), Inches(7, 6), Inches(9, 6)});
        app.Open(scene);
    }
    app.Click(Inches(2, 1));
    app.Click(Inches(4, 1));

    app.Command(CMD_ALIGN);
    app.Dialog("Align Objects").Choose(IDC_ALIGN_TARGET, "Bezier Path").Press(IDC_ALIGN_GET_PATH);
    app.Click(Inches(5, 3));
    ASSERT_FALSE(app.HasDialog()) << "a click beside the curve picks nothing";
    // All control points have y = 6, so the curve is a straight line from x = 2 to x = 9, and this
    // click lies on it. The two objects then go to its ends.
    app.Click(Inches(3, 6));
    app.Dialog("Align Objects").Press(IDOK);
    ExpectCentersAt(app, Inches(2, 6), Inches(9, 6));

    app.Command(CMD_ALIGN);
    app.Dialog("Align Objects").Press(IDC_ALIGN_RESET_PATH);
    EXPECT_FALSE(app.Dialog("Align Objects").IsEnabled(IDC_ALIGN_RESET_PATH));
    app.Dialog("Align Objects").Press(IDOK);
    // Without a picked path the objects go to a line across the middle of the page, inset by a
    // fortieth of its 11 inch width: from x = 0.275 to x = 10.725.
    const POINT start = Inches(11.0 / 40, 4.25), end = Inches(11 - 11.0 / 40, 4.25);
    ExpectCentersAt(app, start, end);

    app.Command(CMD_COMBINE_CURVES);
    app.SaveScreen("combined");
    // Three elements become two: the aligned pair is merged into one, and the curve that served as
    // the path stays.
    EXPECT_EQ(app.SavedScene()->Elements().size(), 2u);
    EXPECT_NE(app.Menu(CMD_UNDO).text.find("Combine"), std::string::npos);
    app.Command(CMD_UNDO);
    ExpectCentersAt(app, start, end);
}

} // namespace
