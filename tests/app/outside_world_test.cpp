// What comes from elsewhere: DOS scenes, plug-ins and TWAIN sources.

#include "common/file.h"
#include "lvdesk/base/font_substitutes.h"
#include "lvdesk/dialogs/file/font_substitution_ids.h"
#include "lvdesk/dialogs/object/crop_image_ids.h"
#include "lvdesk/dialogs/settings/preferences_ids.h"
#include "tests/app/program.h"
#include "tests/support/dos_file.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// The fixtures lie in a folder next to the program's own. A relative path puts the copy in the
// current folder, and a file already there is overwritten.
void Install(const std::string& fixture, const std::string& path)
{
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "..\\fixtures\\" + fixture).c_str(), path.c_str(), FALSE));
}

void MakeRedPicture(const std::string& name)
{
    // TrueColor keeps convert from writing a palette picture, which it would otherwise choose for
    // a single colour.
    ASSERT_EQ(RunHostCommand("convert -size 200x100 xc:red -type TrueColor " + name).status, 0);
}

// The colour at these fractions of the active window's width and height.
COLORREF ColorOfImage(Program& app, double x, double y)
{
    const Picture picture = app.Capture();
    return picture.At(static_cast<int>(x * picture.width), static_cast<int>(y * picture.height));
}

// ---- DOS scenes ----

void Import(Program& app, const DosFile& file)
{
    // Returns as soon as the file is chosen: any question or error box that the import raises is
    // left for the caller to answer.
    PutFile("old.scn", file.Bytes());
    app.Command(CMD_IMPORT);
    app.ChooseFile("old.scn");
}

TEST(Import, ShowsEveryTypeAndNeverSavesOverASceneUnasked)
{
    // The sample scene uses a picture of this name. With it in the test's folder no box about a
    // missing picture gets in the way.
    ASSERT_EQ(RunHostCommand("convert rose: -resize 32x22! -type TrueColor PHOTO.BMP").status, 0);
    // The imported scene takes the name old.wsc, so this file is what an unasked save would
    // destroy.
    PutTextFile("old.wsc", "somebody's work");
    Program app;
    Import(app, SampleDosFile(0x600));
    EXPECT_EQ(ToLower(FileNameOf(app.Title())), "old.wsc");
    app.Command(CMD_RENDER);
    app.SaveScreen("dos_import");

    const std::pair<POINT, COLORREF> expected[] = {
        {{400, 240}, RGB(128, 0, 255)}, {{560, 240}, RGB(0, 128, 255)},   {{90, 80}, RGB(255, 0, 255)},
        {{240, 80}, RGB(0, 192, 0)},    {{285, 125}, RGB(255, 255, 255)}, {{520, 80}, RGB(0, 0, 255)},
    };
    // The table's points count 480 to the page's height with y upwards, while the page has 11118
    // units and y downwards. The point (400, 240) becomes (9265, 5559). Multiplying before
    // dividing keeps the rounding below one unit.
    for (const auto& [at, color] : expected)
        EXPECT_EQ(app.ColorAt({at.x * 11118 / 480, (480 - at.y) * 11118 / 480}), color)
            << at.x << ", " << at.y;

    // Nothing has changed since the file was read, so it closes without a question.
    app.Command(CMD_CLOSE);
    EXPECT_FALSE(app.HasDialog());
    EXPECT_EQ(app.Documents().size(), 1U);
    Import(app, SampleDosFile(0x600));
    app.Command(CMD_SAVE);
    ASSERT_TRUE(app.HasDialog());
    // Escape declines to overwrite, and the file must still hold its old text.
    app.Keys({VK_ESCAPE});
    EXPECT_EQ(FileText("old.wsc"), "somebody's work");

    const auto saved = app.SavedScene();
    EXPECT_EQ(saved->Elements().size(), 13U);
}

TEST(Import, AsksForAMissingFontUntilTheAnswerIsKept)
{
    // A kept substitute outlives the program's run, and one left from an earlier run would
    // suppress the dialog. The guard resets it again however the test ends.
    WriteFontSubstitute("SWISS", "");
    const OnExit forget{[] { WriteFontSubstitute("SWISS", ""); }};
    DosFile file{0x400};
    file.Text({100, 100}, "Installed", "Liberation Sans");
    // Three texts need the same font: one for an answer that is not kept, one for an answer that
    // is, and one that must then raise no question.
    for (const LONG y : {200, 300, 400})
        file.Text({100, y}, "Missing", "Swiss");

    Program app;
    Import(app, file);
    // Escape is no answer, so the same font must still be asked for afterwards.
    app.Keys({VK_ESCAPE});
    EXPECT_EQ(app.Dialog("Font Substitution").Text(IDC_MISSING_FONT), "SWISS");
    app.SaveScreen("font_substitution");
    // Pressing the box here turns it off: Liberation Mono serves one text only, and the next text
    // asks again.
    app.Dialog("Font Substitution")
        .Choose(IDC_SUBSTITUTE_FONT, "Liberation Mono")
        .Press(IDC_KEEP_SUBSTITUTE)
        .Press(IDOK);
    // The box has stayed off, so this press turns it on, and the third text takes Liberation Serif
    // without a dialog.
    app.Dialog("Font Substitution")
        .Choose(IDC_SUBSTITUTE_FONT, "Liberation Serif")
        .Press(IDC_KEEP_SUBSTITUTE)
        .Press(IDOK);

    const auto saved = app.SavedScene();
    std::string faces;
    for (const GE* ge : TopDown(*saved))
        faces += std::string{ge->data.text.font.lfFaceName} + ",";
    // Font names come out of the file in upper case, yet the installed one is still recognised.
    // Substitutes keep the spelling of the list.
    EXPECT_EQ(faces, "LIBERATION SANS,Liberation Mono,Liberation Serif,Liberation Serif,");
}

TEST(Import, AMissingPictureIsReportedOnceAndItsElementStays)
{
    Program app;
    // No PHOTO.BMP is put in the test's folder this time.
    Import(app, SampleDosFile(0x301));
    EXPECT_EQ(app.AnswerBox(), "Q:\\GONE\\PHOTO.BMP");
    app.Command(CMD_RENDER);
    // The count is the same as when the picture is found, so the element without its picture has
    // not been dropped.
    EXPECT_EQ(app.SavedScene()->Elements().size(), 13U);
}

TEST(Import, AFailureLeavesNoWindow)
{
    Program app;
    Import(app, DosFile{0x300});
    EXPECT_TRUE(app.AnswerBox().ends_with("file could not be imported!"));
    // Only the document that the program starts with is left.
    EXPECT_EQ(app.Documents().size(), 1U);
}

// ---- Plug-ins ----

// Plug-ins are looked for beside the program, where the tests put theirs for as long as they run.
class Plugins : public testing::Test {
protected:
    // Cleaning up before the test as well removes what an interrupted run left behind, which the
    // next program would otherwise load.
    Plugins() { RemoveInstalled(); }
    ~Plugins() override { RemoveInstalled(); }

    static void Add(const std::string& fixture, const std::string& name)
    {
        Install(fixture, ProgramFolder() + name);
    }

private:
    static void RemoveInstalled()
    {
        // The trailing asterisks also catch the ".loaded" files that libraries leave beside
        // themselves.
        for (const char* pattern : {"VQNIMP*", "planted_library.dll*"}) {
            WIN32_FIND_DATAA found;
            const OwnedFind search{FindFirstFileA((ProgramFolder() + pattern).c_str(), &found)};
            // The first match is already in found when the loop starts, so it is deleted before
            // the next is asked for. With no match the handle is empty and the loop does not run.
            for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.Get(), &found))
                DeleteFileA((ProgramFolder() + found.cFileName).c_str());
        }
    }
};

// A library that has been loaded leaves a file beside it.
bool WasLoaded(const std::string& path)
{
    return FileExists(path + ".loaded");
}

// A picture opens maximised like the scene before it, and shows its pixels one for one only at its own size.
void ShowAtItsOwnSize(Program& app)
{
    PostMessageA(app.Document(), WM_SYSCOMMAND, SC_RESTORE, 0);
    app.Settle();
}

// Leaves a picture of 200 by 100 red pixels active at its own size, so that the tests can count
// pixels exactly.
void OpenRedPicture(Program& app)
{
    MakeRedPicture("red.bmp");
    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("red.bmp");
    ShowAtItsOwnSize(app);
}

void TurnImageUndo(Program& app, bool on)
{
    app.Command(CMD_PREFERENCES);
    const ProgramDialog dialog = app.Dialog("Preferences");
    // A press toggles the box, so it is pressed only when its state differs from the one wanted.
    if (dialog.IsChecked(IDC_PREFS_IMAGE_UNDO) != on)
        dialog.Press(IDC_PREFS_IMAGE_UNDO);
    dialog.Press(IDOK);
}

TEST_F(Plugins, TheFirstTwentyThatLoadAreListed)
{
    // Neither a file that is no library nor a library that is no plug-in may take up one of the
    // twenty places.
    PutTextFile(ProgramFolder() + "VQNIMP00.DLL", "no library");
    Add("source_manager.dll", "VQNIMP01.DLL");
    // Numbers 10 to 30 make 21 plug-ins, one more than fit: the menu ends at CMD_PLUGIN_FIRST +
    // 19.
    for (int number = 10; number <= 30; ++number)
        Add("invert_plugin.dll", Format("VQNIMP%d.DLL", number));
    Program app;
    EXPECT_EQ(app.Menu(CMD_PLUGIN_FIRST).text, "Invert...");
    // With no picture open there is nothing to process.
    EXPECT_FALSE(app.Menu(CMD_PLUGIN_FIRST).enabled);
    EXPECT_TRUE(app.Menu(CMD_PLUGIN_FIRST + 19).exists);
    EXPECT_FALSE(app.Menu(CMD_PLUGIN_FIRST + 20).exists);
}

// The folder that the program is started in may be anybody's: whatever lies there is never run.
TEST_F(Plugins, NeitherThemNorWhatTheyNeedComeFromTheStartFolder)
{
    // The relative paths put these copies in the start folder, while the plug-in that needs the
    // library goes beside the program.
    Install("planted_library.dll", "VQNIMP01.DLL");
    Install("planted_library.dll", "planted_library.dll");
    Add("dependent_plugin.dll", "VQNIMP02.DLL");
    {
        // This program's scope ends before the library is added below, as plug-ins are looked for
        // when a program starts.
        Program app;
        EXPECT_FALSE(app.Menu(CMD_PLUGIN_FIRST).exists);
    }
    EXPECT_FALSE(WasLoaded("VQNIMP01.DLL"));
    EXPECT_FALSE(WasLoaded("planted_library.dll"));

    // With its library beside it, the same plug-in loads.
    Add("planted_library.dll", "planted_library.dll");
    Program app;
    EXPECT_EQ(app.Menu(CMD_PLUGIN_FIRST).text, "Dependent...");
    // This is the path in the start folder. The copy beside the program, which did load, leaves
    // its mark there instead.
    EXPECT_FALSE(WasLoaded("planted_library.dll"));
}

TEST_F(Plugins, ProcessTheChosenCropAndCanBeUndone)
{
    Add("invert_plugin.dll", "VQNIMP01.DLL");
    // Opening the picture makes its folder the current one.
    CreateDirectoryA("elsewhere", nullptr);
    Install("planted_library.dll", "elsewhere\\VQNIMP01.DLL");
    MakeRedPicture("elsewhere/red.bmp");
    Program app;
    app.Command(CMD_OPEN_IMAGE);
    app.ChooseFile("elsewhere\\red.bmp");
    ShowAtItsOwnSize(app);

    app.Command(CMD_PLUGIN_FIRST);
    // Cancel gives up the run, so there must be nothing to undo.
    app.AnswerBox(IDCANCEL);
    EXPECT_FALSE(app.Menu(CMD_UNDO).enabled);

    app.Command(CMD_PLUGIN_FIRST);
    app.AnswerBox(IDNO);
    // Right and bottom are inclusive: 99 and 49 make a crop of 100 by 50 pixels. After the dialog
    // the plug-in's question returns.
    app.Dialog("Crop Image").Enter(IDC_CROP_RIGHT, "99").Enter(IDC_CROP_BOTTOM, "49").Press(IDOK);
    app.AnswerBox(IDNO);
    // Cancelling discards the full picture just chosen, so the earlier crop still holds for the
    // run.
    app.Dialog("Crop Image").Press(IDC_CROP_FULL).Press(IDCANCEL);
    app.AnswerBox(IDYES);
    EXPECT_EQ(app.Capture().Count(kCyan), 100 * 50);
    // A quarter of the way in is pixel (50, 25), inside the crop at the upper left. Inverted red
    // is cyan.
    EXPECT_EQ(ColorOfImage(app, 0.25, 0.25), kCyan);
    EXPECT_FALSE(WasLoaded("elsewhere\\VQNIMP01.DLL"));

    EXPECT_TRUE(app.Menu(CMD_UNDO).text.starts_with("&Undo Invert\t"));
    app.Command(CMD_UNDO);
    EXPECT_EQ(app.Capture().Count(kRed), 200 * 100);
}

// The first run turns the picture cyan and keeps the red original for undo. The second, without a
// copy of its own, turns the left 100 columns red again. Undo then brings back the all-red
// original, not the cyan picture between the runs.
TEST_F(Plugins, WithTheUndoBufferOffARunLeavesTheEarlierCopy)
{
    Add("invert_plugin.dll", "VQNIMP01.DLL");
    Program app;
    OpenRedPicture(app);
    app.Command(CMD_PLUGIN_FIRST);
    app.AnswerBox(IDYES);
    ASSERT_EQ(app.Capture().Count(kCyan), 200 * 100);

    TurnImageUndo(app, false);
    app.Command(CMD_PLUGIN_FIRST);
    app.AnswerBox(IDNO);
    app.Dialog("Crop Image").Enter(IDC_CROP_RIGHT, "99").Press(IDOK);
    app.AnswerBox(IDYES);
    ASSERT_EQ(app.Capture().Count(kRed), 100 * 100);

    EXPECT_TRUE(app.Menu(CMD_UNDO).text.starts_with("&Undo Invert\t"));
    app.Command(CMD_UNDO);
    EXPECT_EQ(app.Capture().Count(kRed), 200 * 100);
}

// It says whether to go on before the host finds that it cannot process.
TEST_F(Plugins, OneThatCannotProcessStillAsks)
{
    Add("dialog_only_plugin.dll", "VQNIMP01.DLL");
    Program app;
    OpenRedPicture(app);
    app.Command(CMD_PLUGIN_FIRST);
    EXPECT_EQ(app.AnswerBox(IDYES), "Process?");
    // Though the answer was yes, the picture is untouched.
    EXPECT_EQ(app.Capture().Count(kRed), 200 * 100);
}

// ---- TWAIN ----

class Twain : public testing::Test {
protected:
    Twain() { Install("source_manager.dll", ManagerPath()); }
    ~Twain() override { DeleteFileA(ManagerPath().c_str()); }

    static std::string ManagerPath()
    {
        char folder[MAX_PATH];
        GetWindowsDirectoryA(folder, MAX_PATH);
        return JoinPath(folder, "TWAIN32.DLL");
    }

    // Gives the program's environment, which tells the source manager where to log its calls and
    // which fault to act out. The old log is deleted here, so call this afresh for each program
    // whose calls are to be read.
    std::vector<std::string> Environment(const std::string& fault = "none") const
    {
        DeleteFileA(log_.c_str());
        return {"SOURCE_MANAGER_LOG=" + log_, "SOURCE_MANAGER_FAULT=" + fault};
    }

    std::string Calls() const { return FileText(log_); }

    // The menu never offers it.
    static void Acquire(Program& app)
    {
        app.Post(CMD_ACQUIRE);
        app.Settle();
    }

private:
    // A full path, so the log's place does not depend on the program's current folder.
    const std::string log_ = JoinPath(CurrentDirectory(), "calls.txt");
};

TEST_F(Twain, EachPictureGetsAWindow)
{
    Program app{Environment()};
    app.Command(CMD_SELECT_SOURCE);
    Acquire(app);
    // Selecting a source loads and unloads the manager by itself. Acquiring loads it again and
    // brings two pictures in one session.
    EXPECT_EQ(Calls(), "load default select unload "
                       "load open enable info transfer end transfer end disable close unload ");
    ASSERT_EQ(app.Documents().size(), 3U);
    // The green value tells the pictures apart, 24 in one and 8 in the other. Closing the first
    // brings up the second.
    for (const int bits : {24, 8}) {
        EXPECT_EQ(app.Title(), "Untitled");
        EXPECT_EQ(ColorOfImage(app, 0.5, 0.25), RGB(200, bits, 50));
        EXPECT_EQ(ColorOfImage(app, 0.5, 0.75), RGB(10, 20, 30));
        app.Command(CMD_SAVE);
        app.ChooseFile(Format("scan%d.tga", bits));
        // The upper 50 rows have this colour. A width of 201 is no multiple of four, so rows are
        // padded in memory, and a wrong row length would spoil the count.
        EXPECT_EQ(LoadPicture(Format("scan%d.tga", bits)).Count(RGB(200, bits, 50)), 201 * 50);
        app.Command(CMD_CLOSE);
    }
}

TEST_F(Twain, WhateverGoesWrongAllIsClosedInOrder)
{
    // Each log must undo just the steps that succeeded, in reverse: a failed open is followed by
    // unload without close, a failed enable by close without disable.
    const std::pair<const char*, const char*> cases[] = {
        {"open", "load open unload "},
        {"enable", "load open enable close unload "},
        {"quit", "load open enable disable close unload "},
        {"info", "load open enable info reset disable close unload "},
        {"transfer", "load open enable info transfer end transfer end disable close unload "},
    };
    for (const auto& [fault, calls] : cases) {
        Program app{Environment(fault)};
        Acquire(app);
        EXPECT_EQ(Calls(), calls);
        // No fault may leave a window for a picture that never arrived.
        EXPECT_EQ(app.Documents().size(), 1U);
    }
}

TEST_F(Twain, AnOpenSourceKeepsItsManagerUntilTheProgramEnds)
{
    Program app{Environment("idle")};
    Acquire(app);
    // With the source still open this must do nothing: a "select" or a second "load" would show in
    // the log.
    app.Command(CMD_SELECT_SOURCE);
    app.Post(CMD_EXIT);
    EXPECT_EQ(app.WaitForExit(), 0U);
    // Closing comes as the program ends, so the log is complete only after the wait for its exit.
    EXPECT_EQ(Calls(), "load open enable disable close unload ");
}

TEST_F(Twain, OnlyTheManagerInTheWindowsDirectoryWillDo)
{
    // The manager now lies in the start folder, where a search by bare name could find it.
    ASSERT_TRUE(MoveFileA(ManagerPath().c_str(), "TWAIN32.DLL"));
    Program app{Environment()};
    app.Command(CMD_SELECT_SOURCE);
    EXPECT_TRUE(app.AnswerBox().ends_with(" must contain TWAIN32.DLL."));
    // No call was logged, so the moved copy was never used.
    EXPECT_EQ(Calls(), "");
}

} // namespace
