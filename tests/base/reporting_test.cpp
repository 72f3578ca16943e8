#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/messages.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

TEST(Messages, ShowTheirRowAndReportTheAnswer)
{
    const MessageBoxes boxes{IDNO, IDYES};
    EXPECT_FALSE(ShowMessageBox(nullptr, MSG_CANNOT_UNDO));
    EXPECT_TRUE(ShowMessageBox(nullptr, MSG_OVERWRITE_FILE, "A.WSC"));
    EXPECT_FALSE(ShowMessageBox(nullptr, MessageId{1000}));

    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].title, "Undo Warning");
    EXPECT_EQ(boxes.Shown()[0].style, 0x24u);
    EXPECT_EQ(boxes.Shown()[1].text, "'A.WSC' already exists.\nOverwrite?");
}

TEST(Messages, ArgumentsAreNeverFormatsAndLongTextsAreCut)
{
    const MessageBoxes boxes;
    ShowMessageBox(nullptr, MSG_RENDER_COMPLETED, "%s%n", "B.TGA");
    ShowDebugMessage("%5000d", 1);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Scene %s%n has completed.\nRendering to image B.TGA.",
                                                       std::string(251, ' ')}));
}

TEST(Messages, BoxesOfTheirOwnKeepTheirTextsTitlesAndStyles)
{
    struct Row {
        MessageId id;
        std::string_view argument;
        ShownBox box;
    };
    const Row rows[] = {
        {MSG_NO_OUTLINE_TO_COMBINE,
         {},
         {"This operation cannot be performed on Image or Grouped objects.\n"
          "Please Deselect these objects and retry the operation.\n",
          " Illegal Operation", MB_ICONWARNING | MB_TASKMODAL}},
        {MSG_PASTE_FAILED,
         {},
         {"This ClipBoard Paste Operation cannot be performed successfully.\n"
          "An alternative is to go back to the previous application, save\n"
          "your drawing to a Lumivane standard file format, and\n"
          "then read that file into Lumivane.",
          "Operation Failed", MB_ICONEXCLAMATION | MB_TASKMODAL}},
        {MSG_TOO_MANY_DOCUMENTS,
         {},
         {"Too many windows are open.\nClose one and retry.", "Lumivane", MB_OK | MB_ICONEXCLAMATION}},
        {MSG_PICTURE_MISSING,
         "C:\\PICS\\100%S.TGA",
         {"C:\\PICS\\100%S.TGA", "Missing File", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL}},
    };
    for (const Row& row : rows) {
        const MessageBoxes boxes;
        ShowMessageBox(nullptr, row.id, row.argument);
        ASSERT_EQ(boxes.Shown().size(), 1u) << row.id;
        EXPECT_EQ(boxes.Shown()[0].text, row.box.text);
        EXPECT_EQ(boxes.Shown()[0].title, row.box.title);
        EXPECT_EQ(boxes.Shown()[0].style, row.box.style) << row.id;
    }
}

TEST(DebugLog, AppendsCutLinesToTheFileThatTheEnvironmentNames)
{
    PutTextFile("LOG.TXT", "before\n");
    SetEnvironmentVariableA("LUMIVANE_LOG", "LOG.TXT");
    AuxDebugOpenFromEnvironment();
    AuxDebugPrint("%-5000s", "long");
    SetEnvironmentVariableA("LUMIVANE_LOG", nullptr);
    AuxDebugOpenFromEnvironment();
    EXPECT_TRUE(AuxDebugPrint("dropped"));

    const std::string log = FileText("LOG.TXT");
    EXPECT_TRUE(log.starts_with("before\nAuxDebug Logfile opened "));
    EXPECT_TRUE(log.ends_with("m \nlong" + std::string(1019, ' ')));
}

TEST(DebugLog, TellsTheTimeOnATwelveHourClock)
{
    EXPECT_EQ(FormatLogTime({2001, 2, 0, 3, 0, 5, 6, 78}), " 2/03/2001 at 12:05:06.07am");
    EXPECT_EQ(FormatLogTime({2001, 2, 0, 3, 12, 5, 6, 78}), " 2/03/2001 at 12:05:06.07pm");
    EXPECT_EQ(FormatLogTime({2001, 2, 0, 3, 13, 5, 6, 78}), " 2/03/2001 at  1:05:06.07pm");
}
