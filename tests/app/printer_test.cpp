// Printing on the PDF printers that `scripts/headless --printers` provides, judged by their pages.

#include "common/file.h"
#include "ctlkit32/dialog_ids.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/print/queue_file.h"
#include "tests/app/queue_dialog.h"

#include <dlgs.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The id that the system's print dialogs give their list of printers.
constexpr int kPrinterList = cmb1;

// Each test starts with no printed pages, with the scene below and with render.bmp, the picture of
// that scene which the printed pages are compared with. Tests may go on to change the scene, but
// the reference is rendered beforehand.
class Printers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunHostCommand(R"(rm -f "${LUMIVANE_PRINTED:?}"/*.pdf)").status, 0)
            << "These tests need the printers of scripts/headless --printers.";
        // A dark background sets the whole page off from the white paper, so its edges can be
        // found in the print.
        scene.Header().background.kind = BACKGROUND_SOLID;
        scene.Header().background.colors[0] = RGB(0, 0, 160);
        scene.AddRect(Inches(2, 2), {3000, 3000});
        scene.AddEllipse(Inches(7, 5), {6000, 4000});
        // The bounds include their last pixel, so 0 to 439 by 0 to 339 is 440 x 340: the page at
        // 40 DPI, and the size to which printed.ppm is scaled.
        ASSERT_TRUE(
            RunPrintToFile({.owner = scene, .imageName = "render.bmp", .outputBitmap = {0, 0, 439, 339}}));
    }

    static bool HasPrinted(const std::string& printer)
    {
        return RunHostCommand("test -e \"$LUMIVANE_PRINTED/" + printer + ".pdf\"").status == 0;
    }

    // Expects the render, as wide as the paper lets it be, at the top of the printer's next page.
    static void ExpectTheRenderFrom(Program& app, const std::string& printer, bool landscape = false)
    {
        app.WaitUntil(printer + " has printed", [&] { return HasPrinted(printer); });
        // Moving the PDF away lets a later call for the same printer wait for a new page. The
        // added white border makes sure that the trim cuts away paper and not background, and the
        // "!" forces the exact size even if the proportions are slightly off.
        const HostResult converted =
            RunHostCommand("mv \"$LUMIVANE_PRINTED/" + printer +
                           ".pdf\" page.pdf && "
                           "pdftoppm -r 100 page.pdf > page.ppm && convert page.ppm -rotate " +
                           (landscape ? "90" : "0") +
                           " page.ppm && convert page.ppm -bordercolor white -border 1 -trim +repage -resize "
                           "'440x340!' printed.ppm");
        ASSERT_EQ(converted.status, 0) << converted.output;

        const Picture page = LoadPicture("page.ppm");
        const RECT inked = page.BoundsOfAllBut(kWhite);
        // The first two checks say where the page lies on the paper, the third that it was not
        // stretched. The comparison below cannot tell these, as printed.ppm is trimmed and scaled.
        EXPECT_GT(Width(inked), page.width * 0.85);
        EXPECT_LT(inked.top, page.height * 0.05);
        EXPECT_NEAR(1.0 * Width(inked) / Height(inked), 11 / 8.5, 0.01);
        // The outlines of the shapes and of the page are about 2,500 pixels long.
        EXPECT_TRUE(PicturesMatch(LoadPicture("printed.ppm"), LoadPicture("render.bmp"), {40, 2500}));
    }

    TestScene scene;
};

// The pictures that Print to Device leaves in the system's temporary folder.
std::vector<std::string> TemporaryPictures()
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::vector<std::string> names = FilesHere(folder);
    // Keeps only the names that start with ZEL, so that files which other programs put there
    // meanwhile do not disturb the comparison.
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("ZEL"); });
    return names;
}

TEST_F(Printers, ASceneIsPrintedAsItRendersThroughAPictureOfItsOwn)
{
    // A file of the user's with this name must neither be used nor overwritten by the picture made
    // on the way to the printer.
    PutTextFile("ZELP2DEV.TGA", "somebody's picture");
    const std::vector<std::string> temporary = TemporaryPictures();
    Program app;
    app.Open(scene);
    app.Command(CMD_PRINT_TO_DEVICE);
    app.Dialog("Print").Press(IDOK);
    const ProgramDialog intermediate = app.Dialog("Intermediate File").Press(IDC_INTERMEDIATE_GOOD);
    app.SaveScreen("intermediate_file");
    intermediate.Press(IDOK);
    ExpectTheRenderFrom(app, "First");
    EXPECT_EQ(FileText("ZELP2DEV.TGA"), "somebody's picture");
    // The same list as before means that the intermediate picture was removed again after
    // printing.
    EXPECT_EQ(TemporaryPictures(), temporary);
}

TEST_F(Printers, APictureGoesWherePrintSetupSaysAndAStoppedRenderNowhere)
{
    // So many blended ellipses keep the render busy until Stop has been pressed.
    for (int i = 0; i < 600; ++i) {
        GEAttributes& style = scene.AddEllipse(Inches(5.5, 4.25), {14000, 11000})->attr;
        style.fillKind = FILL_RADIAL;
        style.transparency = 50;
    }
    Program app;
    app.Open(scene);
    app.Command(CMD_PRINT_TO_DEVICE);
    app.Dialog("Print").Press(IDOK);
    app.Dialog("Intermediate File").PressAndGoOn(IDOK);
    const ProgramDialog progress = app.AwaitDialog("");
    progress.Press(IDC_PROGRESS_STOP);
    app.WaitUntil("the render ends", [&] { return !IsWindow(progress); });
    app.Command(CMD_CLOSE);

    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("render.bmp");
    app.Command(CMD_PRINT_SETUP);
    // rad2 is the landscape button, which is why the page is turned before it is compared.
    app.Dialog("Print Setup").Choose(kPrinterList, "Second").Press(rad2).Press(IDOK);
    app.Command(CMD_PRINT_TO_DEVICE);
    app.Dialog("Print").Press(IDOK);
    ExpectTheRenderFrom(app, "Second", true);
    // The stopped scene was sent before the setup changed, so a page of it would have shown up at
    // the first printer.
    EXPECT_FALSE(HasPrinted("First"));
}

TEST_F(Printers, AQueuedJobGoesToItsOwnPrinterOrElseToTheDefaultOne)
{
    const std::string picture = JoinPath(CurrentDirectory(), "render.bmp");
    // No printer has this name, so the job has to fall back to the default one, which is First.
    const PrintJob orphan{.queueName = picture,
                          .imageName = picture,
                          .printer = {{.device = "Sold long ago"}},
                          .flags = PRINT_TO_DEVICE | FROM_IMAGE | SAVE_IMAGE_FILE};
    ASSERT_TRUE(QueueFile{}.Write({&orphan, 1}));
    ASSERT_TRUE(WriteSceneFile(scene, "panorama.wsc"));
    // The name that the kept intermediate picture would take is occupied, so it becomes
    // panora01.tga: six letters and a number, eight characters in all.
    PutTextFile("panorama.tga", "somebody's picture");

    Program app;
    const QueueDialog queue{app};
    queue.Press(IDC_QUEUE_TO_DEVICE).Press(IDC_QUEUE_INTERMEDIATE);
    app.Dialog("Intermediate File").Press(IDC_INTERMEDIATE_DRAFT).Press(IDC_INTERMEDIATE_KEEP).Press(IDOK);
    // For a job that goes to a device, EditSelected opens the printer's setup instead of the
    // target image.
    queue.Add(IDC_QUEUE_ADD_SCENE, "panorama.wsc").EditSelected();
    app.Dialog("Print Setup").Choose(kPrinterList, "Second").Press(IDOK);
    queue.Press(IDOK);

    ExpectTheRenderFrom(app, "First");
    ExpectTheRenderFrom(app, "Second");
    EXPECT_EQ(FileText("panorama.tga"), "somebody's picture");
    EXPECT_TRUE(FileExists("panora01.tga") && FileExists("panorama.wsc") && FileExists(picture));
}

} // namespace
