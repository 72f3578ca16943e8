// The program is killed, or the disk runs full, in the middle of saving.

#include "common/file.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "lvdesk/files/scene_file.h"
#include "tests/app/queue_dialog.h"

namespace {

// Every save takes at least three steps: a write, a flush and a move.
class Mishaps : public testing::TestWithParam<std::tuple<Mishap, int>> {
protected:
    Mishaps()
    {
        TestScene scene;
        // The 150 rectangles stand in one row, 90 units apart, from x = 100 to 100 + 90 * 149 =
        // 13510.
        for (int i = 0; i < 150; ++i)
            scene.AddRect({100 + 90 * i, 4000});
        app.Open(scene, "a.wsc");
    }

    // Runs save with the mishap armed and checks that the file still has its old content. The file
    // must exist and not be empty, and save should do no more than set off the writing.
    void ExpectToSurvive(const std::string& file, const std::string& report,
                         const std::function<void()>& save)
    {
        const auto [mishap, step] = GetParam();
        const std::string before = FileText(file);
        const std::vector<std::string> files = FilesHere();
        ASSERT_FALSE(before.empty());
        // Armed only after the old state has been read, and right before the save whose steps are
        // to be counted.
        app.BreakSaving(mishap, step);
        save();
        if (mishap == Mishap::Kill) {
            EXPECT_EQ(app.WaitForExit(), DWORD{EXIT_FAILURE});
        } else {
            EXPECT_NE(app.AnswerBox().find(report), std::string::npos);
            // After a failed write the program still runs and must leave no extra file behind. A
            // killed program cannot clean up, so the list is not compared there.
            EXPECT_EQ(FilesHere(), files);
        }
        // Comparing inside EXPECT_TRUE keeps the whole file content out of a failure message.
        EXPECT_TRUE(FileText(file) == before);
    }

    Program app;
};

TEST_P(Mishaps, LeaveThePreviousScene)
{
    app.Command(CMD_RULERS);
    ExpectToSurvive("a.wsc", "scene could not be written!", [&] { app.Command(CMD_SAVE); });
}

TEST_P(Mishaps, LeaveThePreviousPicture)
{
    PutTextFile("a.bmp", "the picture before");
    app.Command(CMD_PRINT_TO_FILE);
    const ProgramDialog dialog = app.Dialog("Print to File").Press(IDC_TARGET_BROWSE);
    app.ChooseFile("a.bmp");
    // Another dialog in front is a question about the chosen name, and Yes leads back to the print
    // dialog.
    if (app.FrontDialog() != dialog)
        app.AnswerBox(IDYES);
    dialog.Press(IDOK);
    ExpectToSurvive("a.bmp", "image could not be written!", [&] { app.AnswerBox(IDYES); });
}

TEST_P(Mishaps, LeaveThePreviousQueue)
{
    PutFile("PQUEUE.ZEL", std::vector<uint8_t>(1412));
    const QueueDialog queue{app};
    queue.Add(IDC_QUEUE_ADD_SCENE, "a.wsc");
    ExpectToSurvive("PQUEUE.ZEL", "Unable to write print queue.", [&] { queue.Press(IDOK); });
    // After a kill no dialog is left, while a full disk can leave the queue open.
    if (app.HasDialog())
        queue.Press(IDCANCEL);
}

// Range excludes its end, so the steps are 1, 2 and 3. With two mishaps that makes 6 runs of each
// test.
INSTANTIATE_TEST_SUITE_P(AtEachStep, Mishaps,
                         testing::Combine(testing::Values(Mishap::Kill, Mishap::FullDisk),
                                          testing::Range(1, 4)));

} // namespace
