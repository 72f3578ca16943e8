#include "lvdesk/dialogs/print/print_setup.h"

#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"

#include <commdlg.h>
#include <gtest/gtest.h>

namespace {

BOOL WINAPI FindNoPrinter(PRINTDLGA*)
{
    return FALSE;
}

TEST(PrintSetup, WithoutAPrinterBothPrinterDialogsSaySo)
{
    const ImportPatch noPrinter{"PrintDlgA", FindNoPrinter};
    ProgramPrinterSettings() = {};
    const MessageBoxes boxes;
    PrintSetupDialog(nullptr, ProgramPrinterSettings());
    EXPECT_FALSE(AskForPrinter(nullptr));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>(2, "No printer is installed.\nInstall one in Windows and retry."));
    EXPECT_EQ(boxes.Shown().at(0).title, "Printer Warning");
}

} // namespace
