/*
 * Tests image documents at two levels. The fixture builds a bare image record under the device
 * context of a tiny canvas for saving and undo, while the opening test loads a real file into an
 * MDI client with a faked memory report. Message boxes are answered by script, so each refusal or
 * consent is part of the test.
 */
#include "lvdesk/pictures/image_dib.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/shell/documents.h"
#include "lvdesk/shell/image_window.h"
#include "lvdesk/shell/opening.h"
#include "lvdesk/shell/saving.h"
#include "lvdesk/shell/window_classes.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"

namespace {

class ImageDocument : public testing::Test {
protected:
    ~ImageDocument() override { DestroyImageWindowRecord(key); }

    // The order matters: the record needs the canvas as its key, and the leak check comes first so
    // that it is destroyed last, after the destructor has removed the record and the canvas is
    // gone.
    const LeakCheck leaks;
    const Canvas key{1, 1};
    ImageWindowRecord& image = *CreateImageWindowRecord(key);
};

TEST_F(ImageDocument, AReducedPictureIsNotSavedWithoutAWarning)
{
    image.fullSize = FALSE;
    image.modified = TRUE;
    const MessageBoxes boxes{IDNO};
    EXPECT_FALSE(SaveDocument(key));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "This image is smaller than the original.\nDo you really want to Save?"});
    EXPECT_TRUE(image.modified);
}

TEST_F(ImageDocument, UndoBringsTheOldPictureBackOnceAndItCountsAsAChange)
{
    // release() hands the picture to the record, which holds a plain pointer.
    image.undoDib = CreateImageDIB({30, 20}).release();
    UndoImage(key);
    UndoImage(key);
    EXPECT_EQ(image.dib->Size(), (SIZE{30, 20}));
    // Crop edges are inclusive, so a 30 by 20 picture ends at 29 and 19. The crop is reset here
    // because the size changed; below, with equal sizes, it stays.
    EXPECT_EQ(image.crop, (RECT{0, 0, 29, 19}));
    EXPECT_TRUE(image.modified);

    image.crop = {5, 5, 9, 9};
    image.undoDib = CreateImageDIB({30, 20}).release();
    UndoImage(key);
    EXPECT_EQ(image.crop, (RECT{5, 5, 9, 9}));
}

BOOL WINAPI ReportLittleMemory(MEMORYSTATUSEX* memory)
{
    memory->ullAvailPhys = memory->ullAvailPageFile = 20'000;
    memory->ullAvailVirtual = 1'000'000;
    return TRUE;
}

TEST(Opening, APictureTooLargeForTheMemoryOpensReducedOrNotAtAll)
{
    // Needs the convert tool on the host. The left half is blue and the right half red over the
    // full height.
    ASSERT_EQ(RunHostCommand("convert -size 200x100 xc:red -fill blue -draw 'rectangle 0,0 99,99' "
                             "-type TrueColor large.bmp")
                  .status,
              0);
    RegisterClasses();
    CLIENTCREATESTRUCT creation{};
    const HWND client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                        gApp.instance, &creation);
    const OnExit destroy{[&] { DestroyWindow(client); }};
    const Restore inClient{gApp.client, client};
    const ImportPatch littleMemory{"GlobalMemoryStatusEx", ReportLittleMemory};
    // Answers are used in order: the first attempt is refused and opens nothing, the second opens
    // the reduced picture.
    const MessageBoxes boxes{IDNO, IDYES};

    EXPECT_FALSE(OpenImageFile("large.bmp"));
    EXPECT_TRUE(DocumentWindows().empty());
    ASSERT_TRUE(OpenImageFile("large.bmp"));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>(2, "The selected image is too large to hold in memory.\n"
                                          "Do you want to work with a reduced version?"));

    const ImageWindowRecord& image = *GetWindowRecord(DocumentDC(DocumentWindows().at(0)));
    EXPECT_FALSE(image.fullSize);
    // At four bytes a pixel 50 by 25 takes 5,000 bytes, just a quarter of the 20,000 reported. One
    // halving less, 100 by 50, would take all 20,000.
    ASSERT_EQ(image.dib->Size(), (SIZE{50, 25}));
    EXPECT_EQ(image.crop, (RECT{0, 0, 49, 24}));
    // The colours now meet at column 25 of 50, so pixel 10 is blue and pixel 40 red, whichever row
    // is stored first.
    EXPECT_EQ(image.dib->Pixels()[10].rgbBlue, 255);
    EXPECT_EQ(image.dib->Pixels()[40].rgbBlue, 0);
}

TEST(WindowClasses, OnlyTheFrameShowsAnIcon)
{
    RegisterClasses();
    for (const char* name : {"pframe", "pstatus", "ptoolbar", "pribbonbar", "pscene", "pimage"}) {
        WNDCLASSA info{};
        ASSERT_TRUE(GetClassInfoA(gApp.instance, name, &info)) << name;
        EXPECT_EQ(info.hIcon != nullptr, std::string_view{name} == "pframe") << name;
    }
}

} // namespace
