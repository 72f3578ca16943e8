#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/object/text_edit_ids.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "tests/modeler/build_mouse.h"
#include "tests/modeler/edit_mouse.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

namespace {

using Lines = std::vector<std::string_view>;

constexpr COLORREF kWhite = RGB(255, 255, 255);

Lines LinesOf(const GE* ge)
{
    Lines lines;
    for (const TextRun& run : ge->data.text.Runs())
        lines.push_back(run.Text());
    return lines;
}

POINT FirstBaseline(HDC dc, const GE* ge)
{
    return TransformPoint(ge->worldXform, GetTextRunOrigin(ge, 0, EmSize(dc, ge->data.text)));
}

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
        EXPECT_EQ(scene.Elements().empty() ? Lines{} : LinesOf(scene.Elements()[0]), c.lines);
        EXPECT_EQ(GetToolMode(), c.lines.empty() ? TOOL_IDLE : TOOL_BUILDING);
    }
}

TEST(TextBuilder, EscapeDiscardsTheTextAndWaitsForANewOne)
{
    TestScene scene;
    BuildMouse mouse{scene, GE_TEXT};
    for (const char* keys : {"lost\x1B", "kept"}) {
        mouse.Click({2000, 2000});
        mouse.Type(keys);
    }
    mouse.Click({9000, 9000});
    ASSERT_EQ(scene.Elements().size(), 1u);
    EXPECT_EQ(LinesOf(scene.Elements()[0]), Lines{"kept"});
}

TEST(TextBuilder, TheFinishedTextLiesWhereItWasTyped)
{
    for (const TextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER}) {
        TestScene scene;
        scene.Show();
        PatBlt(scene, -5000, -5000, 25000, 25000, WHITENESS);
        TextData& style = scene.Header().defaultData[GE_TEXT].text;
        style.fontWidth = style.fontHeight = 3 * style.fontHeight;
        style.align = align;
        style.kerning = TRUE;
        style.charSpacing = 40;
        style.lineSpacing = 150;

        BuildMouse mouse{scene, GE_TEXT};
        mouse.Click({7000, 3000});
        mouse.Type("AVATAR To WAY\rH\rH");
        mouse.Send(WM_TIMER); // the caret blinks off
        const RECT typed = CaptureClientArea(scene.Window()).BoundsOfAllBut(kWhite);
        mouse.Click({});
        DrawGE(scene, scene.Elements().at(0), DRAW_FAST);
        const RECT drawn = CaptureClientArea(scene.Window()).BoundsOfAllBut(kWhite);
        for (const auto edge : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
            EXPECT_NEAR(typed.*edge, drawn.*edge, 1) << "alignment " << int{align};
    }
}

TEST(TextBuilder, ATextThatCannotBeMeasuredIsNotCommitted)
{
    TestScene scene;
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
    const LeakCheck leaks;
    TestScene scene;
    const GE* const source = scene.AddText({700, 100}, "pasted");
    for (const UINT giveUp : {WM_CANCELMODE, WM_RBUTTONDOWN}) {
        BeginPasteTextGE(scene, CopyGE(source), {});
        PasteTextGE(scene, {WM_MOUSEMOVE, {1308, 2616}});
        EXPECT_EQ(GetStatusText(PANE_MESSAGE), "Position = 1.00, 2.00 Inches");
        PasteTextGE(scene, {giveUp});
        EXPECT_EQ(GetToolMode(), TOOL_IDLE);
        EXPECT_EQ(scene.Elements().size(), 1u);
    }
    static int beeps = 0;
    const ImportPatch beep{"ZelBeep", +[](DWORD, DWORD) -> BOOL { return ++beeps; }};
    BeginPasteTextGE(scene, CopyGE(source), {});
    for (const UINT rejected : {WM_CHAR, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PasteTextGE(scene, {rejected, {3000, 4000}});
    EXPECT_EQ(beeps, 2);
    PasteTextGE(scene, {WM_CANCELMODE});

    ExpectOneUndoStep(scene, "Paste Text", [&] {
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
        const POINT before = FirstBaseline(scene, text);
        const DialogScript user{[](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_TEXT_EDIT_FIELD), "one\r\ntwo\r\n");
            Rewrite("a much longer line\r\n\r\nlast\r\n\r\n")(dialog);
        }};
        ExpectOneUndoStep(scene, "Text Edit",
                          [&] { EXPECT_EQ(EditTextGE(scene, text), TextEditResult::Changed); });

        EXPECT_EQ(LinesOf(text), (Lines{"a much longer line", "", "last"}));
        EXPECT_NEAR(FirstBaseline(scene, text).x, before.x, 2);
        EXPECT_NEAR(FirstBaseline(scene, text).y, before.y, 2);
        EXPECT_NEAR(Center(text->data.text.textBox).x, 0, 2);
    }
}

TEST(TextEdit, CancelledUntouchedOrFailedItLeavesTheTextAndTheHistory)
{
    TestScene scene;
    GE* const text = scene.AddText({6000, 5000}, "one");
    BeginUndoStep(scene);
    CloneGE(scene, text);
    UndoStep(scene);
    text->data.text.fontWidth = 0;
    const std::vector<std::string> before = SnapshotScene(scene);

    const MessageBoxes boxes;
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
                                  const DialogScript user{
                                      Rewrite("line\r\n" + std::to_string(dice.Between(1, 99999)))};
                                  EditTextGE(scene, text);
                              }
                          }});
    operations.push_back({"Paste Text", [&](TestScene& scene, Dice& dice) {
                              if (const GE* const text = anyText(scene)) {
                                  BeginPasteTextGE(scene, CopyGE(text), text->Position());
                                  PasteTextGE(scene, {WM_LBUTTONDOWN, dice.Point(scene)});
                              }
                          }});
    RunRandomUndoTest(operations, 2);
}

} // namespace
