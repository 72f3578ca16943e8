/*
 * Works the file, search, disk, font and palette dialogs as a user would, and checks what they
 * show, return and remember. A test prepares files and a DialogScript, then calls the function
 * that opens the dialog; the script runs while that call is still waiting, so its checks come
 * before those that follow the call. A script with two functions serves two dialogs in turn, and
 * one declared inside another serves the dialog opened from the first. MessageBoxes collects the
 * texts of the boxes and supplies the answers. Folders, files and settings outlive a dialog, so
 * several tests put them back.
 */
#include "lvdesk/dialogs/file/file_dialogs.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/path.h"
#include "common/text.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/font_substitutes.h"
#include "lvdesk/dialogs/file/common_dialogs.h"
#include "lvdesk/dialogs/file/disk_info.h"
#include "lvdesk/dialogs/file/file_dialogs_ids.h"
#include "lvdesk/dialogs/file/file_search.h"
#include "lvdesk/dialogs/file/font_substitution.h"
#include "lvdesk/dialogs/file/font_substitution_ids.h"
#include "lvdesk/dialogs/file/search_dialog_ids.h"
#include "lvdesk/dialogs/print/print_file.h"
#include "tests/support/dialog_script.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using Texts = std::vector<std::string>;

class FileDialogs : public testing::Test {
protected:
    // The remembered folders start at the startup directory in each test. The member here is
    // declared further down but is ready by now, because members are initialized before this body
    // runs.
    FileDialogs() { InitFileDialogs(here); }

    // A refused name leaves the dialog open, so a script can call this several times in a row.
    static void Confirm(HWND dialog, const std::string& name)
    {
        SetDlgItemTextA(dialog, IDC_FILE_NAME, name.c_str());
        Press(dialog, IDOK);
    }

    static void ChooseType(HWND dialog, int index)
    {
        Choose(dialog, IDC_FILE_TYPE, index);
        // Messages that the choice has posted are handled before the script reads the dialog
        // again.
        PumpMessages();
    }

    // Ends with a backslash, so names are appended as they are.
    const std::string here = gApp.startupDirectory;
};

TEST_F(FileDialogs, OpenRefusesBadNamesAndRemembersItsFolder)
{
    CreateDirectoryA("work", nullptr);
    PutTextFile("work\\scene1.wsc", "");
    const MessageBoxes boxes;
    const DialogScript user{[](HWND dialog) {
        // The first three names are invalid: one has nine letters before the dot, one starts with
        // an underscore and one has four letters after the dot. The fourth is valid, gets its .wsc
        // and is then not found. Only the last one, completed in the same way, closes the dialog.
        for (const char* name : {"NineChars.wsc", "_a.wsc", "a.wscx", "absent", "work\\scene1"})
            Confirm(dialog, name);
    }};
    EXPECT_EQ(GetOpenSceneName(nullptr, "Open Scene File"), here + "work\\scene1.wsc");
    EXPECT_EQ(boxes.Texts(), (Texts{"'ninechars.wsc' is an invalid File name.\nPlease retry.",
                                    "'_a.wsc' is an invalid File name.\nPlease retry.",
                                    "'a.wscx' is an invalid File name.\nPlease retry.",
                                    "'absent.wsc' can not be Found.\nPlease retry."}));
    // The folder is kept separately for each kind of file, so opening a scene leaves the one for
    // imports where it was.
    EXPECT_EQ(GetFileFolder(FileFolder::Scene), here + "work\\");
    EXPECT_EQ(GetFileFolder(FileFolder::Import), here);
}

TEST_F(FileDialogs, SaveAsksBeforeOverwritingAndRemembersAnObjectFile)
{
    PutTextFile("old.wob", "");
    // The title of this window supplies the name that the dialog suggests, without its folder.
    const OwnedWindow scene{CreateWindowA("Static", (here + "plan.wsc").c_str(), WS_POPUP, 0, 0, 800, 600,
                                          nullptr, nullptr, nullptr, nullptr)};
    // The answers are used in this order. After No the dialog stays open, and pressing OK again
    // brings up the same question, which Yes then settles.
    const MessageBoxes boxes{IDNO, IDYES};
    const DialogScript user{[](HWND dialog) {
                                EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "plan.wsc");
                                EXPECT_FALSE(IsItemShown(dialog, IDC_FILE_STYLE));
                                SaveDialogPicture(dialog, "running_save_scene");
                                Confirm(dialog, "old.wob");
                                EXPECT_TRUE(IsWindowVisible(dialog));
                                Press(dialog, IDOK);
                            },
                            [](HWND dialog) {
                                // The type of the last save is remembered, so "part" becomes
                                // part.wob and not part.wsc.
                                EXPECT_EQ(ItemText(dialog, IDC_FILE_TYPE), "Object Files (*.WOB)");
                                Confirm(dialog, "part");
                            }};
    EXPECT_EQ(GetSaveSceneName(scene.Get(), true), here + "old.wob");
    // Two copies of one text, one for No and one for Yes. The name part.wob is not taken, so it
    // raises no question later.
    EXPECT_EQ(boxes.Texts(), Texts(2, "'old.wob' already exists.\nOverwrite?"));
    EXPECT_EQ(GetSaveSceneName(scene.Get(), true), here + "part.wob");
}

TEST_F(FileDialogs, SaveSaysSoWhenTheChosenFolderHasGoneSince)
{
    const std::string folder = here + "work";
    // A folder that is current can only be taken away by the host.
    const auto remove = [&] { ASSERT_EQ(RunHostCommand("rmdir '" + HostPath(folder) + "'").status, 0); };
    // With a file in its place the name of the folder still exists, so a test for mere existence
    // would not notice that the folder has gone.
    const auto replace = [&] {
        remove();
        PutTextFile(folder, "a file");
    };
    const struct {
        const char* how;
        std::function<void()> spoil;
        const char* enter; // before the spoil: a folder to move to
        const char* name;
    } cases[] = {
        {"moved to, then removed", remove, "work", "new.wsc"},
        {"moved to, then replaced by a file", replace, "work", "new.wsc"},
        {"named with the file, removed", remove, nullptr, "work\\new.wsc"},
        {"named with the file, replaced by a file", replace, nullptr, "WORK\\new.wsc"},
    };
    for (const auto& [how, spoil, enter, name] : cases) {
        // The order matters: leave the folder that the last pass may have moved into, delete a
        // file that may have taken its place, then create the folder anew. If there is no such
        // file, DeleteFileA just fails.
        SetCurrentDirectoryA(here.c_str());
        DeleteFileA("work");
        CreateDirectoryA("work", nullptr);
        const OwnedWindow scene{CreateWindowA("Static", (here + "plan.wsc").c_str(), WS_POPUP, 0, 0, 800, 600,
                                              nullptr, nullptr, nullptr, nullptr)};
        const MessageBoxes boxes;
        const DialogScript user{[&](HWND dialog) {
            // Once the dialog has moved into the folder, the bare new.wsc belongs to that folder,
            // which the next step takes away.
            if (enter)
                Confirm(dialog, enter);
            spoil();
            Confirm(dialog, name);
            EXPECT_TRUE(IsWindowVisible(dialog)) << how;
        }};
        // The script ends without an accepted name, and the call then returns none.
        EXPECT_EQ(GetSaveSceneName(scene.Get(), false), std::nullopt) << how;
        // The box gives the whole folder in lower case, also when it was typed as WORK.
        EXPECT_EQ(boxes.Texts(), Texts{"'" + ToLower(folder) + "\\' is an Invalid Directory.\nPlease retry."})
            << how;
    }
    // The last case leaves a file called work behind, which would be in the way of a folder of
    // that name.
    SetCurrentDirectoryA(here.c_str());
    DeleteFileA("work");
}

// Replaces GetDriveTypeA, so that no real CD drive is needed.
UINT WINAPI EveryDriveIsACd(const char*)
{
    return DRIVE_CDROM;
}

TEST_F(FileDialogs, NothingIsSavedOnACd)
{
    const ImportPatch drives{"GetDriveTypeA", EveryDriveIsACd};
    const MessageBoxes boxes;
    const DialogScript user{[](HWND dialog) { Confirm(dialog, "new.cgm"); }};
    EXPECT_EQ(GetExportFileName(nullptr), std::nullopt);
    EXPECT_EQ(boxes.Texts(), Texts{"Sorry - This Disk can not be written.\nIt is a CD ROM Drive!"});
}

TEST_F(FileDialogs, TheTypeDecidesTheExtensionAndTheStyles)
{
    PutTextFile("other.pcx", "");
    // The target goes in as the suggestion, 32 bits and not compressed, and comes back with the
    // user's choice.
    PictureTarget target{here + "photo.tga", 32, false};
    const DialogScript user{[](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_FILE_STYLE), "32-bit");
        // Type 1 is PCX. Choosing it changes the ending of the name, narrows the list to such
        // files and replaces the styles, so the 32-bit style from the start is no longer offered.
        ChooseType(dialog, 1);
        EXPECT_EQ(ItemText(dialog, IDC_FILE_NAME), "photo.pcx");
        EXPECT_EQ(ListEntries(dialog, IDC_FILE_LIST), Texts{"other.pcx"});
        EXPECT_EQ(ListEntries(dialog, IDC_FILE_STYLE), (Texts{"8-bit Compressed", "24-bit Compressed"}));
        Choose(dialog, IDC_FILE_STYLE, 0);
        SaveDialogPicture(dialog, "running_save_picture");
        Press(dialog, IDOK);
    }};
    ASSERT_TRUE(SaveImageFileDialog(nullptr, "Save Image", target));
    EXPECT_EQ(target.path, here + "photo.pcx");
    // Entry 0 of the styles was "8-bit Compressed", which sets both this number and the flag
    // below.
    EXPECT_EQ(target.bits, 8);
    EXPECT_TRUE(target.compressed);
    EXPECT_EQ(target.description, "8-bit Compressed - pcx");
    EXPECT_EQ(GetPictureExtension(), "pcx");
}

TEST_F(FileDialogs, NamesThatTheProgramMakesUpTakeThePictureTypeLastChosen)
{
    EXPECT_EQ(DefaultFolderTarget().path, here + "dummy.tga");
    EXPECT_TRUE(DefaultFolderTarget().compressed);

    PictureTarget target{here + "photo.tga"};
    const DialogScript user{[](HWND dialog) {
        // Type 3 is TIFF.
        ChooseType(dialog, 3);
        Press(dialog, IDOK);
    }};
    ASSERT_TRUE(SaveImageFileDialog(nullptr, "Save Image", target));
    // Only the type is taken over from the last choice: the name is still dummy and not photo, and
    // the style is one that TIFF has.
    const PictureTarget made = DefaultFolderTarget();
    EXPECT_EQ(made.path, here + "dummy.tif");
    EXPECT_EQ(GetFileStyleName(made.path, made.bits, made.compressed), "24-bit - tif");
}

TEST_F(FileDialogs, ANameOfAnotherTypeGetsAStyleOfThatType)
{
    PictureTarget target{here + "photo.tga", 16, true};
    // The ending that is typed counts for more than the type the dialog shows. The 16-bit
    // compressed style of the TGA target is not carried over, and the name gets the 24-bit style
    // of TIFF.
    const DialogScript user{[](HWND dialog) { Confirm(dialog, "photo.tif"); }};
    ASSERT_TRUE(SaveImageFileDialog(nullptr, "Save Image", target));
    EXPECT_EQ(target.description, "24-bit - tif");
}

TEST_F(FileDialogs, AllFilesListsEverythingAndSavingFallsBackToTarga)
{
    PutTextFile("a.bmp", "");
    PutTextFile("b.vst", "");
    const DialogScript user{[](HWND dialog) {
                                EXPECT_EQ(ItemText(dialog, IDC_FILE_TYPE), "TGA");
                                // Type 4 lists files whatever their ending. It gives no ending for
                                // a new file, so the save dialog that follows shows TGA again.
                                ChooseType(dialog, 4);
                                EXPECT_EQ(ListEntries(dialog, IDC_FILE_LIST), (Texts{"a.bmp", "b.vst"}));
                                SaveDialogPicture(dialog, "running_open");
                                Confirm(dialog, "b.vst");
                            },
                            [](HWND dialog) { EXPECT_EQ(ItemText(dialog, IDC_FILE_TYPE), "TGA"); }};
    EXPECT_EQ(OpenImageFileDialog(nullptr, "Select Image File"), here + "b.vst");
    PictureTarget target;
    // The second function of the script only looks and presses nothing, which counts as no choice.
    EXPECT_FALSE(SaveImageFileDialog(nullptr, "Save Image", target));
}

TEST_F(FileDialogs, AFolderCanBeChosenWithoutAName)
{
    CreateDirectoryA("out", nullptr);
    PictureTarget target{here + "dummy.tga", 24, true};
    const DialogScript user{[](HWND dialog) {
        const Texts folders = ListEntries(dialog, IDC_FOLDER_LIST);
        // The new folder is expected as the last entry of the list.
        Choose(dialog, IDC_FOLDER_LIST, static_cast<int>(folders.size()) - 1);
        // Selecting an entry does not open it. This is the notice that a list box sends to its
        // parent on a double click.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_LIST, LBN_DBLCLK), 0);
        ChooseType(dialog, 3);
        SaveDialogPicture(dialog, "running_folder");
        Press(dialog, IDOK);
    }};
    // With FolderOnly the name is not asked for: dummy is kept, moves into the chosen folder and
    // takes the ending of type 3.
    ASSERT_TRUE(SaveImageFileDialog(nullptr, "Image Setup File", target, SaveLayout::FolderOnly));
    EXPECT_EQ(target.path, here + "out\\dummy.tif");
}

TEST_F(FileDialogs, SearchHandsBackTheWholeName)
{
    CreateDirectoryA("deep", nullptr);
    // 1500 bytes are enough for the size to need a comma. The blank in the name would cut it short
    // if a row of the list were split at blanks.
    PutTextFile("deep\\a b.wsc", std::string(1500, ' '));
    PutTextFile("deep\\small.wsc", "1");
    const DialogScript user{[&](HWND open) {
        // Declared inside the outer script, because the search dialog opens while the Open dialog
        // is still up.
        const DialogScript searcher{[&](HWND search) {
            EXPECT_FALSE(IsItemEnabled(open, IDC_SEARCH));
            for (const int id : {IDC_BY_SIZE, IDC_SHOW_DETAIL, IDC_BEGIN_SEARCH})
                Press(search, id);
            // Smallest first, below a line for their directory. The start folder has no match and
            // so no line of its own, but it was searched too, which makes the count below 2.
            EXPECT_EQ(ListEntries(search, IDC_FOUND_FILES),
                      (Texts{ToLower(here) + "deep", "  small.wsc\t1", "  a b.wsc\t1,500"}));
            EXPECT_EQ(ItemText(search, IDC_DIRECTORY_COUNT), "2");
            // Row 0 is the directory, which cannot be opened as a file, so OK is disabled. Row 2
            // is "a b.wsc", the larger file.
            Choose(search, IDC_FOUND_FILES, 0);
            EXPECT_FALSE(IsItemEnabled(search, IDOK));
            Choose(search, IDC_FOUND_FILES, 2);
            SaveDialogPicture(search, "running_search");
            Press(search, IDOK);
        }};
        Press(open, IDC_SEARCH);
        PumpMessages();
        EXPECT_TRUE(IsItemEnabled(open, IDC_SEARCH));
        // Taking over the found file has moved the Open dialog into the folder deep, so its list
        // shows what lies there.
        EXPECT_EQ(ListEntries(open, IDC_FILE_LIST), (Texts{"a b.wsc", "small.wsc"}));
        Press(open, IDOK);
    }};
    // The search shows paths in lower case, so both sides are compared that way. If no name comes
    // back, value_or turns that into an ordinary mismatch.
    EXPECT_EQ(ToLower(GetOpenSceneName(nullptr, "Open").value_or("")), ToLower(here + "deep\\a b.wsc"));
}

// What the Search dialog shows each time the search looks into a directory.
struct SearchView {
    std::string directory, count;
    // True when not one of the ten controls that WatchSearch looks at is enabled.
    bool held;
    bool operator==(const SearchView&) const = default;
};

// GoogleTest finds this function through the type of its argument and uses it to show a view in a
// failed check.
void PrintTo(const SearchView& view, std::ostream* out)
{
    *out << '"' << view.directory << "\" " << view.count << (view.held ? " held" : " free");
}

// The dialog that WatchSearch reads. It has to be set before the patch is in place.
HWND gSearching;
std::vector<SearchView> gSearchViews;

// Called in place of FindFirstFileA, so it sees the dialog just as the search turns to the disk,
// which a script cannot do while Press is waiting for the search to end.
HANDLE WINAPI WatchSearch(const char* pattern, WIN32_FIND_DATAA* entry)
{
    const auto isEnabled = [](int id) { return IsItemEnabled(gSearching, id); };
    const SearchView view{
        ItemText(gSearching, IDC_SEARCHING), ItemText(gSearching, IDC_DIRECTORY_COUNT),
        std::ranges::none_of(std::initializer_list<int>{IDC_BEGIN_SEARCH, IDC_STOP_SEARCH, IDOK, IDCANCEL,
                                                        IDC_BY_SIZE, IDC_BY_DATE, IDC_BY_NAME,
                                                        IDC_IN_DIRECTORY, IDC_IN_DRIVE, IDC_SHOW_DETAIL},
                             isEnabled)};
    // One directory can lead to several calls, so a view is kept only if it differs from the one
    // before.
    if (gSearchViews.empty() || gSearchViews.back() != view)
        gSearchViews.push_back(view);
    // The search needs the real answer to find its files and go on.
    return ORIGINAL("kernel32", FindFirstFileA)(pattern, entry);
}

TEST_F(FileDialogs, SearchHoldsItsControlsAndShowsEachDirectoryItReaches)
{
    CreateDirectoryA("deep", nullptr);
    // The date shows up in the list below as 05.06.3: month, day and the year 2003 reduced to its
    // last digit.
    ASSERT_EQ(RunHostCommand("touch -d '2003-05-06 12:00' deep/old.wsc").status, 0);
    const DialogScript user{[&](HWND open) {
        const DialogScript searcher{[&](HWND search) {
            Press(search, IDC_BY_DATE);
            // The choice outlives the dialog.
            if (!IsDlgButtonChecked(search, IDC_SHOW_DETAIL))
                Press(search, IDC_SHOW_DETAIL);
            {
                gSearching = search;
                gSearchViews.clear();
                // Lives only in this block, so that file calls after the search are not recorded.
                const ImportPatch watch{"FindFirstFileA", WatchSearch};
                Press(search, IDC_BEGIN_SEARCH);
            }
            // The first view is taken before a directory has been named: the text is empty and the
            // count is 0, but the controls are already held.
            const std::string top = ToLower(here);
            // Shortened paths end without their backslash.
            EXPECT_EQ(gSearchViews, (std::vector<SearchView>{{"", "0", true},
                                                             {top.substr(0, top.size() - 1), "1", true},
                                                             {top + "deep", "2", true}}));
            EXPECT_EQ(ListEntries(search, IDC_FOUND_FILES), (Texts{top + "deep", "  old.wsc\t05.06.3"}));
            // After the search its controls are enabled again, except Stop, as nothing is running,
            // and OK, as no file has been chosen.
            for (const int id : {IDC_BEGIN_SEARCH, IDCANCEL, IDC_BY_SIZE, IDC_BY_DATE, IDC_BY_NAME,
                                 IDC_IN_DIRECTORY, IDC_IN_DRIVE, IDC_SHOW_DETAIL})
                EXPECT_TRUE(IsItemEnabled(search, id)) << id;
            EXPECT_FALSE(IsItemEnabled(search, IDC_STOP_SEARCH));
            EXPECT_FALSE(IsItemEnabled(search, IDOK));
            EXPECT_EQ(ItemText(search, IDC_SEARCHING), "");
            Press(search, IDCANCEL);
        }};
        Press(open, IDC_SEARCH);
        PumpMessages();
        Press(open, IDCANCEL);
    }};
    EXPECT_FALSE(GetOpenSceneName(nullptr, "Open"));
}

TEST_F(FileDialogs, SearchListsNamesInTheOrderOfTheirLowerCase)
{
    for (const char* name : {"b.wsc", "A.wsc", "C.wsc", "_x.wsc"})
        PutTextFile(name, "");
    Texts found;
    // The function receives the files of one directory at a time, already sorted, so appending
    // them keeps the order.
    SearchDirectory(here, "*.wsc", SearchOrder::Name,
                    [&](const std::string&, const std::vector<FoundFile>& files) {
                        for (const FoundFile& file : files)
                            found.push_back(file.name);
                    });
    // In ASCII the underscore, 0x5F, comes after Z, 0x5A, and before a, 0x61. Compared in lower
    // case it sorts first, whereas plain byte order would give A, C, _x, b.
    EXPECT_EQ(found, (Texts{"_x.wsc", "A.wsc", "b.wsc", "C.wsc"}));
}

TEST_F(FileDialogs, SearchSortsByDateAndPassesOverLoopsAndOverlongPaths)
{
    // Two names of 200 characters, one inside the other, exceed MAX_PATH, which is 260. That is
    // why the host creates and removes them.
    const std::string longName(200, 'x');
    const std::string tooDeep = longName + "/" + longName;
    // Set up before the ASSERT_EQ, which leaves the test when it fails, so the files are removed
    // then too.
    const OnExit cleanUp{[&] { RunHostCommand("rm -r loop " + longName); }};
    ASSERT_EQ(RunHostCommand(
                  "touch -d 2001-01-01 z.wsc && touch -d 2002-01-01 a.wsc && touch a.wob && ln -s . loop && "
                  "mkdir -p " +
                  tooDeep + " && touch " + tooDeep + "/far.wsc")
                  .status,
              0);
    Texts found;
    SearchDirectory(here, "*.wsc", SearchOrder::Date,
                    [&](const std::string&, const std::vector<FoundFile>& files) {
                        for (const FoundFile& file : files)
                            found.push_back(file.name);
                    });
    // The older file comes first, against the order of the names. The link loop leads back to the
    // same folder and would list both again, a.wob does not match the pattern, and far.wsc lies
    // too deep to be reached.
    EXPECT_EQ(found, (Texts{"z.wsc", "a.wsc"}));
}

// Replaces GetDiskFreeSpaceExA. 3,000,000,000 is more than a signed 32-bit number can hold, at
// most 2,147,483,647, and the total is beyond 32 bits altogether, so a figure cut short on its way
// to the dialog would show.
BOOL WINAPI HugeDisk(const char* root, ULARGE_INTEGER* available, ULARGE_INTEGER* total, ULARGE_INTEGER*)
{
    available->QuadPart = ToUpper(*root) == 'C' ? 3'000'000'000 : 1;
    total->QuadPart = 8'000'000'000'000;
    return TRUE;
}

TEST_F(FileDialogs, DiskShowsTheTrueFiguresOfTheChosenDrive)
{
    const ImportPatch disk{"GetDiskFreeSpaceExA", HugeDisk};
    InitFileDialogs(ProgramFolder());
    const DialogScript user{[](HWND dialog) {
                                EXPECT_EQ(ItemText(dialog, IDC_DISK_TOTAL), "8,000,000,000,000");
                                // Drives other than C report a single free byte, so the figure
                                // below appears only when C has really been chosen.
                                Choose(dialog, IDC_DRIVE, 0);
                                PumpMessages();
                                EXPECT_EQ(ItemText(dialog, IDC_DISK_AVAILABLE), "3,000,000,000");
                                SaveDialogPicture(dialog, "running_disk");
                                Press(dialog, IDC_DISK_OK);
                            },
                            [](HWND dialog) {
                                Press(dialog, IDC_DISK_DONE);
                                PumpMessages();
                                EXPECT_FALSE(IsWindowVisible(dialog));
                            }};
    // Starts at -1, so a 0 afterwards must come from the dialog: it is the index of the first
    // drive.
    int drive = -1;
    ShowDiskInfo(nullptr, &drive);
    EXPECT_EQ(drive, 0);
    // The pointer may be left out. The second function of the script closes this dialog with the
    // other button.
    ShowDiskInfo(nullptr);
}

TEST(SaveOnExit, NamesTheFileAndAnswersWithTheButton)
{
    const DialogScript user{[](HWND dialog) {
        // The folder is left out and the question mark belongs to the text of this item.
        EXPECT_EQ(ItemText(dialog, IDC_UNSAVED_NAME), "PLAN.WSC?");
        Press(dialog, IDNO);
    }};
    EXPECT_EQ(ShowSaveOnExitDialog("C:\\SCENES\\PLAN.WSC"), IDNO);
}

// A question that comes up while another holds the frame belongs to the one in front: at its end the frame
// stays disabled under the first, which a box would otherwise enable again.
TEST(SaveOnExit, ASecondQuestionLeavesTheFrameToTheFirst)
{
    const OwnedWindow frame{CreateWindowA("STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                          nullptr, nullptr, nullptr, nullptr)};
    // Locals are destroyed in reverse order, so gApp.frame gets its old value back before the
    // frame is gone.
    const Restore owner{gApp.frame, frame.Get()};
    const DialogScript user{[](HWND first) {
        const DialogScript again{[](HWND second) { Press(second, IDCANCEL); }};
        EXPECT_EQ(ShowSaveOnExitDialog("B.WSC"), IDCANCEL);
        EXPECT_FALSE(IsWindowEnabled(gApp.frame));
        Press(first, IDNO);
    }};
    EXPECT_EQ(ShowSaveOnExitDialog("A.WSC"), IDNO);
    // The first question disabled the frame, and its end enables it again.
    EXPECT_TRUE(IsWindowEnabled(gApp.frame));
}

TEST(CommonDialogs, TheFontDialogAnswersWithTheFontAndItsSize)
{
    LOGFONTA font{};
    font.lfHeight = -32; // 24 points
    CopyText(font.lfFaceName, "Tahoma");
    const DialogScript user{[](HWND dialog) {
        // chx2 is the Underline box of the Windows font dialog. lfUnderline starts at 0, so one
        // press turns it on.
        Press(dialog, chx2);
        SaveDialogPicture(dialog, "running_font");
        Press(dialog, IDOK);
    }};
    // At 96 dots per inch 32 pixels are 32 * 72 / 96 = 24 points. The answer is in tenths of a
    // point.
    EXPECT_EQ(ChooseTextFont(nullptr, font), 240);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    EXPECT_TRUE(font.lfUnderline);
}

TEST(CommonDialogs, ThePaletteOffersNoScreenPicker)
{
    const DialogScript user{[](HWND dialog) {
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_GET_COLOR));
        SaveDialogPicture(dialog, "running_palette");
    }};
    // Nothing is pressed in the dialog, so the palette counts as not changed.
    EXPECT_FALSE(EditColorPalette(nullptr));
}

std::set<std::string> gKeysTried;

// Notes which key was to be written and then fails as a write without access rights does.
BOOL WINAPI FailSettingsWrite(const char*, const char* key, const char*, const char*)
{
    gKeysTried.insert(key);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

TEST(CommonDialogs, ThePaletteTellsWhenItsColoursCannotBeKept)
{
    const ImportPatch refuse{"WritePrivateProfileStringA", FailSettingsWrite, "prof32"};
    const MessageBoxes boxes;
    const DialogScript user{[](HWND dialog) { Press(dialog, IDOK); }};
    // The user's OK still counts although the colours could not be saved.
    EXPECT_TRUE(EditColorPalette(nullptr));
    EXPECT_EQ(boxes.Texts(), Texts{"'ORVLUM.INI' file could not be written!"});
    EXPECT_EQ(gKeysTried, std::set<std::string>{"RCOLOR0"}) << "the first failure ends the save";
}

int CALLBACK CollectTrueTypeFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM names)
{
    // A leading @ marks the variant of a font that is turned for vertical writing, which would
    // list its family a second time.
    if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != '@')
        reinterpret_cast<Texts*>(names)->emplace_back(font->lfFaceName);
    // A zero would end the enumeration after this font.
    return TRUE;
}

TEST(FontSubstitution, OffersTheTrueTypeFamiliesInTheSystemsOrderFromTheFirst)
{
    Texts families;
    const HDC screen = GetDC(nullptr);
    // Calls back before it returns, so the local list may be passed by address.
    EnumFontFamiliesA(screen, nullptr, CollectTrueTypeFamily, reinterpret_cast<LPARAM>(&families));
    ReleaseDC(nullptr, screen);
    // families[0] is read below and must exist.
    ASSERT_FALSE(families.empty());

    // OK stores the substitute in the settings. Writing an empty one takes it out, so that a later
    // run is asked again.
    const OnExit forget{[] { WriteFontSubstitute("NOSUCHFONT", ""); }};
    Texts offered;
    const DialogScript user{[&](HWND dialog) {
        offered = ListEntries(dialog, IDC_SUBSTITUTE_FONT);
        Press(dialog, IDOK);
    }};
    // The script leaves the list as it finds it, so the answer is the entry that was selected at
    // the start.
    EXPECT_EQ(AskFontSubstitute("NOSUCHFONT"), families[0]);
    EXPECT_EQ(offered, families);
}

TEST(CommonDialogs, AFontSubstituteThatCannotBeKeptIsToldOfAndStillUsed)
{
    const ImportPatch refuse{"WritePrivateProfileStringA", FailSettingsWrite, "prof32"};
    const MessageBoxes boxes;
    const DialogScript user{[](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_MISSING_FONT), "Lost Roman");
        // Keeping the substitute is the default, so OK alone leads to the write that fails.
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_KEEP_SUBSTITUTE), BST_CHECKED);
        Press(dialog, IDOK);
    }};
    // A font is still chosen for this time, but the lookup below finds nothing, as nothing was
    // stored.
    EXPECT_NE(AskFontSubstitute("Lost Roman"), "Lost Roman");
    EXPECT_EQ(boxes.Texts(), Texts{"'ORVLUM.INI' file could not be written!"});
    EXPECT_EQ(GetFontSubstitute("Lost Roman"), std::nullopt);
    // The palette test compares the whole set, so a key left over from here would make it fail if
    // it ran later.
    gKeysTried.clear();
}

} // namespace
