// Opening, saving, arranging and closing documents.

#include "common/file.h"
#include "common/window.h"
#include "lvdesk/files/scene_file.h"
#include "tests/app/program.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture_bombs.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Upper-cases the file name, so a comparison with it holds whatever case the program shows a name
// in. Tests that are about the case itself use FileNameOf instead.
std::string NameOf(const std::string& path)
{
    return ToUpper(FileNameOf(path));
}

// A red rectangle about (2, 2) inches and a yellow ellipse about (6, 4).
void OpenTwoShapes(Program& app, const std::string& name = "given.wsc")
{
    TestScene scene;
    scene.AddRect(Inches(2, 2), {2000, 2000});
    scene.AddEllipse(Inches(6, 4), {3000, 2000});
    app.Open(scene, name);
}

// Relies on the scene of OpenTwoShapes: the click in the middle of the rectangle selects it for
// the Delete key. What is left is a modified document that holds only the ellipse, so one element
// in a saved file proves that the edit was written, and two that it was not.
void DeleteTheRectangle(Program& app)
{
    app.Click(Inches(2, 2));
    app.Keys({VK_DELETE});
}

// The blue square fills only the top left corner, 50 by 50 pixels of 200 by 100, so a picture that
// comes back mirrored or upside down does not match. A failed ASSERT_EQ leaves only this helper,
// and the calling test runs on.
void OpenPicture(Program& app, const std::string& name)
{
    ASSERT_EQ(
        RunHostCommand(
            "convert -size 200x100 xc:red -fill blue -draw 'rectangle 0,0 49,49' -type TrueColor " + name)
            .status,
        0);
    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile(name);
}

TEST(Scenes, SaveAsksForANameOnlyOnceAndTheFileIsAmongTheRecentOnes)
{
    Program app;
    app.Keys({VK_CONTROL, 'S'});
    app.ChooseFile("a&b.wsc");
    EXPECT_EQ(NameOf(app.Title()), "A&B.WSC");
    // In a menu a single ampersand would underline the letter after it, so the name needs two to
    // show one.
    EXPECT_EQ(NameOf(app.Menu(CMD_RECENT_FIRST).text), "A&&B.WSC");

    OpenTwoShapes(app);
    DeleteTheRectangle(app);
    EXPECT_EQ(app.Menu(CMD_UNDO).text, "&Undo Delete\tAlt+Backspace");
    // No ChooseFile follows, because the scene already has a name and is written there at once.
    // The file then holds the ellipse alone.
    app.Keys({VK_CONTROL, 'S'});
    EXPECT_EQ(LoadScene("given.wsc")->Elements().size(), 1U);

    app.Command(CMD_CLOSE_ALL);
    EXPECT_TRUE(app.Documents().empty());
    // The entry has to be given.wsc, used last, and not a&b.wsc, which was saved empty. The yellow
    // in the middle of the ellipse tells the two apart.
    app.Command(CMD_RECENT_FIRST);
    EXPECT_EQ(app.ColorAt(Inches(6, 4)), RGB(255, 255, 0));
}

// Opens one file by two spellings that both differ from the one on disk. The title has to take its
// case from the disk and not from what was typed, and a second entry in the recent list would mean
// that the spellings were taken for two files.
TEST(Scenes, ReachedInAnotherCaseTheyKeepTheNameOnDiskAndOneRecentEntry)
{
    Program app;
    ASSERT_TRUE(WriteSceneFile(TestScene{}, "Plan.wsc"));
    for (const char* typed : {"PLAN.WSC", "plan.wsc"}) {
        app.Command(CMD_OPEN_SCENE);
        app.ChooseFile(typed);
        EXPECT_EQ(FileNameOf(app.Title()), "Plan.wsc");
    }
    EXPECT_EQ(FileNameOf(app.Menu(CMD_RECENT_FIRST).text), "Plan.wsc");
    EXPECT_FALSE(app.Menu(CMD_RECENT_FIRST + 1).exists);
}

TEST(Scenes, AnObjectFileNeverCountsAsSavingTheScene)
{
    Program app;
    OpenTwoShapes(app);
    // Closing given.wsc brings back the untitled document that the program starts with, and the
    // rest of the test draws in that one.
    app.Command(CMD_CLOSE);
    app.Command(CMD_BUILD_RECTANGLE);
    app.Drag(Inches(1, 1), Inches(3, 3));
    app.Command(CMD_SELECT_ALL);
    app.Command(CMD_SAVE);
    app.ChooseFile("part.wob");
    EXPECT_EQ(app.Title(), "Untitled");

    // The scene still counts as changed after part.wob, so closing asks. Answering with another
    // object file does not save the scene either, and the window has to stay.
    app.Command(CMD_CLOSE);
    app.Dialog("Save on Exit").Press(IDYES);
    app.ChooseFile("again.wob");
    ASSERT_EQ(app.Documents().size(), 1U);

    app.Command(CMD_NEW);
    app.Command(CMD_OPEN_OBJECT);
    app.ChooseFile("part.wob");
    // The rectangle was dragged from (1, 1) to (3, 3), so (2, 2) lies in its middle if the object
    // comes back where it was.
    EXPECT_EQ(app.ColorAt(Inches(2, 2)), kRed);
    app.Command(CMD_CLOSE);
    app.Dialog("Save on Exit").Press(IDNO);
}

TEST(Scenes, AFailedSaveSaysSoAndKeepsTheWindow)
{
    Program app;
    OpenTwoShapes(app);
    DeleteTheRectangle(app);
    app.Command(CMD_CLOSE);
    app.Dialog("Save on Exit").Press(IDYES);
    app.ChooseFile("given.wsc");
    // Holds the file open so that it cannot be overwritten. The lock is taken while the question
    // about overwriting still waits for its answer, before any writing starts.
    const InputFile lock{"given.wsc"};
    app.AnswerBox(IDYES);
    EXPECT_TRUE(app.AnswerBox().ends_with("' scene could not be written!"));
    // The two are the starting document and given.wsc. Undo being enabled shows that the failed
    // close has not thrown away the history of the edit.
    EXPECT_EQ(app.Documents().size(), 2U);
    EXPECT_TRUE(app.Menu(CMD_UNDO).enabled);
}

TEST(Scenes, AnUnreadableFileLeavesNoWindow)
{
    PutTextFile("bad.wsc", "VQN1SC05 and no more");
    PutTextFile("bad.tga", "no picture");
    Program app;
    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("bad.wsc");
    // Only the end of the text is compared, since the name before it depends on the folder the
    // test runs in.
    EXPECT_TRUE(app.AnswerBox().ends_with("' scene could not be read!"));
    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("bad.tga");
    EXPECT_TRUE(app.AnswerBox().ends_with("' image could not be read!"));
    // Only the starting document is left, neither file has entered the recent list, and Render is
    // still enabled, so that document is in working order after both failures.
    EXPECT_EQ(app.Documents().size(), 1U);
    EXPECT_FALSE(app.Menu(CMD_RECENT_FIRST).exists);
    EXPECT_TRUE(app.Menu(CMD_RENDER).enabled);
}

// The pictures exist while the scene is built and are deleted before the program opens it. The 150
// elements name three files, and the box counts files, not elements: it names c.bmp and counts the
// other 2.
TEST(Scenes, PicturesThatAreMissingAreToldOfInOneBox)
{
    TestScene scene;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        ASSERT_EQ(RunHostCommand(std::string{"convert -size 4x4 xc:red -type TrueColor "} + name).status, 0);
        for (int copy = 0; copy < 50; ++copy)
            scene.AddImage(Inches(2, 2), {900, 900}, name);
    }
    ASSERT_TRUE(WriteSceneFile(scene, "a.wsc"));
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        DeleteFileA(name);
    Program app;
    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("a.wsc");
    app.SaveScreen("missing_pictures");
    EXPECT_EQ(app.AnswerBox(), "'c.bmp' file is missing!\nFiles missing besides it: 2.");
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(app.Documents().size(), 2U);
}

// Through Open Image, or as the picture of forty elements that are then rendered, a picture too large to hold
// is refused with one box before any memory is spent on it.
TEST(Scenes, APictureTooLargeToHoldIsRefusedInOneBoxWithoutMemory)
{
    constexpr size_t kLittleMemory = 64 << 20;
    WritePictureBomb("bomb.tga");
    TestScene scene;
    // Spreads the elements over five rows of eight, from (1, 1) to (8, 5). The widths run from 250
    // to 445 in steps of 5, so no two elements show the picture at the same size.
    for (int i = 0; i < 40; ++i)
        scene.AddImage(Inches(1 + i % 8, 1 + i / 8), {250 + 5 * i, 250}, "bomb.tga");
    ASSERT_TRUE(WriteSceneFile(scene, "forty.wsc"));
    Program app;
    // A peak does not fall again, so the comparison at the end also catches a large block that was
    // taken and given back at once.
    const size_t before = app.PeakMemory();
    ASSERT_GT(before, 0U);
    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("bomb.tga");
    EXPECT_EQ(app.AnswerBox(), "'Insufficient memory,' image could not be read!");
    // Gives the program time to work off what is pending. Without it a second box could come up
    // just after the check for one.
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(app.Documents().size(), 1U);

    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("forty.wsc");
    EXPECT_EQ(app.AnswerBox(), "'Insufficient memory,' image could not be read!");
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    app.Command(CMD_RENDER_WINDOW);
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    app.SaveScreen("picture_too_large");
    EXPECT_EQ(app.Documents().size(), 2U);
    EXPECT_LT(app.PeakMemory(), before + kLittleMemory);
    // Has to stand before SavedScene() loads the scene into the test's own process, where the
    // picture is just as unusable.
    const MessageBoxes readingHere;
    EXPECT_EQ(app.SavedScene()->Elements().size(), 40U);
}

// The elements stay, to show their pictures once the files are mended, and no repaint asks again.
TEST(Scenes, PicturesThatAreBrokenAreToldOfInOneBox)
{
    constexpr int kElementsEach = 15;
    TestScene scene;
    for (const char* name : {"a.bmp", "b.bmp"}) {
        ASSERT_EQ(RunHostCommand(std::string{"convert -size 4x4 xc:red -type TrueColor "} + name).status, 0);
        for (int copy = 0; copy < kElementsEach; ++copy)
            scene.AddImage(Inches(2, 2), {900, 900}, name);
    }
    ASSERT_TRUE(WriteSceneFile(scene, "a.wsc"));
    for (const char* name : {"a.bmp", "b.bmp"})
        PutFile(name, {'B', 'M', 10, 0, 0, 0, 0, 0, 0, 0});
    Program app;
    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("a.wsc");
    app.SaveScreen("broken_pictures");
    EXPECT_TRUE(
        app.AnswerBox().ends_with("\\b.bmp' is an invalid image file.\nInvalid image files besides it: 1."));
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    // Has the whole document painted again, and selecting everything touches all 30 elements.
    // Neither may bring up the box a second time.
    InvalidateRect(app.Document(), nullptr, TRUE);
    app.Command(CMD_SELECT_ALL);
    app.Settle();
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(app.Documents().size(), 2U);
    const MessageBoxes readingHere;
    EXPECT_EQ(app.SavedScene()->Elements().size(), 2U * kElementsEach);
}

// Elements() counts a group besides its members, so the two shapes make 3. One Undo after Clear
// has to bring back all three, the group included.
TEST(Scenes, ClearIsOneStep)
{
    Program app;
    OpenTwoShapes(app);
    app.Command(CMD_SELECT_ALL);
    app.Command(CMD_GROUP);
    app.Command(CMD_CLEAR);
    EXPECT_EQ(app.CapturePage().Count(kRed), 0);
    EXPECT_EQ(app.Menu(CMD_UNDO).text, "&Undo Clear\tAlt+Backspace");
    app.Keys({VK_MENU, VK_BACK});
    EXPECT_EQ(app.Menu(CMD_REDO).text, "&Redo Clear");
    EXPECT_EQ(app.SavedScene()->Elements().size(), 3U);
}

TEST(Pictures, OpenAtTheirOwnSizeAndAreSavedInAnotherFormat)
{
    Program app;
    // With the windows no longer maximised, the new one can open at the size of the picture, and
    // the capture can be compared with the file pixel by pixel.
    app.Command(CMD_CASCADE);
    OpenPicture(app, "flag.bmp");
    EXPECT_TRUE(PicturesMatch(app.Capture(), LoadPicture("flag.bmp")));

    app.Command(CMD_SAVE_AS);
    app.ChooseFile("copy.pcx");
    EXPECT_EQ(NameOf(app.Title()), "COPY.PCX");
    EXPECT_TRUE(PicturesMatch(LoadPicture("copy.pcx"), LoadPicture("flag.bmp")));

    app.Command(CMD_SAVE);
    app.ChooseFile("flag.bmp");
    // The file is held open only after it has been chosen, so the write fails once overwriting is
    // agreed to. The title must then still name copy.pcx, the last file that was really written.
    const InputFile lock{"flag.bmp"};
    app.AnswerBox(IDYES);
    EXPECT_TRUE(app.AnswerBox().ends_with("' image could not be written!"));
    EXPECT_EQ(NameOf(app.Title()), "COPY.PCX");

    app.Keys({VK_F7});
    const Picture tiled = app.Capture();
    // Nothing in the picture is white, so the bounds of all other colours are those of the
    // picture. It fills the width and keeps its 2 to 1 shape: in a window of 500 by 600 it would
    // be 250 high, with 175 above and below. An odd remainder cannot be halved, hence the
    // tolerance of 1.
    const RECT shown = tiled.BoundsOfAllBut(RGB(255, 255, 255));
    EXPECT_EQ(Width(shown), tiled.width);
    EXPECT_EQ(Height(shown), tiled.width / 2);
    EXPECT_NEAR(shown.top, tiled.height - shown.bottom, 1);
    app.SaveScreen("tiled");
}

TEST(Windows, ExitStopsAtTheFirstWindowThatStays)
{
    Program app;
    // The scenes are opened in reverse, so that first.wsc ends up in front and is the first to be
    // asked about.
    for (const char* name : {"third.wsc", "second.wsc", "first.wsc"}) {
        OpenTwoShapes(app, name);
        DeleteTheRectangle(app);
    }
    app.Command(CMD_EXIT);
    app.Dialog("Save on Exit").Press(IDNO);
    app.Dialog("Save on Exit").Press(IDCANCEL);
    // Of four windows only first.wsc has gone. The cancel keeps second.wsc and also ends the exit,
    // so third.wsc and the untitled document are not reached.
    EXPECT_EQ(app.Documents().size(), 3U);
    EXPECT_EQ(NameOf(app.Title()), "SECOND.WSC");

    // Unlike Exit, Close All goes on after a cancel: the next window is still asked about and
    // closes, the unchanged untitled one goes without a question, and one remains.
    app.Command(CMD_CLOSE_ALL);
    app.Dialog("Save on Exit").Press(IDCANCEL);
    app.Dialog("Save on Exit").Press(IDNO);
    ASSERT_EQ(app.Documents().size(), 1U);

    app.Command(CMD_EXIT);
    app.Dialog("Save on Exit").Press(IDYES);
    app.ChooseFile("kept.wsc");
    EXPECT_EQ(app.WaitForExit(), 0U);
    EXPECT_EQ(LoadScene("kept.wsc")->Elements().size(), 1U);
}

TEST(Windows, NoSaveCheckClosesWithoutAsking)
{
    Program app{{"NOSAVECHECK=1"}};
    OpenTwoShapes(app);
    DeleteTheRectangle(app);
    app.Command(CMD_EXIT);
    EXPECT_EQ(app.WaitForExit(), 0U);
    // Both shapes are still in the file, so the deletion was dropped and not quietly saved.
    EXPECT_EQ(LoadScene("given.wsc")->Elements().size(), 2U);
}

TEST(Windows, TheHundredAndFirstIsRefused)
{
    Program app;
    app.Command(CMD_CASCADE);
    // The program starts with one document, so n is the number that each command would bring it
    // to: 99 of the 100 succeed and the last is refused. They are posted without waiting, and
    // Settle() lets them all run.
    for (int n = 2; n <= 101; ++n)
        app.Post(CMD_NEW);
    app.Settle();
    EXPECT_EQ(app.AnswerBox(), "Too many windows are open.\nClose one and retry.");
    EXPECT_EQ(app.Documents().size(), 100U);
}

TEST(Windows, ATilingThatLeavesAPageNoRoomIsTakenBack)
{
    TestScene poster;
    poster.SetPage(100, 70, UNIT_INCHES);
    Program app;
    app.Command(CMD_NEW);
    app.Open(poster);
    const HWND window = app.Document();
    app.Command(CMD_TILE);
    // The poster's page is too large for a share of the frame, so the tiling is undone as a whole:
    // the same window is in front and still maximised.
    EXPECT_EQ(app.Document(), window);
    EXPECT_TRUE(IsZoomed(window));

    // Without the poster two ordinary pages are left, and the same command now tiles them.
    app.Command(CMD_CLOSE);
    app.Command(CMD_TILE);
    const std::vector<HWND> tiled = app.Documents();
    EXPECT_FALSE(Overlaps(WindowRectOf(tiled[0]), WindowRectOf(tiled[1])));
}

TEST(Windows, ABorderCannotBeDraggedToWhereThePageHasNoRoom)
{
    TestScene poster;
    poster.SetPage(70, 45, UNIT_INCHES);
    Program app;
    app.Open(poster);
    app.Command(CMD_CASCADE);
    const HWND window = app.Document();
    // Drags the right border, which is grabbed one pixel outside the client area, to x and returns
    // the client width that results. The thickness of the border accounts for the few pixels of
    // tolerance.
    const auto widthAfterDragTo = [&](int x) {
        app.MoveToPixel(window, {ClientRectOf(window).right + 1, 100});
        app.LeftButton(true);
        app.MoveToPixel(window, {x, 100});
        app.LeftButton(false);
        return ClientRectOf(window).right;
    };
    EXPECT_NEAR(widthAfterDragTo(800), 800, 5);
    // The width stays near 800, as the first drag left it, and does not stop at some smallest
    // width on the way to 250.
    EXPECT_NEAR(widthAfterDragTo(250), 800, 5);
}

TEST(Windows, OneThatIsMaximisedAgainForLackOfRoomKeepsItsPlaceInTheFramesTitle)
{
    TestScene poster;
    poster.SetPage(100, 70, UNIT_INCHES);
    Program app;
    app.Open(poster);
    const std::string title = RemoteText(app.Frame());
    ASSERT_TRUE(ToUpper(title).ends_with("GIVEN.WSC]")) << title;
    // The page has no room in a restored window, so it is maximised again. The frame's title shows
    // a document in brackets only while that is maximised, and has to have it back afterwards.
    PostMessageA(app.Document(), WM_SYSCOMMAND, SC_RESTORE, 0);
    app.Settle();
    EXPECT_TRUE(IsZoomed(app.Document()));
    EXPECT_EQ(RemoteText(app.Frame()), title);
}

TEST(Windows, WhileOneIsMaximisedEveryNewOneOpensMaximisedToo)
{
    Program app;
    ASSERT_TRUE(WriteSceneFile(TestScene{}, "given.wsc"));
    app.Command(CMD_NEW);
    EXPECT_TRUE(IsZoomed(app.Document()));
    app.Command(CMD_OPEN_SCENE);
    app.ChooseFile("given.wsc");
    EXPECT_TRUE(IsZoomed(app.Document()));
    EXPECT_TRUE(ToUpper(RemoteText(app.Frame())).ends_with("\\GIVEN.WSC]")) << RemoteText(app.Frame());
    // A picture would otherwise open at its own size, here 200 by 100, so it shows best that the
    // maximised state wins.
    OpenPicture(app, "red.bmp");
    EXPECT_TRUE(IsZoomed(app.Document()));
    app.Keys({VK_CONTROL, VK_F6});
    EXPECT_TRUE(IsZoomed(app.Document()));
    EXPECT_EQ(app.Documents().size(), 4U);

    app.Command(CMD_CASCADE);
    app.Command(CMD_NEW);
    EXPECT_FALSE(IsZoomed(app.Document()));
}

TEST(Windows, AnInactiveSceneFollowsNoMouseButPassesOnWhatElseItGets)
{
    Program app;
    app.Command(CMD_NEW);
    // The new document is in front, which leaves the one from the start as the second in the list.
    const HWND inactive = app.Documents().at(1);
    app.Command(CMD_BUILD_TEXT);
    app.Click(Inches(2, 2));
    app.Type("ab");
    const std::string position = app.Status(PANE_POSITION);
    // Both messages go straight to the inactive window. The mouse move must not change the
    // position shown, while the character has to reach the text being typed in the active window
    // and make "ab" into "abc".
    PostMessageA(inactive, WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
    PostMessageA(inactive, WM_CHAR, 'c', 1);
    app.Settle();
    EXPECT_EQ(app.Status(PANE_POSITION), position);
    // A click elsewhere ends the text, which puts it into the scene before that is saved.
    app.Click(Inches(5, 5));

    const auto saved = app.SavedScene();
    ASSERT_EQ(saved->Elements().size(), 1U);
    EXPECT_EQ(saved->Elements()[0]->data.text.Runs().back().Text(), "abc");
}

TEST(Windows, NoToolOutlivesItsWindowsTurn)
{
    Program app{{"NOSAVECHECK=1"}};
    OpenTwoShapes(app);
    app.Click(Inches(2, 2));
    app.Command(CMD_PUSH);
    // Leaves the window and comes back to it. Had Push outlived that, the next click would have
    // gone to the tool and not selected the ellipse beside the rectangle.
    app.Keys({VK_CONTROL, VK_F6});
    ASSERT_EQ(app.Title(), "Untitled");
    app.Keys({VK_CONTROL, VK_F6});
    app.Click(Inches(6, 4));
    EXPECT_TRUE(app.Menu(CMD_MORPH).enabled) << "the click selects a second element";

    RECT free, confined;
    GetClipCursor(&free);
    app.Press(Inches(6, 4));
    app.MoveTo(Inches(7, 5));
    // Closes the window in the middle of a drag, with the button still down. The rectangle that
    // bounds the mouse pointer is read after that, and has to be the one from before the press.
    app.Keys({VK_CONTROL, VK_F4});
    GetClipCursor(&confined);
    app.Release(Inches(8, 5));
    EXPECT_EQ(confined, free);
    EXPECT_EQ(app.Title(), "Untitled");
}

} // namespace
