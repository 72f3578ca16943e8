/*
 * Puts data on the real clipboard, runs EditCut and EditPaste, and checks the elements, messages
 * and commands that result. A hidden window takes the frame's place and records each WM_COMMAND,
 * so a test sees which command would have been run without running it. Pasted text takes two
 * steps, as EditPaste only selects a tool and PasteTextGE places the text on the click.
 */
#include "lvdesk/shell/clipboard.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/shell/pasted_text.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

namespace {

using Texts = std::vector<std::string>;

// With a stand-in for the frame that notes the commands it is sent.
class Clipboard : public testing::Test {
protected:
    Clipboard()
    {
        // The list is static and outlives a fixture, so commands from an earlier test have to be
        // dropped here.
        commands.clear();
        SetWindowLongPtrA(frame_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteCommand));
        InitFileDialogs(gApp.startupDirectory);
    }

    ~Clipboard() override { SetPasteImageFile(""); }

    static void Offer(UINT format, HANDLE data)
    {
        // The clipboard must be opened with a real window, because after EmptyClipboard with a
        // null owner SetClipboardData fails. Once it succeeds the system owns the handle, so no
        // caller frees it.
        ASSERT_TRUE(OpenClipboard(gApp.frame) && EmptyClipboard() && SetClipboardData(format, data));
        CloseClipboard();
    }

    static void OfferBytes(UINT format, std::string_view bytes)
    {
        // Clipboard memory has to be movable. The block holds exactly the given bytes and no
        // terminator is added, so text must bring its own zero.
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::ranges::copy(bytes, LockedGlobal<char>{block}.Get());
        Offer(format, block);
    }

    // Red above blue.
    static void OfferBitmap()
    {
        // A 32-bit pixel is 0x00RRGGBB, the reverse of a COLORREF, so 0xFF0000 here is compared
        // with RGB(255, 0, 0) later.
        const uint32_t pixels[] = {0xFF0000, 0x0000FF};
        Offer(CF_BITMAP, CreateBitmap(1, 2, 1, 32, pixels));
    }

    static void SaveAsPasted(HWND dialog)
    {
        SetDlgItemTextA(dialog, IDC_FILE_NAME, "pasted.bmp");
        Press(dialog, IDOK);
    }

    // Static because the window procedure is a plain callback with no fixture object to reach.
    static inline std::vector<WPARAM> commands;

private:
    static LRESULT CALLBACK NoteCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    OwnedWindow frame_{
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr)};
    // Must stay below frame_, since members are built in the order of declaration and this one
    // takes the window's handle.
    Restore<HWND> appFrame_{gApp.frame, frame_.Get()};
};

} // namespace

TEST(PastedText, BreaksLinesAtReturnsAndFeedsAndWidensTabs)
{
    // "\r\n" and "\n\r" each count as one break, while "\n\n" makes two and leaves an empty line
    // between. Empty lines at the start and end are dropped, so text made only of breaks gives no
    // lines. A tab at the start of a line becomes eight spaces.
    const std::pair<const char*, Texts> cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb\rc", {"a", "", "b", "c"}},
        {"\r\n\na\r\n", {"a"}},
        {"\ta", {"        a"}},
        {"\r\n\r\n", {}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(SplitPastedText(text), lines) << text;
}

TEST_F(Clipboard, CutElementsArriveInAnotherScene)
{
    TestScene source, target;
    source.AddRect({0, 0});
    source.Select({source.AddEllipse({1200, 3400})});
    ASSERT_TRUE(EditCut(source));
    // EditCut doesn't delete anything itself but sends the frame a delete command after copying.
    EXPECT_EQ(commands, std::vector<WPARAM>{CMD_DELETE});

    EXPECT_TRUE(CanPaste());
    ASSERT_TRUE(EditPaste(target));
    // One element, although the source held two, shows that only the selection was copied.
    ASSERT_EQ(target.Elements().size(), 1u);
    EXPECT_EQ(target.Elements()[0]->Position(), (POINT{1200, 3400}));
    EXPECT_TRUE(target.View().modified);
}

TEST_F(Clipboard, NothingIsCutWhenItCannotBeCopied)
{
    TestScene scene;
    scene.Select({scene.AddRect({0, 0})});
    const ImportPatch busy{"OpenClipboard", +[](HWND) WINAPI -> BOOL { return FALSE; }};
    const MessageBoxes boxes;
    const LeakCheck leaks;
    EXPECT_FALSE(EditCut(scene));
    // The message names EditCopy because a cut copies first. With that step failed no delete
    // command may follow, or the elements would be lost.
    EXPECT_EQ(boxes.Texts(), Texts{"OpenClipboard() failed in EditCopy"});
    EXPECT_TRUE(commands.empty());
}

TEST_F(Clipboard, ABadBlockIsNoPaste)
{
    TestScene scene;
    // The explicit length of 20 keeps the zero bytes, where a plain C string would end after the
    // eight letters.
    OfferBytes(RegisterClipboardFormatA("MAINCLIP1"), {"MAINCLIP\0\0\0\0\0\0\0\0\1\0\0\0", 20});
    EXPECT_FALSE(EditPaste(scene));
    EXPECT_FALSE(scene.View().modified);
}

TEST_F(Clipboard, TextIsPlacedWithItsFirstBaselineAtTheClick)
{
    // Whatever the alignment, the origin of the first line lands on the click: its start, end or middle.
    for (const TextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT, TEXT_ALIGN_CENTER}) {
        TestScene scene;
        scene.Header().defaultData[GE_TEXT].text.align = align;
        // The 14 bytes take in the text behind the first zero and the final terminator. Reading
        // has to stop at that first zero, so the second run is "Two" without the junk.
        OfferBytes(CF_TEXT, {"One\r\nTwo\0junk", 14});
        ASSERT_TRUE(EditPaste(scene));
        ASSERT_EQ(GetToolMode(), TOOL_PASTE_TEXT);
        PasteTextGE(scene, {WM_LBUTTONDOWN, {4000, 5000}});

        ASSERT_EQ(scene.Elements().size(), 1u);
        const GE* text = scene.Elements()[0];
        ASSERT_EQ(text->data.text.runCount, 2);
        EXPECT_EQ(text->data.text.align, align);
        EXPECT_EQ(text->data.text.runs[1].Text(), "Two");
        const POINT baseline = text->Position() + GetTextRunOrigin(text, 0, EmSize(scene, text->data.text));
        EXPECT_NEAR(baseline.x, 4000, 1) << align;
        EXPECT_NEAR(baseline.y, 5000, 1) << align;
        const RECT box = Offset(text->data.text.textBox, text->Position());
        // The box edge that matches the alignment must lie near the click too, with a wider
        // tolerance than the baseline, which may be off by only 1.
        const int expectedEdge = align == TEXT_ALIGN_LEFT    ? box.left
                                 : align == TEXT_ALIGN_RIGHT ? box.right
                                                             : (box.left + box.right) / 2;
        EXPECT_NEAR(expectedEdge, 4000, 40) << align;
    }
}

TEST_F(Clipboard, ABitmapIsSavedAndHandedToTheImageBuilder)
{
    TestScene scene;
    OfferBitmap();
    // The scripts answer successive dialogs: the first paste is cancelled and returns false, the
    // second saves the file. Only the second may send the build command.
    const DialogScript user{[](HWND dialog) { Press(dialog, IDCANCEL); }, SaveAsPasted};
    EXPECT_FALSE(EditPaste(scene));
    ASSERT_TRUE(EditPaste(scene));
    EXPECT_EQ(LoadPicture("pasted.bmp").pixels, (std::vector{RGB(255, 0, 0), RGB(0, 0, 255)}));
    EXPECT_EQ(commands, std::vector<WPARAM>{CMD_BUILD_IMAGE});
}

TEST_F(Clipboard, ABitmapThatCannotBeSavedIsReportedAndGoesNoFurther)
{
    TestScene scene;
    OfferBitmap();
    const DialogScript user{SaveAsPasted};
    const MessageBoxes boxes;
    {
        const FailingWrite fault{1};
        EXPECT_FALSE(EditPaste(scene));
    }
    EXPECT_EQ(boxes.Texts(), Texts{"'" + StartupFile("pasted.bmp") + "' image could not be written!"});
    EXPECT_EQ(GetStatusText(PANE_MESSAGE), "");
    EXPECT_TRUE(commands.empty());
}
