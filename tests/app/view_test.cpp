// Zooming, scrolling and rendering in a scene window, and the three bars around it.

#include "common/window.h"
#include "tests/app/program.h"

namespace {

// Works a scene window and its bars with the mouse, keys, commands and posted messages, and judges
// the outcome by captured pixels, status texts, window styles and sizes. The View tests share a
// page with a red rectangle and a yellow ellipse on a grid, so counting a colour tells which shape
// is in view. Captures taken early in a test are the reference for later ones, so the order of
// steps matters.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGridDot = 0x555555;
// Client pixels of the ribbon, not page positions.
constexpr POINT kNewButton{16, 16};
constexpr POINT kUndoButton{130, 16};

void OpenShapesOnAGrid(Program& app)
{
    TestScene scene;
    scene.Header().viewFlags |= VIEW_SHOW_GRID;
    scene.AddRect(Inches(2, 2), {2000, 2000});
    scene.AddEllipse(Inches(6, 4), {3000, 2000});
    app.Open(scene);
}

// What a repaint of everything changes is what was left behind.
testing::AssertionResult ShowsNoLeftovers(Program& app)
{
    const Picture before = app.Capture();
    InvalidateRect(app.Document(), nullptr, FALSE);
    // Without this wait the second capture could be taken before the repaint.
    app.Settle();
    return PicturesMatch(before, app.Capture());
}

TEST(View, ZoomsToTheBoxScrollsAndComesBack)
{
    Program app;
    OpenShapesOnAGrid(app);
    const Picture whole = app.CapturePage();
    app.Keys({VK_SHIFT, VK_F7});
    app.Click(Inches(1, 1));
    app.RightClick();
    EXPECT_EQ(app.Status(PANE_ZOOM), "View: 200%");
    EXPECT_TRUE(HasStyle(app.Document(), WS_HSCROLL | WS_VSCROLL));
    // At 200% a shape covers about four times the pixels; asking for more than three leaves room
    // for its edges.
    EXPECT_GT(app.CapturePage().Count(kRed), 3 * whole.Count(kRed));
    EXPECT_TRUE(ShowsNoLeftovers(app));

    // Selects the rectangle, so that scrolling has to move its marks cleanly as well.
    app.Click(Inches(2, 2));
    app.SaveScreen("zoomed");
    PostMessageA(app.Document(), WM_HSCROLL, SB_LINEDOWN, 0);
    app.Settle();
    EXPECT_TRUE(ShowsNoLeftovers(app));
    PostMessageA(app.Document(), WM_HSCROLL, SB_PAGEDOWN, 0);
    app.Settle();
    EXPECT_EQ(app.CapturePage().Count(kRed), 0);

    // The marks would otherwise differ from the first capture, which has none.
    app.Command(CMD_DESELECT_ALL);
    app.Keys({VK_SHIFT, VK_F8});
    EXPECT_FALSE(HasStyle(app.Document(), WS_HSCROLL));
    EXPECT_TRUE(PicturesMatch(app.CapturePage(), whole));
}

TEST(View, RendersSmoothEdgesAndKeepsTheGrid)
{
    Program app;
    OpenShapesOnAGrid(app);
    const Picture preview = app.CapturePage();
    for (const UINT render : {CMD_RENDER, CMD_RENDER_SELECTED, CMD_RENDER_WINDOW}) {
        SCOPED_TRACE(render);
        // This command needs a selection, and the ellipse lies here.
        if (render == CMD_RENDER_SELECTED)
            app.Click(Inches(6, 4));
        app.Command(render);
        // The command takes its area from a drag that follows it; this box is centred on (6, 4),
        // where the ellipse was put.
        if (render == CMD_RENDER_WINDOW)
            app.Drag(Inches(4, 2), Inches(8, 6));
        const Picture rendered = app.CapturePage();
        EXPECT_NE(rendered.pixels, preview.pixels);
        // Smoothing blends the edge pixels into other colours, so a twentieth may differ: 50 for a
        // count of 1000.
        EXPECT_NEAR(rendered.Count(kYellow), preview.Count(kYellow), preview.Count(kYellow) / 20);
        EXPECT_NEAR(rendered.Count(kGridDot), preview.Count(kGridDot), 5);
        // Goes back to the preview, so that each kind of render starts from the same picture.
        app.Keys({VK_F3});
        EXPECT_TRUE(PicturesMatch(app.CapturePage(), preview));
    }
}

TEST(View, OnlyTheActiveSceneShowsMarksAndFollowsTheMouse)
{
    Program app;
    OpenShapesOnAGrid(app);
    // Puts the starting scene and this one side by side, so that both can be captured whichever is
    // active.
    app.Command(CMD_TILE);
    const HWND shapes = app.Document();
    const Picture unmarked = app.Capture();
    app.Command(CMD_SELECT_ALL);
    const Picture marked = app.Capture();

    app.Command(CMD_FIRST_DOCUMENT);
    ASSERT_NE(app.Document(), shapes);
    app.MoveToPixel(shapes, {200, 400});
    // The whole client area is compared, rulers included, so a marker that followed the mouse
    // would show up as well as a selection mark.
    EXPECT_TRUE(PicturesMatch(app.Capture(shapes), unmarked));
    app.MoveTo(Inches(5, 4));
    EXPECT_TRUE(app.Status(PANE_POSITION).ends_with(" Inches"));
    app.Command(CMD_FIRST_DOCUMENT + 1);
    // The selection outlasts the switch, and its marks return with the activation.
    EXPECT_TRUE(PicturesMatch(app.Capture(shapes), marked));
}

TEST(View, AnAltDragReachesTheToolAndOpensNoMenu)
{
    Program app;
    OpenShapesOnAGrid(app);
    app.Command(CMD_SELECT_ALL);
    // Both shapes are selected beforehand. The Alt drag round the rectangle takes it out of the
    // selection, so the deletion below removes the ellipse alone.
    app.Holding(VK_MENU, [&] { app.Drag(Inches(0.3, 0.3), Inches(3.5, 3.5)); });
    app.Keys({VK_DELETE});
    const Picture page = app.CapturePage();
    EXPECT_GT(page.Count(kRed), 0);
    EXPECT_EQ(page.Count(kYellow), 0);
}

TEST(Bars, AButtonActsOnlyWhenItIsReleasedOverItself)
{
    Program app;
    const HWND ribbon = app.Child("pribbonbar");
    // The lowest rows of an icon take no click.
    app.ClickPixel(ribbon, {kNewButton.x, 26});
    EXPECT_EQ(app.Documents().size(), 1U);
    const Picture resting = app.Capture(ribbon);
    app.MoveToPixel(ribbon, kNewButton);
    EXPECT_EQ(app.Status(), "Open a new scene window");
    app.LeftButton(true);
    const Picture pressed = app.Capture(ribbon);
    EXPECT_NE(pressed.pixels, resting.pixels);
    // Sliding off with the button held lets the icon up, and the release there must open nothing.
    app.MoveToPixel(ribbon, {40, 16});
    EXPECT_TRUE(PicturesMatch(app.Capture(ribbon), resting));
    app.LeftButton(false);
    EXPECT_EQ(app.Documents().size(), 1U);

    app.MoveToPixel(ribbon, kUndoButton);
    app.LeftButton(true);
    EXPECT_TRUE(PicturesMatch(app.Capture(ribbon), resting)) << "a disabled button stays up";
    app.LeftButton(false);

    app.MoveToPixel(ribbon, kNewButton);
    app.LeftButton(true);
    // Far outside the ribbon, yet coming back with the button still held has to press the icon in
    // again.
    app.MoveToPixel(ribbon, {16, 300});
    app.MoveToPixel(ribbon, kNewButton);
    EXPECT_TRUE(PicturesMatch(app.Capture(ribbon), pressed));
    app.LeftButton(false);
    EXPECT_EQ(app.Documents().size(), 2U);
}

TEST(Bars, FollowTheDocumentAndGiveUpTheirRoom)
{
    Program app{{"NOSAVECHECK=1"}};
    for (const char* bar : {"pstatus", "ptoolbar", "pribbonbar"})
        EXPECT_TRUE(GetWindowLongA(app.Child(bar), GWL_STYLE) & WS_BORDER) << bar;
    const HWND toolbar = app.Child("ptoolbar");
    // Buttons fill cells of 32 pixels: y = 8 * 32 + 16 = 272 is the middle of the ninth row.
    app.ClickPixel(toolbar, {16, 8 * 32 + 16});
    app.Drag(Inches(1, 1), Inches(3, 3));
    app.RightClick();
    EXPECT_EQ(app.ColorAt(Inches(2, 2)), kRed);
    app.ClickPixel(app.Child("pribbonbar"), kUndoButton);
    EXPECT_EQ(app.CapturePage().Count(kRed), 0);

    SetWindowPos(app.Frame(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    app.Settle();
    // In the lower frame the buttons wrap into two columns, 2 * 32 = 64, so x = 48 below is the
    // middle of the second.
    EXPECT_EQ(Width(ControlRect(toolbar)), 64);
    app.MoveToPixel(toolbar, {48, 16});
    EXPECT_EQ(app.Status(), "Zoom in for a closer view");

    for (const WORD key : {VK_F1, VK_F2, VK_F3})
        app.Keys({VK_SHIFT, key});
    // Each key has hidden one bar, and the document area takes up all the room.
    EXPECT_EQ(ControlRect(app.Child("MDICLIENT")), ClientRectOf(app.Frame()));

    // Cancel in Preferences goes back to the settings file, which still shows the bars.
    app.Command(CMD_PREFERENCES);
    app.Dialog("Preferences").Press(IDCANCEL);
    EXPECT_EQ(Width(ControlRect(toolbar)), 64);
    EXPECT_EQ(Height(ControlRect(app.Child("pribbonbar"))), 33);
}

TEST(Menus, HelpWithoutItsFileSaysSoAndExportAnswersOnlyToItsId)
{
    // Only the one beside the program counts.
    PutTextFile("main.hlp", "somebody's help");
    Program app;
    // The search for help has a key only in the menu's text.
    app.Keys({VK_F2});
    EXPECT_FALSE(app.HasDialog());
    app.Keys({VK_F1});
    EXPECT_EQ(app.AnswerBox(), "Unable to activate help for 'Lumivane'.");
    app.Keys({VK_CONTROL, 'Q'});
    EXPECT_FALSE(app.HasDialog());
    // Posted by id, because Command insists on an enabled menu item. Post does not wait, hence
    // AwaitDialog.
    app.Post(CMD_EXPORT);
    app.AwaitDialog("Export File").Press(IDCANCEL);
}

} // namespace
