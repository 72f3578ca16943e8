// Drawing scenes with the mouse and the keyboard.

#include "lvdesk/base/preferences.h"
#include "tests/app/program.h"

namespace {

// The mouse moves by pixels, which are this many logical units at most.
constexpr int kSlack = 30;

// Takes the pen's width off each side of the bounds and compares what is left. With a pen 10 wide,
// bounds from 990 to 2010 become 1000 to 2000. `from` and `to` are the top left and bottom right
// corners, whichever way the element was drawn.
testing::AssertionResult Covers(const GE* ge, GEType type, POINT from, POINT to)
{
    const int pen = ge->attr.pen.lopnWidth.x;
    const RECT box = Inflated(ge->bounds, -pen, -pen);
    const auto isNear = [](POINT a, POINT b) { return std::max(abs(a.x - b.x), abs(a.y - b.y)) <= kSlack; };
    if (ge->type == type && isNear(TopLeft(box), from) && isNear(BottomRight(box), to))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << GetGETypeName(ge->type) << " from " << box.left << ", " << box.top
                                       << " to " << box.right << ", " << box.bottom;
}

void DragOut(Program& app, UINT command, POINT from, POINT to)
{
    app.Command(command);
    app.Drag(from, to);
}

// Emptying comes first so that `data` is the only format there; text from an earlier call would
// otherwise lie beside a bitmap. Once SetClipboardData succeeds the system owns the handle, so
// callers must not free it.
void PutOnClipboard(UINT format, HANDLE data)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardData(format, data));
    CloseClipboard();
}

void PutTextOnClipboard(std::string_view text)
{
    // The extra byte, zeroed by GMEM_ZEROINIT, is the terminator that CF_TEXT needs and a
    // string_view does not supply. The clipboard takes only movable blocks.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    std::ranges::copy(text, LockedGlobal<char>{block}.Get());
    PutOnClipboard(CF_TEXT, block);
}

TEST(Drawing, AHouseIsSavedAsItWasDrawn)
{
    Program app;
    DragOut(app, CMD_BUILD_RECTANGLE, Inches(2, 4), Inches(6, 7));
    // Drawn up and to the left, 1 inch across but only 0.25 up. The longer way sets the side, so
    // the square reaches from (2.5, 4.5) to (3.5, 5.5).
    DragOut(app, CMD_BUILD_SQUARE, Inches(3.5, 5.5), Inches(2.5, 5.25));
    DragOut(app, CMD_BUILD_ELLIPSE, Inches(6, 1), Inches(8, 2));
    // The drag is the diameter: a circle of 1 inch about (9.5, 1.5).
    DragOut(app, CMD_BUILD_CIRCLE, Inches(9, 1.5), Inches(10, 1.5));
    DragOut(app, CMD_BUILD_LINE, Inches(1, 7), Inches(10, 7));

    // An arc takes two drags. The first runs from the centre to a corner, 0.5 across and 1.5 up,
    // which gives an ellipse from (4.5, 5.5) to (5.5, 8.5). The second begins left of the centre,
    // so the arc starts 0.5 inch to the left of it.
    DragOut(app, CMD_BUILD_ARC, Inches(5, 7), Inches(5.5, 5.5));
    app.Drag(Inches(4, 7), Inches(6, 7));

    app.Command(CMD_BUILD_POLYGON);
    // The fourth click falls on the first corner and closes the polygon.
    for (const POINT corner : {Inches(1.5, 4), Inches(4, 2), Inches(6.5, 4), Inches(1.5, 4)})
        app.Click(corner);

    app.Command(CMD_BUILD_BEZIER);
    // Dragging away from the first node pulls out its control point to (7, 5), and the double
    // click sets the last node. That makes one curve of 4 points. The bounds reach up to the
    // control point, which the curve itself does not touch.
    app.Press(Inches(7, 7));
    app.Linger(300);
    app.MoveTo(Inches(7, 5));
    app.Release(Inches(7, 5));
    app.DoubleClick(Inches(10, 7));

    app.Command(CMD_BUILD_TEXT);
    app.Click(Inches(2, 7.5));
    // The backspace takes back the x, and each line becomes a run of its own: two runs, the second
    // "sweet home".
    app.Type("Home\nsweet homx\be");
    // Ends the text. The right click then ends the tool, and no empty text may be left as a tenth
    // element.
    app.Click(Inches(9, 8));
    app.RightClick();

    // What the tools have left on the screen is what a fresh repaint shows.
    const Picture drawn = app.CapturePage();
    InvalidateRect(app.Document(), nullptr, FALSE);
    app.Settle();
    EXPECT_TRUE(PicturesMatch(drawn, app.CapturePage()));
    app.SaveScreen("house");

    const auto saved = app.SavedScene();
    const std::vector<GE*> elements = saved->Elements();
    ASSERT_EQ(elements.size(), 9U);
    EXPECT_TRUE(Covers(elements[0], GE_RECT, Inches(2, 4), Inches(6, 7)));
    EXPECT_TRUE(Covers(elements[1], GE_SQUARE, Inches(2.5, 4.5), Inches(3.5, 5.5)));
    EXPECT_TRUE(Covers(elements[2], GE_ELLIPSE, Inches(6, 1), Inches(8, 2)));
    EXPECT_TRUE(Covers(elements[3], GE_CIRCLE, Inches(9, 1), Inches(10, 2)));
    EXPECT_TRUE(Covers(elements[4], GE_LINE, Inches(1, 7), Inches(10, 7)));
    EXPECT_TRUE(Covers(elements[5], GE_ARC, Inches(4.5, 5.5), Inches(5.5, 8.5)));
    EXPECT_NEAR(elements[5]->data.arc.startX, -Inches(0.5, 0).x, kSlack);
    EXPECT_TRUE(Covers(elements[6], GE_POLY, Inches(1.5, 2), Inches(6.5, 4)));
    EXPECT_TRUE(elements[6]->data.poly.closed);
    EXPECT_TRUE(Covers(elements[7], GE_BEZIER, Inches(7, 5), Inches(10, 7)));
    EXPECT_EQ(elements[7]->data.bezier.path.count, 4);
    ASSERT_EQ(elements[8]->type, GE_TEXT);
    ASSERT_EQ(elements[8]->data.text.runCount, 2);
    EXPECT_EQ(elements[8]->data.text.runs[1].Text(), "sweet home");
}

TEST(Drawing, FollowsTheDrawModesOfThePreferences)
{
    for (const BuildDrawMode mode : {BUILD_CENTER, BUILD_CORNERS}) {
        {
            // Saved before the program starts, which is a process of its own and knows the modes
            // only from what is stored. The block ends first, so the test's own preferences are
            // restored by then.
            const Restore preferences{gUserDefaults,
                                      {.circleMode = mode,
                                       .ellipseMode = mode,
                                       .rectMode = mode,
                                       .regPolyMode = mode,
                                       .squareMode = mode}};
            SaveUserDefaults();
        }
        Program app;
        for (const UINT command : {CMD_BUILD_CIRCLE, CMD_BUILD_ELLIPSE, CMD_BUILD_RECTANGLE,
                                   CMD_BUILD_REG_POLYGON, CMD_BUILD_SQUARE})
            DragOut(app, command, Inches(5, 4), Inches(7, 5.5));
        app.RightClick();

        const auto saved = app.SavedScene();
        // The drag goes 2 across and 1.5 down. From the centre, a circle has the whole length as
        // its radius, the root of 4 + 2.25 = 2.5, so it is 5 wide; the others are 2 x 2 = 4.
        // Between corners each is 2 wide about x = 6.
        const double centeredWidths[] = {5, 4, 4, 4, 4};
        for (size_t i = 0; i < std::size(centeredWidths); ++i) {
            const GE* const ge = saved->Elements().at(i);
            EXPECT_NEAR(ge->posX, Inches(mode == BUILD_CENTER ? 5 : 6, 0).x, kSlack);
            // Both edges may be off by the slack, so a width gets twice the tolerance of a
            // position.
            EXPECT_NEAR(ge->data.box.width, Inches(mode == BUILD_CENTER ? centeredWidths[i] : 2, 0).x,
                        2 * kSlack);
        }
    }
}

TEST(Drawing, TextAndABitmapArePastedFromAnotherProgram)
{
    Program app;
    PutTextOnClipboard("from\r\nelsewhere");
    app.Keys({VK_CONTROL, 'V'});
    app.Click(Inches(1, 1));

    // A 32-bit pixel holds red in its third byte and a COLORREF in its lowest, so this is RGB(255,
    // 128, 0).
    constexpr uint32_t kOrange = 0xFF8000;
    const std::vector<uint32_t> pixels(40 * 20, kOrange);
    PutOnClipboard(CF_BITMAP, CreateBitmap(40, 20, 1, 32, pixels.data()));
    app.Keys({VK_CONTROL, 'V'});
    // A pasted bitmap needs a file to live in, and the paste goes on once one is named.
    app.ChooseFile("pasted.tga");
    // The drag is 4 inches wide but only 0.5 high. The 40 by 20 pixels keep their shape, so the
    // picture is 2 high and its middle (4, 3) lies below where the drag ended.
    app.Drag(Inches(2, 2), Inches(6, 2.5));
    EXPECT_EQ(app.ColorAt(Inches(4, 3)), RGB(255, 128, 0));

    const auto saved = app.SavedScene();
    ASSERT_EQ(saved->Elements().size(), 2U);
    EXPECT_EQ(saved->Elements()[0]->data.text.Runs().back().Text(), "elsewhere");
    EXPECT_TRUE(Covers(saved->Elements()[1], GE_IMAGE, Inches(2, 2), Inches(6, 4)));
}

TEST(Drawing, APasteOrAWindowCommandLeavesTheBuildWhereItWas)
{
    Program app;
    {
        TestScene scene;
        scene.AddRect(Inches(8, 2), {2000, 2000});
        app.Open(scene);
    }
    app.Command(CMD_SELECT_ALL);
    app.Command(CMD_COPY);
    app.Command(CMD_DESELECT_ALL);

    app.Command(CMD_BUILD_POLYGON);
    app.Click(Inches(1.5, 4));
    app.Click(Inches(4, 2));
    // The paste falls between the second and third corners. The polygon joins the scene only when
    // it is closed, so the pasted rectangle comes before it, as element 1 to its 2.
    app.Command(CMD_PASTE);
    app.Command(CMD_CASCADE);
    app.Click(Inches(6.5, 4));
    app.Click(Inches(1.5, 4));

    app.Command(CMD_BUILD_TEXT);
    app.Click(Inches(2, 6));
    app.Type("ab");
    // The clipboard holds an element and not text, so the typing goes on after the paste, and the
    // later "c" joins "ab" in one run.
    app.Keys({VK_SHIFT, VK_INSERT});
    app.Command(CMD_TILE);
    app.Command(CMD_ARRANGE_ICONS);
    app.Type("c");
    app.Click(Inches(6, 7));

    const auto saved = app.SavedScene();
    const std::vector<GE*> elements = saved->Elements();
    ASSERT_EQ(elements.size(), 5U);
    EXPECT_EQ(elements[1]->type, GE_RECT);
    EXPECT_TRUE(Covers(elements[2], GE_POLY, Inches(1.5, 2), Inches(6.5, 4)));
    EXPECT_EQ(elements[3]->type, GE_RECT);
    ASSERT_EQ(elements[4]->type, GE_TEXT);
    EXPECT_EQ(elements[4]->data.text.Runs().back().Text(), "abc");
}

// What was typed is kept, as a click would have kept it.
TEST(Drawing, PastedTextTakesOverFromABuildThatThenStartsAfresh)
{
    Program app;
    PutTextOnClipboard("pasted");

    app.Command(CMD_BUILD_TEXT);
    app.Click(Inches(2, 6));
    app.Type("typed");
    // Pasted text needs a click to place it, so it takes the mouse from the text being typed. That
    // one is finished first and comes before it in the scene.
    app.Keys({VK_CONTROL, 'V'});
    app.Click(Inches(5, 2));
    // The pasted text was placed by the click before, so this drag has to draw a rectangle of its
    // own.
    DragOut(app, CMD_BUILD_RECTANGLE, Inches(2, 4), Inches(6, 7));

    const auto saved = app.SavedScene();
    const std::vector<GE*> elements = saved->Elements();
    ASSERT_EQ(elements.size(), 3U);
    ASSERT_EQ(elements[0]->type, GE_TEXT);
    EXPECT_EQ(elements[0]->data.text.Runs().back().Text(), "typed");
    ASSERT_EQ(elements[1]->type, GE_TEXT);
    EXPECT_EQ(elements[1]->data.text.Runs().back().Text(), "pasted");
    EXPECT_TRUE(Covers(elements[2], GE_RECT, Inches(2, 4), Inches(6, 7)));
}

// The system cancels what the program was doing when the frame is minimised, but the user has not asked for
// the text to go.
TEST(Drawing, ATextTypedThroughAMinimizeAndRestoreIsKept)
{
    Program app;
    app.Command(CMD_BUILD_TEXT);
    app.Click(Inches(2, 3));
    app.Type("hello world");
    PostMessageA(app.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The message is only posted, so the state has to be waited for. Settle() then lets what
    // follows the minimising run before the frame is restored.
    app.WaitUntil("the frame is minimised", [&] { return IsIconic(app.Frame()); });
    app.Settle();
    PostMessageA(app.Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
    app.WaitUntil("the frame is back", [&] { return !IsIconic(app.Frame()); });
    app.Settle();
    app.SaveScreen("typed_through_minimize");
    // Only this click ends the text. Had the minimising ended it, the words would be missing or in
    // another element.
    app.Click(Inches(6, 6));

    const auto saved = app.SavedScene();
    ASSERT_EQ(saved->Elements().size(), 1U);
    ASSERT_EQ(saved->Elements()[0]->type, GE_TEXT);
    EXPECT_EQ(saved->Elements()[0]->data.text.Runs().back().Text(), "hello world");
}

} // namespace
