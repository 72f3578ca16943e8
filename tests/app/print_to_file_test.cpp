// Print to File, from its dialog to the picture in a window of its own.

#include "common/file.h"
#include "common/numeric.h"
#include "common/window.h"
#include "ctlkit32/dialog_ids.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "tests/app/program.h"
#include "tests/app/unwritable_targets.h"

#include <cstdint>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Goes through Program::Command, so no other dialog may be open and the menu has to offer the
// command, which takes an open document.
ProgramDialog AskToPrint(Program& app)
{
    app.Command(CMD_PRINT_TO_FILE);
    return app.Dialog("Print to File");
}

// The file dialog opens on top of the print dialog and is closed again by ChooseFile, so the
// returned dialog is in front with its target set.
ProgramDialog AskToPrintInto(Program& app, const std::string& name)
{
    const ProgramDialog dialog = AskToPrint(app).Press(IDC_TARGET_BROWSE);
    app.ChooseFile(name);
    return dialog;
}

// The file is named after the width alone, as w640.wsc, so pages within one test need different
// widths.
void OpenPixelPage(Program& app, int width, int height)
{
    TestScene scene;
    scene.SetPage(width, height, UNIT_PIXELS);
    app.Open(scene, Format("w%d.wsc", width));
}

// Returns the fields as they are shown, with separators for thousands, so callers compare with
// texts such as "4,096 x 3,072".
std::string OfferedPixels(const ProgramDialog& dialog)
{
    return dialog.Text(IDC_TARGET_WIDTH) + " x " + dialog.Text(IDC_TARGET_HEIGHT);
}

TEST(PrintToFile, RendersThePageAtTheChosenResolutionAndThePictureOpens)
{
    Program app;
    TestScene scene;
    scene.AddRect(Inches(2, 2), {2000, 2000});
    scene.AddEllipse(Inches(6, 4), {3000, 2000});
    app.Open(scene);

    const ProgramDialog dialog = AskToPrint(app);
    EXPECT_EQ(dialog.Text(IDC_TARGET_BYTES), "No Print File Active");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Press(IDC_TARGET_BROWSE);
    app.ChooseFile("page.bmp");
    EXPECT_EQ(dialog.Text(IDC_TARGET_NAME), "PAGE.BMP");
    EXPECT_EQ(dialog.Text(IDC_TARGET_PAGE_WIDTH) + " " + dialog.Text(IDC_TARGET_PAGE_HEIGHT), "11.00 8.50");
    // "File Size: 11.00 x 8.50 Inches" reads as one line.
    const int row[] = {IDC_TARGET_SIZE_LABEL, IDC_TARGET_PAGE_WIDTH, IDC_TARGET_BY, IDC_TARGET_PAGE_HEIGHT,
                       IDC_TARGET_UNIT};
    std::vector<LONG> gaps;
    // Each gap runs from the right edge of one item to the left edge of the next, so five items
    // give four gaps. An overlap would come out negative.
    for (size_t next = 1; next < std::size(row); ++next)
        gaps.push_back(ItemRect(dialog, row[next]).left - ItemRect(dialog, row[next - 1]).right);
    EXPECT_EQ(gaps, (std::vector<LONG>{10, 7, 7, 7}));
    // 11 x 8.5 inches at 100 DPI are 1100 x 850 pixels, and three bytes for each make 2,805,000.
    EXPECT_EQ(dialog.Text(IDC_TARGET_BYTES), "Size: 2,805,000");
    EXPECT_EQ(dialog.Text(IDC_TARGET_STATUS), "Status: New");
    app.SaveScreen("print_to_file");
    // 372 is the highest whole DPI that keeps 11 inches within 4,096 pixels: 372 x 11 is 4,092,
    // while 373 x 11 would be 4,103.
    EXPECT_EQ(dialog.Enter(IDC_TARGET_DPI, "1k").Text(IDC_TARGET_DPI), "372");
    dialog.Type(IDC_TARGET_DPI, "60").Press(IDOK);

    const Picture page = LoadPicture("page.bmp");
    // At 60 DPI, 11 x 8.5 inches give 660 x 510. The shapes' centres at (2, 2) and (6, 4) inches
    // fall on the pixels (120, 120) and (360, 240) that are read next.
    ASSERT_EQ(std::pair(page.width, page.height), std::pair(660, 510));
    EXPECT_EQ(page.At(120, 120), kRed);
    EXPECT_EQ(page.At(360, 240), kYellow);

    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("page.bmp");
    const Picture shown = app.Capture();
    EXPECT_GT(shown.Count(kRed), 0);
    // Compares areas, which holds at whatever scale the window shows the picture: the ellipse
    // covers pi x 1500 x 1000, the square 2000 x 2000, a ratio of about 1.18.
    EXPECT_NEAR(1.0 * shown.Count(kYellow) / shown.Count(kRed), kPi * 1500 * 1000 / (2000 * 2000), 0.1);
}

TEST(PrintToFile, OffersAPixelPageExactlyAndRemembersOnlyASizeThatWasChosen)
{
    Program app;
    OpenPixelPage(app, 640, 480);
    const ProgramDialog first = AskToPrintInto(app, "own.bmp");
    EXPECT_EQ(OfferedPixels(first), "640 x 480");
    app.SaveScreen("print_to_file_pixels");
    // The width is held at 4,096, and the height follows as three quarters of it.
    EXPECT_EQ(OfferedPixels(first.Enter(IDC_TARGET_WIDTH, "5000")), "4,096 x 3,072");
    // A height of 1 is raised to 40, and the width follows as 40 x 4 / 3, rounded to 53.
    EXPECT_EQ(OfferedPixels(first.Enter(IDC_TARGET_HEIGHT, "1")), "53 x 40");
    // 640 is the page's own width, so this does not count as a chosen size, and the next page is
    // offered at its own 1024 x 768.
    first.Enter(IDC_TARGET_WIDTH, "640").Press(IDOK);

    OpenPixelPage(app, 1024, 768);
    const ProgramDialog second = AskToPrintInto(app, "small.bmp");
    EXPECT_EQ(OfferedPixels(second), "1,024 x 768");
    // This differs from the page's size and is remembered: asking again for the same page offers
    // 200 x 150.
    second.Enter(IDC_TARGET_WIDTH, "200").Press(IDOK);
    EXPECT_EQ(LoadPicture("small.bmp").height, 150);
    const ProgramDialog again = AskToPrint(app);
    EXPECT_EQ(OfferedPixels(again), "200 x 150");
    again.Press(IDCANCEL);

    // A page of other proportions gets its own size again instead of the remembered one, and its
    // uneven height must come through exactly.
    OpenPixelPage(app, 4096, 2731);
    const ProgramDialog other = AskToPrint(app);
    EXPECT_EQ(OfferedPixels(other), "4,096 x 2,731");
    other.Press(IDCANCEL);
}

TEST(PrintToFile, AsksBeforeOverwritingAndStopKeepsTheOldFile)
{
    Program app;
    TestScene scene;
    // The render has to last long enough for the test to find the progress dialog and press Stop.
    AddSlowElements(scene);
    app.Open(scene);

    const ProgramDialog dialog = AskToPrintInto(app, "old.tga");
    // The file is put there only after its name has been chosen, so the question about overwriting
    // is left to the print dialog.
    PutTextFile("old.tga", "the old picture");
    // Listing the folder before and after shows whether the stopped render leaves a partial or
    // temporary file behind.
    const std::vector<std::string> before = FilesHere();
    EXPECT_EQ(dialog.Enter(IDC_TARGET_DPI, "372").Text(IDC_TARGET_STATUS), "Status: Already Exists");
    dialog.Press(IDOK);
    EXPECT_EQ(app.AnswerBox(IDNO), "'OLD.TGA' already exists.\nOverwrite?");
    // No has returned to the print dialog with its entries kept, so the same press asks again.
    dialog.Press(IDOK);
    app.Dialog("File Access Warning").PressAndGoOn(IDYES);

    // The progress dialog has no caption, hence the empty text.
    const ProgramDialog progress = app.AwaitDialog("");
    EXPECT_EQ(progress.Text(IDC_PROGRESS_TITLE), "Rendering 38 Strips");
    app.SaveScreen("print_progress");
    progress.Press(IDC_PROGRESS_STOP);
    // The handle is watched because the dialog goes away in the program's own time after the
    // press.
    app.WaitUntil("the render ends", [&] { return !IsWindow(progress); });
    app.Settle();
    EXPECT_EQ(FileText("old.tga"), "the old picture");
    EXPECT_EQ(FilesHere(), before);
}

TEST(PrintToFile, SaysWhatKeepsATargetFromBeingWrittenAndKnowsPicturesByTheirLastExtension)
{
    const OnExit writable{[] { SetFileAttributesA("ro.bmp", FILE_ATTRIBUTE_NORMAL); }};
    Program app;
    const std::vector<UnwritableTarget> cases = UnwritableTargets("bmp");
    const ProgramDialog dialog = AskToPrint(app);
    for (const auto& [name, spoil, complaint] : cases) {
        dialog.Press(IDC_TARGET_BROWSE);
        app.ChooseFile(name);
        // Runs after the name has been accepted, so that the print dialog, not the file dialog,
        // meets the obstacle.
        spoil();
        dialog.Press(IDOK);
        EXPECT_EQ(app.AnswerBox(), complaint);
        EXPECT_EQ(app.FrontDialog(), dialog) << name;
    }
    EXPECT_EQ(FileText("ro.bmp"), "old");

    dialog.Press(IDC_TARGET_BROWSE);
    app.ChooseFile("a.tif.doc");
    // Only the last extension counts: a.tif.doc is a .doc, which is no picture type, so the dialog
    // is left without a target.
    EXPECT_EQ(dialog.Text(IDC_TARGET_BYTES), "No Print File Active");
    EXPECT_FALSE(dialog.IsEnabled(IDOK));
    dialog.Press(IDCANCEL);
    EXPECT_FALSE(FileExists("a.tif.doc"));
}

// FNV-1a of the whole file.
std::string DigestOf(const std::vector<uint8_t>& bytes)
{
    // The multiplication wraps around at 64 bits, which the hash relies on. An empty file yields
    // this start value itself. The fixed sixteen digits keep leading zeros, as in the digest that
    // starts with 04f0.
    uint64_t digest = 0xCBF29CE484222325;
    for (const uint8_t byte : bytes)
        digest = (digest ^ byte) * 0x100000001B3;
    return Format("%016llx", static_cast<unsigned long long>(digest));
}

// The 64-bit and the 32-bit program compute the same pixels and write the same bytes, so their suites share
// these digests: what both write for the stored scene of soft shadows, gradients and text at 40 DPI. A
// change to the render or to a writer changes them; they are then taken again from either program.
TEST(PrintToFile, WritesEachFormatByteForByteAsTheOtherBuildDoes)
{
    // Each row has a file name of its own, so no pass meets the file of an earlier one and gets
    // asked about overwriting.
    const struct {
        const char* type;
        const char* style;
        const char* name;
        const char* digest;
    } formats[] = {
        {"BMP", "24-bit", "b24.bmp", "43cc381a3ba6364b"},
        {"BMP", "8-bit", "b8.bmp", "2327b4f9a2da7419"},
        {"TGA", "16-bit", "t16.tga", "b0519fa53ac7648c"},
        {"TGA", "16-bit Compressed", "t16c.tga", "bb432d85180bec1f"},
        {"TGA", "24-bit", "t24.tga", "a80a9547294ec8e9"},
        {"TGA", "24-bit Compressed", "t24c.tga", "04f070071b20792d"},
        {"TGA", "32-bit", "t32.tga", "e0d14c861b7a940b"},
        {"TGA", "32-bit Compressed", "t32c.tga", "693f91ca1d246b0f"},
        {"PCX", "24-bit Compressed", "p24.pcx", "770dabd7dc45a7bd"},
        {"PCX", "8-bit Compressed", "p8.pcx", "d332ca63284431c3"},
        {"TIFF", "24-bit", "f24.tif", "842c38315ff12881"},
    };
    ASSERT_TRUE(CopyFileA(SourceFile("tests/scenes/SHADOWS.WSC").c_str(), "SHADOWS.WSC", FALSE));
    Program app;
    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("SHADOWS.WSC");
    for (const auto& [type, style, name, digest] : formats) {
        const ProgramDialog dialog = AskToPrint(app).Press(IDC_TARGET_BROWSE);
        // The type is chosen before the style, since the same style text occurs under more than
        // one type, such as "24-bit Compressed" under TGA and PCX.
        app.Dialog("Save Image").Choose(IDC_FILE_TYPE, type).Choose(IDC_FILE_STYLE, style);
        app.ChooseFile(name);
        dialog.Enter(IDC_TARGET_DPI, "40").Press(IDOK);
        // A wrong digest does not end the loop, so one run tells about every format that has
        // changed.
        EXPECT_EQ(DigestOf(FileBytes(name)), digest) << name;
    }
}

} // namespace
