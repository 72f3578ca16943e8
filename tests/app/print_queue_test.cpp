// The print queue, whose commands no menu offers: the tests send their ids.

#include "common/file.h"
#include "lvdesk/dialogs/print/print_file_ids.h"
#include "lvdesk/dialogs/print/print_status_ids.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/queue_file.h"
#include "tests/app/queue_dialog.h"
#include "tests/app/unwritable_targets.h"

#include <functional>
#include <set>
#include <tuple>

namespace {

// With no size given, pixels.cx is 0 and the scene keeps its own page. The rectangle is centred on
// whichever page results, because PictureSize later looks for red in the very middle. The
// ASSERT_TRUE only leaves this helper, not the test that called it.
void SaveScene(const std::string& name, SIZE pixels = {})
{
    TestScene scene;
    if (pixels.cx)
        scene.SetPage(pixels.cx, pixels.cy, UNIT_PIXELS);
    scene.AddRect(Center(GetPageRect(scene)), {4000, 4000});
    ASSERT_TRUE(WriteSceneFile(scene, name.c_str()));
}

// The size goes back to the caller, but the middle pixel is checked on the way, so an empty
// picture of the right size still fails. The check does not end the test, so the size gets
// compared as well.
std::pair<int, int> PictureSize(const std::string& name)
{
    const Picture picture = LoadPicture(name);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2), RGB(255, 0, 0)) << name;
    return {picture.width, picture.height};
}

// Posts the id directly, since Program::Command would fail at its check that a menu offers the
// command.
ProgramDialog OpenStatus(Program& app)
{
    app.Post(CMD_PRINT_STATUS);
    app.Settle();
    return app.Dialog("Print Status");
}

TEST(PrintQueue, RendersEachSceneIntoItsTargetAndTellsWhatBecameOfIt)
{
    SaveScene("paper.wsc");
    SaveScene("screen.wsc", {640, 480});
    SaveScene("own.wsc", {640, 480});
    // This scene is deleted again after it has been queued, so that its job is accepted but fails
    // when it runs.
    SaveScene("lost.wsc");
    Program app;
    const QueueDialog queue{app};
    queue.Press(IDC_QUEUE_IMAGE_SETUP);
    const ProgramDialog setup = app.Dialog("Image Setup");
    // Paper pages go by the DPI: 11 x 8.5 inches at 20 DPI make 220 x 170. Pixel pages go by the
    // width: 640 x 480 at a width of 400 becomes 400 x 300.
    setup.Enter(IDC_TARGET_DPI, "20").Enter(IDC_SETUP_PIXEL_WIDTH, "400");
    app.SaveScreen("image_setup");
    setup.Press(IDOK);
    // own.wsc has to come last, because the job added last is the selected one, which EditSelected
    // opens below.
    for (const char* name : {"paper.wsc", "screen.wsc", "lost.wsc", "own.wsc"})
        queue.Add(IDC_QUEUE_ADD_SCENE, name);
    app.SaveScreen("print_queue");

    queue.EditSelected();
    const ProgramDialog target = app.Dialog("Target Image").Press(IDC_TARGET_BROWSE);
    app.ChooseFile("other.bmp");
    // The width follows the height in the page's proportions, so 60 rows of a 640 x 480 page give
    // 80 columns.
    target.Enter(IDC_TARGET_HEIGHT, "60");
    app.SaveScreen("target_image");
    target.Press(IDOK);
    DeleteFileA("lost.wsc");
    queue.Press(IDOK);

    EXPECT_EQ(PictureSize("paper.tga"), std::pair(220, 170));
    EXPECT_EQ(PictureSize("screen.tga"), std::pair(400, 300));
    EXPECT_EQ(PictureSize("other.bmp"), std::pair(80, 60));
    // The failed job keeps its place in the file beside the three that were done.
    EXPECT_EQ(FileBytes("PQUEUE.ZEL").size(), 4 * 1412U);

    const ProgramDialog status = OpenStatus(app);
    EXPECT_TRUE(status.Text(IDC_JOB_STATUS).starts_with("Done - "));
    status.Choose(IDC_JOB_LIST, "To File:\tlost.wsc - Error");
    EXPECT_EQ(status.Text(IDC_JOB_NOTE), "Error: Disk Read Error");
    app.SaveScreen("print_status");
    status.Press(IDCANCEL);
}

TEST(PrintQueue, WorksOffTheQueueBeforeItsDialogCloses)
{
    SaveScene("a.wsc");
    Program app;
    const QueueDialog queue{app};
    queue.Add(IDC_QUEUE_ADD_SCENE, "a.wsc");
    // The test has to act while the render is still going on, so it must not wait here for the
    // queue to finish.
    queue.PressAndGoOn(IDOK);
    // A right-button press that waits has the render ask whether to stop.
    PostMessageA(app.Frame(), WM_RBUTTONDOWN, 0, 0);
    // AwaitDialog looks for the caption among all the program's dialogs. Dialog would take
    // whichever is in front and fail if that were still the queue's own.
    const ProgramDialog question = app.AwaitDialog("Stop Processing");
    EXPECT_TRUE(IsWindowVisible(queue));
    // The list is empty already although the render has not ended and the dialog still shows.
    EXPECT_EQ(SendDlgItemMessageA(queue, IDC_QUEUE_LIST, LB_GETCOUNT, 0, 0), 0);
    // No lets the render go on to its end: 1100 x 850 is the whole 11 x 8.5 inch page at 100 DPI.
    question.Press(IDNO);
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(PictureSize("a.tga"), std::pair(1100, 850));
}

TEST(PrintQueue, KeepsPendingJobsAndAsksBeforeAnythingIsOverwritten)
{
    SaveScene("a.wsc");
    PutTextFile("a.tga", "older");
    PutTextFile("bad.wsc", "no scene");
    Program app{{"ZELTESTPRINT=1"}};
    const QueueDialog first{app};
    first.Add(IDC_QUEUE_ADD_SCENE, "bad.wsc");
    EXPECT_EQ(app.AnswerBox(), "Invalid Scene Signature!");
    // The refused scene has not entered the list, and an empty queue cannot be started.
    EXPECT_FALSE(first.IsEnabled(IDOK));
    // Cancel closes the dialog but keeps both jobs: the next dialog finds the duplicates without
    // anything being added to it.
    first.Add(IDC_QUEUE_ADD_SCENE, "a.wsc").Add(IDC_QUEUE_ADD_SCENE, "a.wsc").Press(IDCANCEL);

    const QueueDialog again{app};
    EXPECT_FALSE(again.IsEnabled(IDC_QUEUE_TO_DEVICE));
    again.Press(IDOK);
    EXPECT_TRUE(app.AnswerBox(IDNO).starts_with("There are duplicate target file names"));
    // No has left the dialog open. Once one of the twins is removed the names are unique, and only
    // then does the question about the existing a.tga come up.
    again.Press(IDC_QUEUE_REMOVE).Press(IDOK);
    EXPECT_TRUE(app.AnswerBox(IDYES).starts_with("Existing Image Files will be overwritten."));
    EXPECT_FALSE(app.HasDialog());
    EXPECT_FALSE(FileExists("PQUEUE.ZEL"));
    EXPECT_EQ(FileText("a.tga"), "older");
}

TEST(PrintQueue, SaysWhatKeepsATargetFromBeingWrittenBeforeAskingToOverwrite)
{
    // Declared before the program, so it runs after the program has been ended, and also when a
    // failure throws. It makes the file writable again.
    const OnExit writable{[] { SetFileAttributesA("ro.tga", FILE_ATTRIBUTE_NORMAL); }};
    SaveScene("a.wsc");
    Program app{{"ZELTESTPRINT=1"}};
    const QueueDialog queue{app};
    queue.Add(IDC_QUEUE_ADD_SCENE, "a.wsc");
    const std::vector<UnwritableTarget> cases = UnwritableTargets("tga");
    for (const auto& [name, spoil, complaint] : cases) {
        queue.EditSelected();
        const ProgramDialog target = app.Dialog("Target Image").Press(IDC_TARGET_BROWSE);
        app.ChooseFile(name);
        target.Press(IDOK);
        // The target is spoiled only after its name has been accepted, so the complaint has to
        // come from the check that OK makes. The same job gets a new target in each round.
        spoil();
        queue.Press(IDOK);
        EXPECT_EQ(app.AnswerBox(), complaint) << name;
        // The queue has to be in front again after each complaint, or the next round could not
        // edit its job.
        EXPECT_EQ(app.FrontDialog(), queue) << name;
    }
    EXPECT_EQ(FileText("ro.tga"), "old");
    queue.Press(IDCANCEL);
}

TEST(PrintQueue, TheProgramStaysOpenWhileAJobRuns)
{
    // A job that the dialog did not write announces its end, which is when other messages get through.
    SaveScene("a.wsc");
    SaveScene("b.wsc");
    // This job goes into the queue file before the program starts, so the dialog finds it there
    // and b.wsc is added behind it.
    PrintJob announced{.queueName = JoinPath(CurrentDirectory(), "a.wsc"),
                       .sceneName = JoinPath(CurrentDirectory(), "a.wsc"),
                       .imageName = JoinPath(CurrentDirectory(), "a.tga"),
                       .toneWhenDone = true,
                       .flags = PRINT_TO_FILE | FROM_SCENE | SAVE_SCENE_FILE};
    announced.SetPictureSize({90, 70});
    ASSERT_TRUE(QueueFile{}.Write({&announced, 1}));
    Program app;
    QueueDialog{app}.Add(IDC_QUEUE_ADD_SCENE, "b.wsc").Press(IDOK);

    // The close request arrives while a job is pending. It must be refused with a box of its own,
    // beside the one that announces the end of the first job.
    PostMessageA(app.Frame(), WM_CLOSE, 0, 0);
    app.Settle();
    // Which box is in front depends on when the window system activates the later one.
    const std::set<std::string> boxes{app.AnswerBox(), app.AnswerBox()};
    EXPECT_EQ(boxes, (std::set<std::string>{"Cannot Exit.\nPrint Queue Active!",
                                            "Scene a.wsc has completed.\nRendering to image a.tga."}));
    EXPECT_TRUE(FileExists("a.tga"));
    app.Post(CMD_EXIT);
    // A clean exit code together with b.tga shows that the refused close did not cost the second
    // job its render.
    EXPECT_EQ(app.WaitForExit(), 0U);
    EXPECT_TRUE(FileExists("b.tga"));
}

TEST(PrintQueue, AJobWhosePicturesAreMissingFailsWithoutAskingAnyone)
{
    ASSERT_EQ(RunHostCommand("convert -size 4x4 xc:red -type TrueColor gone.bmp").status, 0);
    TestScene scene;
    scene.AddImage(Inches(2, 2), {900, 900}, JoinPath(CurrentDirectory(), "gone.bmp").c_str());
    ASSERT_TRUE(WriteSceneFile(scene, "a.wsc"));
    // The picture is there while the scene is built and gone before the program starts. The scene
    // itself stays readable, so the failure comes from the picture it names, unlike that of
    // lost.wsc above.
    DeleteFileA("gone.bmp");
    Program app;
    QueueDialog{app}.Add(IDC_QUEUE_ADD_SCENE, "a.wsc").Press(IDOK);
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    const ProgramDialog status = OpenStatus(app);
    EXPECT_EQ(status.Text(IDC_JOB_NOTE), "Error: Disk Read Error");
    status.Press(IDCANCEL);
    EXPECT_FALSE(FileExists("a.tga"));
}

} // namespace
