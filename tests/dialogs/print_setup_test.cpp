/*
 * Covers three print dialogs: choosing a printer when there is none, the target of a print job and
 * the size of intermediate files. Where a dialog can open, a script presses OK and the test then
 * reads the structure that was passed in.
 */
#include "lvdesk/dialogs/print/print_setup.h"

#include "lvdesk/dialogs/print/print_file.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "lvdesk/scene/units.h"
#include "tests/support/dialog_script.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"

#include <commdlg.h>
#include <gtest/gtest.h>

namespace {

// Stands in for PrintDlgA, where FALSE means a cancel as well as a failure.
BOOL WINAPI FindNoPrinter(PRINTDLGA*)
{
    return FALSE;
}

TEST(PrintSetup, WithoutAPrinterBothPrinterDialogsSaySo)
{
    const ImportPatch noPrinter{"PrintDlgA", FindNoPrinter};
    // Emptied so that no printer remembered from before is used instead of asking.
    ProgramPrinterSettings() = {};
    const MessageBoxes boxes;
    PrintSetupDialog(nullptr, ProgramPrinterSettings());
    EXPECT_FALSE(AskForPrinter(nullptr));
    // One box from each of the two calls above.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>(2, "No printer is installed.\nInstall one in Windows and retry."));
    EXPECT_EQ(boxes.Shown().at(0).title, "Printer Warning");
}

TEST(PrintTarget, OkRendersInTheForeground)
{
    PrintJob job{.imageName = "out.bmp", .pPage = kDefaultPageFileSize, .flags = FROM_QUEUE_ENTRY};
    // Set so that the check proves OK has cleared it.
    job.bBackgroundrender = true;
    const DialogScript user{[](HWND dialog) { Press(dialog, IDOK); }};
    ASSERT_TRUE(EditPrintTarget(nullptr, job));
    EXPECT_FALSE(job.bBackgroundrender);
}

TEST(IntermediateFile, ASizeWithoutAButtonIsShownAndStoredAsFull)
{
    // 75 matches no button, so Final is checked and OK stores its 100, while 25 has a button and
    // stays.
    for (const auto& [stored, checkedId, written] :
         {std::tuple{75, IDC_INTERMEDIATE_FINAL, 100}, {25, IDC_INTERMEDIATE_DRAFT, 25}}) {
        IntermediateFileInfo info{.percent = stored};
        const DialogScript user{[id = checkedId](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), UINT{BST_CHECKED});
            Press(dialog, IDOK);
        }};
        ASSERT_TRUE(EditIntermediateFiles(nullptr, info));
        EXPECT_EQ(info.percent, written) << stored;
    }
}

} // namespace
