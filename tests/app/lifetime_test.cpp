// Starting and ending the program, and what it keeps from one run to the next.

#include "common/file.h"
#include "common/path.h"
#include "common/window.h"
#include "tests/app/program.h"

namespace {

TEST(Start, ShowsOneMaximizedUntitledScene)
{
    Program app;
    EXPECT_EQ(RemoteText(app.Frame()), "Lumivane - [Untitled]");
    ASSERT_EQ(app.Documents().size(), 1U);
    EXPECT_TRUE(IsZoomed(app.Document()));
    EXPECT_EQ(app.Status(PANE_ZOOM), "View: 100%");
    EXPECT_EQ(app.ColorAt(Inches(5, 4)), RGB(255, 255, 255));
    // The menu holds no item for the first plug-in id, which is stronger than finding one that is
    // disabled.
    EXPECT_FALSE(app.Menu(CMD_PLUGIN_FIRST).exists);
    app.SaveScreen("start");
}

TEST(Start, ASecondStartOnlyBringsTheFirstBack)
{
    Program app;
    // Minimising first gives the later wait something to prove: a frame that was never iconic
    // would pass it at once.
    PostMessageA(app.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    app.WaitUntil("the frame is minimised", [&] { return IsIconic(app.Frame()); });
    app.Settle();

    const OwnedHandle second{StartProgram().hProcess};
    // A timeout of 0 only polls the process handle, which is signalled once the process has ended,
    // so the lambda returns at once and WaitUntil does the waiting.
    app.WaitUntil("the second ends", [&] { return WaitForSingleObject(second.Get(), 0) == WAIT_OBJECT_0; });
    app.WaitUntil("the frame is back", [&] { return !IsIconic(app.Frame()); });
    EXPECT_EQ(app.Documents().size(), 1U);
}

// The forms' one procedure takes a record that only the program can make, so it is not for other modules.
TEST(Start, ExportsOnlyProceduresThatAnotherModuleCanCall)
{
    // The flag maps the executable without loading its imports or running its entry point, which
    // is enough for GetProcAddress to search the export table.
    const OwnedLibrary program{
        LoadLibraryExA((ProgramFolder() + "lvdesk.exe").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)};
    ASSERT_TRUE(program);
    for (const char* name : {"FrameWndProc", "SceneWndProc", "StopProcessing", "CommonOpenDlgHookProc"})
        EXPECT_TRUE(GetProcAddress(program.Get(), name)) << name;
    for (const char* name :
         {"PropsDialog", "PrintFile", "CropImage", "SaveFileOnExit", "TextEdit", "FormProc"})
        EXPECT_FALSE(GetProcAddress(program.Get(), name)) << name;
}

TEST(Start, DamagedSettingsFilesGiveTheBuiltInDefaults)
{
    PutTextFile("DEFSET.INI", "VQN1SC05" + std::string(4000, '\xEE'));
    // The length of 4 keeps the two zero bytes: without it the string would end at the first of
    // them and hold 2 bytes. The file is 4 + 96 = 100 bytes long.
    PutTextFile("EDITREG.INI", std::string{"\x39\x30\0\0", 4} + std::string(96, '\x7F'));
    Program app;
    EXPECT_TRUE(app.Menu(CMD_RULERS).checked);
    EXPECT_TRUE(app.Menu(CMD_PREVIEW_LOW).checked);
    EXPECT_EQ(app.ColorAt(Inches(5, 4)), RGB(255, 255, 255));
}

TEST(Exit, KeepsThePreferencesAndTheSavedDefaultsButNotTheirPage)
{
    {
        TestScene scene;
        scene.SetPage(200, 300, UNIT_MILLIMETRES);
        scene.Header().background.colors[0] = RGB(0, 0, 90);
        Program app;
        app.Open(scene);
        // The order matters: the first three commands change preferences, CMD_SAVE_DEFAULTS takes
        // the background from the scene that is still active, and only then does CMD_NEW make a
        // scene from those defaults.
        for (const UINT command : {CMD_RIBBON_BAR, CMD_PREVIEW_HIGH, CMD_RULERS, CMD_SAVE_DEFAULTS, CMD_NEW})
            app.Command(command);
        // Ten inches are 254 mm, beyond the right edge of the 200 mm page opened above, so the
        // colour can only show here if the new scene has the wider default page.
        EXPECT_EQ(app.ColorAt(Inches(10, 4)), RGB(0, 0, 90));
        EXPECT_EQ(app.SavedScene()->Header().pageFileSize, kDefaultPageFileSize);
        app.Keys({VK_MENU, VK_F4});
        // The first program must be gone before the next one is constructed, as a second start
        // would only bring the first to the front.
        EXPECT_EQ(app.WaitForExit(), 0U);
    }
    Program app;
    EXPECT_EQ(ClientRectOf(app.Child("pribbonbar")).bottom, 0);
    EXPECT_TRUE(app.Menu(CMD_PREVIEW_HIGH).checked);
    EXPECT_FALSE(app.Menu(CMD_PREVIEW_LOW).checked);
    EXPECT_FALSE(app.Menu(CMD_RULERS).checked);
    EXPECT_EQ(app.ColorAt(Inches(10, 4)), RGB(0, 0, 90));
    EXPECT_EQ(app.SavedScene()->Header().pageFileSize, kDefaultPageFileSize);
}

TEST(Exit, AFaultTellsTheUserAndSavesNothing)
{
    Program app;
    const std::vector<uint8_t> preferences = FileBytes("EDITREG.INI");
    // Toggling the status bar makes the preferences differ from the file, so a save on the way out
    // would show in the last comparison.
    app.Command(CMD_STATUS_BAR);
    app.RaiseFault();
    app.AwaitDialog("Application Error");
    EXPECT_EQ(app.AnswerBox(),
              "Fatal Error detected!\nApplication will be terminated immediately. Please restart.");
    EXPECT_EQ(app.WaitForExit(), 0U);
    EXPECT_EQ(FileBytes("EDITREG.INI"), preferences);
}

TEST(Exit, TellsWhenThePreferencesCannotBeKept)
{
    Program app;
    const std::vector<uint8_t> preferences = FileBytes("EDITREG.INI");
    SetFileAttributesA("EDITREG.INI", FILE_ATTRIBUTE_READONLY);
    const std::string complaint =
        "'" + JoinPath(CurrentDirectory(), "EDITREG.INI") + "' file could not be written!";
    app.Command(CMD_PREFERENCES);
    app.Dialog("Preferences").Press(IDOK);
    EXPECT_EQ(app.AnswerBox(), complaint);
    app.Command(CMD_PREFERENCES);
    app.Dialog("Preferences").Press(IDCANCEL);
    EXPECT_FALSE(app.HasDialog()) << "Cancel changes nothing that could be lost";

    app.Post(CMD_EXIT);
    app.AwaitDialog("File Access Warning");
    EXPECT_EQ(app.AnswerBox(), complaint);
    EXPECT_EQ(app.WaitForExit(), 0U);
    // The attribute outlives the test, and while it is set, overwriting or deleting the file
    // fails.
    SetFileAttributesA("EDITREG.INI", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes("EDITREG.INI"), preferences);
}

} // namespace
