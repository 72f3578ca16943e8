/*
 * Drives the text tools as a user would and compares the lines, pixels, tool mode and undo history
 * they leave behind. Typing goes through BuildMouse: a click sets the starting point, keys draw
 * characters on the window, and a further click turns them into one element. Pasting starts with
 * BeginPasteTextGE and then feeds events to PasteTextGE. Editing opens a dialog, so the
 * DialogScript that answers it has to exist first. Tests that compare pixels show the scene before
 * they draw, and style defaults are set before the first click.
 */
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/object/text_edit_ids.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/modeler/build_mouse.h"
#include "tests/modeler/edit_mouse.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/handle_count.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

using Lines = std::vector<std::string_view>;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A string_view owns no characters, so the result must be used before the element is edited or
// deleted.
Lines LinesOf(const GE* ge)
{
    Lines lines;
    for (const TextRun& run : ge->data.text.Runs())
        lines.push_back(run.Text());
    return lines;
}

// The origin of run 0 is in the element's own coordinates; worldXform carries it to the scene.
// Comparing this point before and after an edit shows whether the first line stayed put, whatever
// happened to the element's position or box.
POINT FirstBaseline(HDC dc, const GE* ge)
{
    return TransformPoint(ge->worldXform, GetTextRunOrigin(ge, 0, EmSize(dc, ge->data.text)));
}

// The lambda copies the text and the button, because it runs later, when the dialog opens and the
// arguments are long gone. The selection 0 to -1 covers the whole field, so the new text replaces
// the old instead of being inserted into it. IDCANCEL as the button gives a user who types and
// then thinks better of it.
DialogScript::Script Rewrite(std::string text, int button = IDOK)
{
    return [=](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_TEXT_EDIT_FIELD, EM_SETSEL, 0, -1);
        SendDlgItemMessageA(dialog, IDC_TEXT_EDIT_FIELD, EM_REPLACESEL, TRUE,
                            reinterpret_cast<LPARAM>(text.c_str()));
        Press(dialog, button);
    };
}

TEST(TextBuilder, KeysMakeLines)
{
    // Surplus backspaces do nothing. One return before the first character vanishes, two leave one
    // empty line, and returns at the end are dropped. \r and \n each break a line, so "a\r\nb" has
    // an empty line in the middle. In "a\rb\b\bc" the second backspace takes the break itself, and
    // c joins a. With a repeat count of 3, three breaks are taken back by three backspaces. The
    // expected literal is split after \xE9 because the b that follows would be read as another hex
    // digit.
    const struct {
        const char* keys;
        int repeats;
        Lines lines;
    } cases[] = {
        {"ab\b\b\b\bc", 1, {"c"}},
        {"\ra", 1, {"a"}},
        {"\r\ra\r\nb\r\r", 1, {"", "a", "", "b"}},
        {"a\rb\b\bc", 1, {"ac"}},
        {"a\xE9\r\bb",
         3,
         {"aaa\xE9\xE9\xE9"
          "bbb"}},
        {"\r\r", 1, {}},
    };
    for (const auto& c : cases) {
        TestScene scene;
        BuildMouse mouse{scene, GE_TEXT};
        mouse.Click({2000, 2000});
        mouse.Type(c.keys, c.repeats);
        mouse.Click({9000, 9000});
        // Text without a character makes no element, so the list is tested before its first entry
        // is read.
        EXPECT_EQ(scene.Elements().empty() ? Lines{} : LinesOf(scene.Elements()[0]), c.lines);
        // Committed text leaves the tool ready for the next one; a closing click with nothing to
        // commit ends it.
        EXPECT_EQ(GetToolMode(), c.lines.empty() ? TOOL_IDLE : TOOL_BUILDING);
    }
}

TEST(TextBuilder, EscapeDiscardsTheTextAndWaitsForANewOne)
{
    TestScene scene;
    BuildMouse mouse{scene, GE_TEXT};
    // The second click must start afresh at the same place. A single element reading "kept" shows
    // both that Escape stored nothing and that no character of the first text leaked into the
    // second.
    for (const char* keys : {"lost\x1B", "kept"}) {
        mouse.Click({2000, 2000});
        mouse.Type(keys);
    }
    mouse.Click({9000, 9000});
    ASSERT_EQ(scene.Elements().size(), 1u);
    EXPECT_EQ(LinesOf(scene.Elements()[0]), Lines{"kept"});
}

// Rows of colour under the text, so that a pixel put back in the wrong place shows.
void PaintStripes(HDC dc)
{
    const InPixels inPixels{dc};
    for (int y = 0; y < 800; y += 3) {
        const RECT row{0, y, 1200, y + 3};
        // Red repeats after 256 rows and blue after 200, together only after 6400, so no two of
        // the stripes drawn here share a colour.
        FillRect(dc, &row, OwnedBrush{CreateSolidBrush(RGB(y % 256, 90, 255 - y % 200))}.Get());
    }
}

TEST(TextBuilder, EachCharacterStandsOnAWhiteCellRightAfterTheOneBeforeFromTheClickPoint)
{
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // While typing, the text grows rightwards from the click whatever the alignment, so the left
    // edge is expected at the same pixel in all three cases.
    for (const TextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER}) {
        TestScene scene;
        scene.Show();
        TextData& style = scene.Header().defaultData[GE_TEXT].text;
        style.fontWidth = style.fontHeight = 3 * style.fontHeight;
        style.align = align;
        // Kerning is switched on in the style so that the width check below can tell that typing
        // ignores it; A and V are a pair that kerning usually draws together.
        style.kerning = TRUE;

        BuildMouse mouse{scene, GE_TEXT};
        const POINT click{7000, 3000};
        mouse.Click(click);
        // Each call starts from a plain blue window and leaves the text empty again, with one
        // backspace for each key. The first timer message hides the caret, which would otherwise
        // widen the measured bounds; the second brings it back, so that the next call finds the
        // same blink phase.
        const auto typed = [&](std::string_view keys) {
            {
                // The pixel mapping must end with this block, before the mouse types in scene
                // coordinates again.
                const InPixels inPixels{scene};
                const RECT screen{0, 0, 2000, 2000};
                FillRect(scene, &screen, OwnedBrush{CreateSolidBrush(kBlue)}.Get());
            }
            mouse.Type(keys);
            mouse.Send(WM_TIMER); // the caret blinks off
            const Picture picture = CaptureClientArea(scene.Window());
            mouse.Send(WM_TIMER);
            mouse.Type(std::string(keys.size(), '\b'));
            return picture;
        };
        const Picture pair = typed("AV");
        const RECT cells = pair.BoundsOfAllBut(kBlue);
        const POINT at = ToDevice(scene, click);
        EXPECT_EQ(cells.left, at.x) << "alignment " << int{align};
        // The click marks a height inside the cell, not its top or bottom edge.
        EXPECT_TRUE(cells.top < at.y && at.y < cells.bottom);
        EXPECT_GT(pair.Count(kWhite), 0);
        EXPECT_GT(pair.Count(RGB(0, 0, 0)), 0);
        // Unkerned, each by its own width.
        EXPECT_NEAR(Width(cells),
                    Width(typed("A").BoundsOfAllBut(kBlue)) + Width(typed("V").BoundsOfAllBut(kBlue)), 1);
    }
}

TEST(TextBuilder, BackspaceAndTheEndOfTypingPutBackExactlyWhatWasUnderTheCharacters)
{
    // The spacing decides how far the second line lies from the first. At -150 it moves closer,
    // where cells of the two lines may overlap and what was saved under one can contain part of
    // the other.
    for (const int lineSpacing : {0, 400, -150}) {
        TestScene scene;
        scene.Show();
        TextData& style = scene.Header().defaultData[GE_TEXT].text;
        style.fontWidth = style.fontHeight = 3 * style.fontHeight;
        style.lineSpacing = lineSpacing;
        style.charSpacing = 40;
        PaintStripes(scene);
        const Picture before = CaptureClientArea(scene.Window());

        BuildMouse mouse{scene, GE_TEXT};
        mouse.Click({3000, 3000});
        // Two pictures are needed. This one is what backspacing must return to, with the tool
        // still waiting for keys; the earlier one, taken before the tool began, is what ending the
        // tool must return to.
        const Picture clicked = CaptureClientArea(scene.Window());
        mouse.Type("Wg\rjy");
        EXPECT_FALSE(PicturesMatch(CaptureClientArea(scene.Window()), clicked));
        // Five backspaces for W, g, the break, j and y.
        mouse.Type("\b\b\b\b\b");
        EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), clicked))
            << "line spacing " << lineSpacing;
        // The keys are typed twice over and left standing, so that the right button has to put
        // back several lines in one go.
        mouse.Type("Wg\rjy", 2);
        mouse.Send(WM_RBUTTONDOWN);
        EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), before))
            << "line spacing " << lineSpacing;
    }
}

// However long the text, what lies under its characters is kept without an object of the system's for each,
// of which a process may only have so many.
TEST(TextBuilder, ALongTextHoldsAFewSystemObjectsAndBackspacePutsBackExactly)
{
    constexpr int kLines = 40;
    constexpr std::string_view kLine = "Lorem ipsum, dolor sit amet.";
    constexpr int kRepeats = 4; // each key held down, so that a line is 112 characters
    TestScene scene;
    scene.Show();
    PaintStripes(scene);
    BuildMouse mouse{scene, GE_TEXT};
    mouse.Click({300, 600});
    const Picture clicked = CaptureClientArea(scene.Window());

    // Counted after the click, so that only what the characters add is measured, not what the tool
    // took when it began.
    const int handles = OpenHandleCount();
    int most = 0;
    for (int line = 0; line < kLines; ++line) {
        mouse.Type(kLine, kRepeats);
        mouse.Type("\r");
        // The peak is taken line by line, since objects held for a while and then released would
        // not show at the end.
        most = std::max(most, OpenHandleCount() - handles);
    }
    EXPECT_LE(most, 4) << "objects held by " << kLines * kLine.size() * kRepeats << " characters";
    EXPECT_FALSE(PicturesMatch(CaptureClientArea(scene.Window()), clicked));

    // One key with a repeat count that reaches past every character and line.
    mouse.Type("\b", 2 * kLines * (kLine.size() * kRepeats + 1));
    EXPECT_TRUE(PicturesMatch(CaptureClientArea(scene.Window()), clicked));
    mouse.Click({9000, 9000});
    EXPECT_TRUE(scene.Elements().empty());
}

// A cancel comes from the system (a minimise, a box, another window taking the mouse), not from the user.
TEST(TextBuilder, ACancelKeepsWhatWasTypedAndEscapeOrTheRightButtonThrowItAway)
{
    // WM_NULL marks the case whose keys already end the text, with Escape, so nothing more is
    // sent. A cancel leaves the tool idle even when there was nothing to keep, while Escape and
    // the right button leave it waiting for another click.
    const struct {
        std::string_view keys;
        UINT then;
        Lines kept;
        ToolMode mode;
    } cases[] = {
        {"kept\rtoo", WM_CANCELMODE, {"kept", "too"}, TOOL_IDLE},
        {"\r\r", WM_CANCELMODE, {}, TOOL_IDLE},
        {"lost", WM_RBUTTONDOWN, {}, TOOL_BUILDING},
        {"lost\x1B", WM_NULL, {}, TOOL_BUILDING},
    };
    for (const auto& c : cases) {
        TestScene scene;
        BuildMouse mouse{scene, GE_TEXT};
        mouse.Click({2000, 2000});
        mouse.Type(c.keys);
        if (c.then != WM_NULL)
            mouse.Send(c.then);
        EXPECT_EQ(scene.Elements().empty() ? Lines{} : LinesOf(scene.Elements()[0]), c.kept) << c.keys;
        EXPECT_EQ(GetToolMode(), c.mode) << c.keys;
    }
}

TEST(TextBuilder, ATextThatCannotBeMeasuredIsNotCommitted)
{
    TestScene scene;
    // With a font width of zero the text can be typed but not measured, so the failure comes at
    // the closing click. It must show one box, add neither an element nor an undo step, and end
    // the tool.
    scene.Header().defaultData[GE_TEXT].text.fontWidth = 0;
    const MessageBoxes boxes;
    BuildMouse mouse{scene, GE_TEXT};
    mouse.Click({2000, 2000});
    mouse.Type("a");
    mouse.Click({});
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(scene.Elements().empty() && IsUndoEmpty(scene));
    EXPECT_EQ(GetToolMode(), TOOL_IDLE);
}

TEST(PasteText, AClickPlacesItAndACancelDropsIt)
{
    // Declared first and so destroyed last, after the scene and everything the pastes were given.
    const LeakCheck leaks;
    TestScene scene;
    const GE* const source = scene.AddText({700, 100}, "pasted");
    for (const UINT giveUp : {WM_CANCELMODE, WM_RBUTTONDOWN}) {
        // Each paste gets a fresh copy, so the source stays in the scene for the next one. After a
        // cancel the source must be the only element left.
        BeginPasteTextGE(scene, CopyGE(source), {});
        // The position is shown in inches at 1308 units to the inch: 1308 is 1.00 and 2616 is
        // 2.00.
        PasteTextGE(scene, {WM_MOUSEMOVE, {1308, 2616}});
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Position = 1.00, 2.00 Inches");
        PasteTextGE(scene, {giveUp});
        EXPECT_EQ(GetToolMode(), TOOL_IDLE);
        EXPECT_EQ(scene.Elements().size(), 1u);
    }
    // The counter is static because the replacement must be a plain function pointer, which a
    // lambda with captures cannot become. The unary plus forces that conversion.
    static int beeps = 0;
    const ImportPatch beep{"ZelBeep", +[](DWORD, DWORD) WINAPI -> BOOL { return ++beeps; }};
    BeginPasteTextGE(scene, CopyGE(source), {});
    for (const UINT rejected : {WM_CHAR, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PasteTextGE(scene, {rejected, {3000, 4000}});
    EXPECT_EQ(beeps, 2);
    PasteTextGE(scene, {WM_CANCELMODE});

    ExpectOneUndoStep(scene, "Paste Text", [&] {
        // The last argument is the reference point from which the text keeps its distance. The
        // source stands at (700, 100), which is (500, 100) from (200, 0), so a click at (3000,
        // 4000) puts the copy at (3500, 4100).
        BeginPasteTextGE(scene, CopyGE(source), {200, 0});
        PasteTextGE(scene, {WM_LBUTTONDOWN, {3000, 4000}});
    });
    EXPECT_EQ(scene.Elements().back()->Position(), (POINT{3500, 4100}));
}

TEST(TextEdit, ReplacesTheLinesAndKeepsTheFirstBaselineEvenWhenTurned)
{
    for (const float angle : {0.0f, 2.0f}) {
        TestScene scene;
        GE* const text = scene.AddText({6000, 5000}, "one\ntwo");
        RotateGE(text, angle);
        UpdateGE(scene, text);
        // FirstBaseline reads worldXform, so it is called after UpdateGE has taken in the
        // rotation.
        const POINT before = FirstBaseline(scene, text);
        const DialogScript user{[](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_TEXT_EDIT_FIELD), "one\r\ntwo\r\n");
            // Rewrite returns a function, which is called at once on the dialog already open. The
            // empty line in the middle must survive and those at the end must go.
            Rewrite("a much longer line\r\n\r\nlast\r\n\r\n")(dialog);
        }};
        ExpectOneUndoStep(scene, "Text Edit",
                          [&] { EXPECT_EQ(EditTextGE(scene, text), TextEditResult::Changed); });

        EXPECT_EQ(LinesOf(text), (Lines{"a much longer line", "", "last"}));
        EXPECT_NEAR(FirstBaseline(scene, text).x, before.x, 2);
        EXPECT_NEAR(FirstBaseline(scene, text).y, before.y, 2);
        // The longer line widens the box, and the box is centred on the element's origin again.
        // The element therefore has to move for the baseline to stay; the tolerance of 2 allows
        // for rounding.
        EXPECT_NEAR(Center(text->data.text.textBox).x, 0, 2);
    }
}

TEST(TextEdit, CancelledUntouchedOrFailedItLeavesTheTextAndTheHistory)
{
    TestScene scene;
    GE* const text = scene.AddText({6000, 5000}, "one");
    // A step made and undone leaves the undo list empty and one redo step waiting. An edit that
    // wrongly opened a step would show in the undo list or cost that redo step.
    BeginUndoStep(scene);
    CloneGE(scene, text);
    UndoStep(scene);
    text->data.text.fontWidth = 0;
    const std::vector<std::string> before = SnapshotScene(scene);

    const MessageBoxes boxes;
    // One function for each attempt: new text but Cancel, OK without a change, and new text with
    // OK, which fails on the zero font width. Only the last may show a box.
    const DialogScript user{Rewrite("two", IDCANCEL), [](HWND dialog) { Press(dialog, IDOK); },
                            Rewrite("two")};
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(EditTextGE(scene, text), TextEditResult::Unchanged);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(SnapshotScene(scene), before);
    EXPECT_TRUE(IsUndoEmpty(scene) && !IsRedoEmpty(scene));
}

TEST(TextEdit, TheEditZoneDeletesATextThatIsCutAway)
{
    TestScene scene;
    GE* const text = scene.AddText({6000, 5000}, "one");
    // Cutting the three characters of "one" leaves nothing to store, so OK removes the element.
    // The step is then named "Delete" rather than "Text Edit".
    const DialogScript user{[](HWND dialog) {
        SendDlgItemMessageA(dialog, IDC_TEXT_EDIT_FIELD, EM_SETSEL, 0, 3);
        Press(dialog, IDC_TEXT_EDIT_CUT);
        Press(dialog, IDOK);
    }};
    ExpectOneUndoStep(scene, "Delete", [&] { EditMouse{scene}.Press(text, kEditZone); });
    EXPECT_TRUE(scene.Elements().empty());
}

TEST(TextEdit, JoinsTheRandomUndoTestWithPastedText)
{
    // Finds the first text from the top, or null when the scene has none; the operations below
    // then do nothing.
    const auto anyText = [](TestScene& scene) -> GE* {
        for (GE* ge : TopDown(scene, kPickableGE.TopLevel())) {
            if (ge->type == GE_TEXT)
                return ge;
        }
        return nullptr;
    };
    std::vector<SceneOperation> operations = BasicSceneOperations();
    operations.push_back({"Text Edit", [&](TestScene& scene, Dice& dice) {
                              if (GE* const text = anyText(scene)) {
                                  // The script lives for just one edit. The number drawn from the
                                  // dice makes it likely that the text really changes.
                                  const DialogScript user{
                                      Rewrite("line\r\n" + std::to_string(dice.Between(1, 99999)))};
                                  EditTextGE(scene, text);
                              }
                          }});
    operations.push_back({"Paste Text", [&](TestScene& scene, Dice& dice) {
                              if (const GE* const text = anyText(scene)) {
                                  // With the text's own position as the reference point, the copy
                                  // lands exactly on the point clicked.
                                  BeginPasteTextGE(scene, CopyGE(text), text->Position());
                                  PasteTextGE(scene, {WM_LBUTTONDOWN, dice.Point(scene)});
                              }
                          }});
    RunRandomUndoTest(operations, 2);
}

} // namespace
