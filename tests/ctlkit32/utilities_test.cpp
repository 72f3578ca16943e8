/*
 * Runs the window, text, file, printer and bitmap helpers against real windows and files, and
 * compares the results with figures that follow from the sizes a test sets up. Where the answer
 * would depend on the machine, an ImportPatch puts a fake in place of a system call. Two of the
 * fakes read a global variable, which the test must set before it calls the helper. Helpers find
 * controls by id, so controls that live side by side get different ids. The last test passes null
 * to the exports and compares what comes back with their failure values.
 */
#include "common/guards.h"
#include "common/path.h"
#include "common/rect.h"
#include "common/text.h"
#include "common/window.h"
#include "tests/ctlkit32/test_window.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/null_calls.h"
#include "tests/support/picture.h"

namespace {

TEST(CenterWindow, CentresStepsAndStaysOnTheScreen)
{
    const TestWindow reference; // 600 x 400 at (100, 100)
    const OwnedWindow window{
        CreateWindowA("Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr)};
    // Reads the rectangle afresh, since the window moves between the checks.
    const auto corner = [&] {
        return std::pair{WindowRectOf(window.Get()).left, WindowRectOf(window.Get()).top};
    };

    // The centre is at 100 + (600 - 200) / 2 = 300 across and 100 + (400 - 100) / 2 = 250 down.
    // One step adds 20 to both.
    CenterWindow(window.Get(), reference, 1);
    EXPECT_EQ(corner(), std::pair(320L, 270L));
    CenterWindowLeft(window.Get(), reference, 0);
    EXPECT_EQ(corner(), std::pair(180L, 250L));
    // A thousand steps would lead far outside, so the window stops at the last corner where its
    // 200 x 100 pixels still fit on the screen.
    CenterWindow(window.Get(), reference, 1000);
    EXPECT_EQ(corner(),
              std::pair(GetSystemMetrics(SM_CXSCREEN) - 200L, GetSystemMetrics(SM_CYSCREEN) - 100L));
    EXPECT_FALSE(CenterWindow(window.Get(), nullptr, 0));
}

TEST(DialogItems, AreAlignedAndHiddenInRuns)
{
    const TestWindow dialog;
    dialog.Add("Static", 0, {10, 0, 60, 20}, 1);
    dialog.Add("Static", 0, {200, 30, 220, 50}, 2);
    // No item has id 3. The run that ShowHideDlgItems starts at id 1 ends at that gap, so this
    // item stays visible.
    const HWND afterTheGap = dialog.Add("Static", 0, {0, 60, 20, 80}, 4);

    // Item 1 ends at x = 60. The extra -1 puts item 2 at 59, and its width of 20 takes it to 79;
    // its top and bottom stay as they were.
    AlignItemsHorz(dialog, 1, 2, -1);
    EXPECT_TRUE((ItemRect(dialog, 2) == RECT{59, 30, 79, 50}));
    // Here the right edges meet: item 2 has to end at 60, so it starts at 60 - 20 = 40.
    AlignItemsRight(dialog, 1, 2);
    EXPECT_TRUE((ItemRect(dialog, 2) == RECT{40, 30, 60, 50}));
    ShowHideDlgItems(dialog, 1, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2)));
    EXPECT_TRUE(IsWindowVisible(afterTheGap));
}

TEST(DialogItems, AreMeasuredUnderlinedAndFoundUnderTheCursor)
{
    const TestWindow dialog; // 600 x 400 at (100, 100)
    const HWND marker = dialog.Add("Static", 0, {40, 10, 90, 30});
    // Gets the pending paint done now. If it came later, it would erase the line that is drawn
    // straight onto the window.
    UpdateWindow(dialog);

    // The popup has no border, so on the screen the marker covers 140 to 190 across and 110 to 130
    // down.
    SetCursorPos(150, 120);
    EXPECT_TRUE(InDlgItem(dialog, 1));
    // This point would be inside the marker only if it were taken for client coordinates.
    SetCursorPos(50, 20);
    EXPECT_FALSE(InDlgItem(dialog, 1));

    // The marker spans 40 to 90, so the line starts at 40 - 5 = 35 and ends before 90 + 10 = 100.
    UnderLineControl(dialog, marker, -5, 10, 3);
    for (const auto& [x, onTheLine] : {std::pair{34, false}, {35, true}, {99, true}, {100, false}})
        EXPECT_EQ(GetPixel(BorrowDC(dialog).Get(), x, 35) == RGB(0, 0, 0), onTheLine) << x;

    int left = 0, width = 0;
    // Besides giving the marker's left edge and the width of the dialog, the call hides the
    // marker.
    GetMenuSizes(dialog, &left, &width, 1);
    EXPECT_EQ(std::pair(left, width), std::pair(40, 600));
    EXPECT_FALSE(IsWindowVisible(marker));
}

// The button is held for one poll, during which the mouse moves.
bool gButtonHeld;

// Takes the place of GetAsyncKeyState. SHRT_MIN has just the top bit set, the one that means the
// button is down. The exchange clears the flag, so the next poll reports the button as released
// and the drag ends.
SHORT WINAPI FakeDragStep(int)
{
    SetCursorPos(230, 105);
    return std::exchange(gButtonHeld, false) ? SHRT_MIN : 0;
}

TEST(TestMoveDlg, MeasuresADragThatStartsAboveTheControlsBottom)
{
    const TestWindow dialog{"pframe"};
    dialog.Add("Static", 0, {0, 0, 600, 20});
    const ImportPatch mouse{"GetAsyncKeyState", FakeDragStep};
    SetCursorPos(200, 110);
    gButtonHeld = true;

    POINT offset{};
    // y = 21 lies below the control, which ends at 20, so no drag starts. This call must not poll
    // the button either, or the flag would be used up before the next one.
    EXPECT_FALSE(TestMoveDlg(dialog, 1, MAKELPARAM(100, 21), &offset));
    EXPECT_TRUE(TestMoveDlg(dialog, 1, MAKELPARAM(100, 10), &offset));
    // The mouse went from (200, 110) to (230, 105).
    EXPECT_TRUE((offset == POINT{30, -5}));
}

TEST(DialogItems, TextsChangeOnlyWhenTheyMust)
{
    const TestWindow dialog;
    const HWND label = dialog.Add("Static", 0, {0, 0, 100, 20});
    // An empty label has to change even for 0, or that number would never appear.
    EXPECT_TRUE(UpdateTextDlg(dialog, 1, 0));
    SetWindowTextA(label, "007");
    // The comparison is by value: "007" already reads as 7. The text stays as it is, which the
    // next check confirms, since it would differ from a rewritten "7".
    EXPECT_FALSE(UpdateTextDlg(dialog, 1, 7));
    EXPECT_FALSE(TestSetDlgItemText(dialog, 1, "007"));

    EXPECT_TRUE(TestSetDlgItemText(dialog, 1, "Options >>"));
    for (const char* expected : {"<< Options", "Options >>"}) {
        ReverseMenuText(dialog, 1);
        EXPECT_EQ(WindowText(label), expected);
    }
}

TEST(LimitPath, DropsLeadingFoldersUntilTheRestFits)
{
    const TestWindow dialog;
    // With a fixed pitch a text is as wide as its number of characters times one character, so the
    // room below can be counted in characters.
    const OwnedFont font{CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, "Courier New")};
    SIZE character{};
    {
        // The block deselects the font and then gives back the DC, both before LimitPath works
        // with the same font.
        const WindowDC dc = BorrowDC(dialog);
        const Selected selected{dc.Get(), font.Get()};
        GetTextExtentPoint32A(dc.Get(), "W", 1, &character);
    }
    // The file name goes in any case. The folder then has 19 characters; in a room of 18 SCENES
    // gives way to dots, which leaves 16, and in 15 WORK goes too, which leaves 11. In a room of 2
    // the last folder stays, although it is too wide.
    for (const auto& [room, expected] : {std::pair{19, R"(C:\SCENES\WORK\2024)"},
                                         {18, R"(C:\...\WORK\2024)"},
                                         {15, R"(C:\...\2024)"},
                                         {2, R"(C:\...\2024)"}}) {
        // Lives for one pass, so that the next label is again the only item with id 1.
        const OwnedWindow label{dialog.Add("Static", 0, {0, 0, room * character.cx, 20})};
        char path[MAX_PATH] = R"(C:\SCENES\WORK\2024\PLAN.WSC)";
        LimitPath(dialog, font.Get(), 1, path);
        EXPECT_STREQ(path, expected);
    }
}

TEST(Texts, OfTimesAndUnits)
{
    char time[kTimeTextSize];
    // The hours appear from 3600 seconds on, and the minutes then have two digits.
    for (const auto& [seconds, expected] : {std::pair{59, "0:59"}, {3599, "59:59"}, {3600, "1:00:00"}})
        EXPECT_STREQ(SecondsToTime(seconds, time), expected);

    char name[kUnitNameSize];
    // The answer is the length of the name, four characters here.
    EXPECT_EQ(GetUnitName(TestWindow{}, 2, name), 4);
    EXPECT_STREQ(name, "mm's");
}

TEST(Acceleration, BunchesTheStepsAtOneEnd)
{
    // Without acceleration step 1 of 4 is at 0.4. At 25 it falls to 0.4 * 0.4 = 0.16, and at -25
    // it rises to 1 - 0.6 * 0.6 = 0.64, so the sign decides at which end the steps crowd.
    EXPECT_DOUBLE_EQ(GetAcceleration(0, 1, 4), 0.4);
    EXPECT_DOUBLE_EQ(GetAcceleration(25, 1, 4), 0.16);
    EXPECT_DOUBLE_EQ(GetAcceleration(-25, 1, 4), 0.64);
    // The last step has to be exactly 1, so this check allows no rounding.
    EXPECT_EQ(GetAcceleration(-70, 4, 4), 1);
}

TEST(FileChecks, TellWhatANameStandsFor)
{
    PutTextFile("plain", "");
    PutTextFile("locked", "");
    SetFileAttributesA("locked", FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA("folder", nullptr);
    // The two checks judge one name differently: a file that does not exist is fine to write but
    // missing to read, and a read-only one is the reverse.
    const struct {
        const char* name;
        FileCheck writing, reading;
    } cases[] = {
        {"new", FILECHECK_OK, FILECHECK_MISSING},
        {"plain", FILECHECK_EXISTS, FILECHECK_OK},
        {"locked", FILECHECK_READ_ONLY, FILECHECK_OK},
        {"folder", FILECHECK_UNWRITABLE, FILECHECK_UNREADABLE},
        {"nowhere\\new", FILECHECK_BAD_DIRECTORY, FILECHECK_BAD_DIRECTORY},
    };
    for (const auto& [name, writing, reading] : cases) {
        const std::string path = JoinPath(CurrentDirectory(), name);
        EXPECT_EQ(CheckFileName(path.c_str()), writing) << name;
        EXPECT_EQ(CheckReadFileName(path.c_str()), reading) << name;
    }
    // The file exists in the current directory, but a name without its folder is refused.
    EXPECT_EQ(CheckFileName("plain"), FILECHECK_BAD_DIRECTORY);
    // Windows does not delete a read-only file, so the attribute has to come off again.
    SetFileAttributesA("locked", FILE_ATTRIBUTE_NORMAL);
}

// What FakeProfileString hands out.
const char* gPrinterLine;

// Writes no more than the line and its terminator, as the system does.
DWORD WINAPI FakeProfileString(const char*, const char*, const char*, char* buffer, DWORD size)
{
    const std::string_view line{gPrinterLine};
    // Without room not even a terminator is written, so lstrlenA below would measure whatever the
    // buffer held before.
    if (size == 0)
        return 0;
    CopyText({buffer, std::min<size_t>(size, line.size() + 1)}, line);
    return lstrlenA(buffer);
}

TEST(GetPrintDevNames, SplitsThePrinterLine)
{
    const ImportPatch profile{"GetProfileStringA", FakeProfileString};
    char buffer[80], *driver, *device, *port;
    // Reads the pointers at the time of the call, so it may only be used after GetPrintDevNames
    // has set them.
    const auto parts = [&] { return Format("%s|%s|%s", device, driver, port); };

    // The line names the device before the driver, while the parameters take the driver first.
    gPrinterLine = "Office Laser,PCL5,LPT1:";
    EXPECT_TRUE(GetPrintDevNames(buffer, sizeof buffer, &driver, &device, &port));
    EXPECT_EQ(parts(), "Office Laser|PCL5|LPT1:");
    gPrinterLine = "Office Laser";
    // A line without commas is a failure, yet driver and port point to empty texts and can still
    // be read.
    EXPECT_FALSE(GetPrintDevNames(buffer, sizeof buffer, &driver, &device, &port));
    EXPECT_EQ(parts(), "Office Laser||");
}

TEST(GetPrintDevNames, ReadsNothingIntoABufferOfNoSize)
{
    const ImportPatch profile{"GetProfileStringA", FakeProfileString};
    gPrinterLine = "Office Laser,PCL5,LPT1:";
    // Taken as unsigned, -1 would be a size of 4294967295 and the fake would copy the whole line.
    // Its 24 characters with the terminator fit into the 32 of the buffer, so the mistake would
    // show in the checks and not overrun the buffer.
    for (const int size : {0, -1}) {
        char buffer[32] = "Left,over,line";
        char* parts[3] = {};
        EXPECT_FALSE(GetPrintDevNames(buffer, size, &parts[0], &parts[1], &parts[2])) << size;
        EXPECT_STREQ(buffer, "Left,over,line") << size;
        EXPECT_EQ(parts[0], nullptr) << size;
    }
}

// Three images of 20 x 20 pixels: red, green and blue.
HBITMAP WINAPI FakeLoadBitmap(HINSTANCE, const char*)
{
    std::vector<DWORD> pixels;
    // In a 32-bit bitmap red is the third byte, while RGB() puts it in the first, so 0xFF0000 here
    // is the RGB(255, 0, 0) that the test looks for.
    for (const DWORD pixel : {0xFF0000, 0x00FF00, 0x0000FF})
        pixels.insert(pixels.end(), 20 * 20, pixel);
    return CreateBitmap(20, 60, 1, 32, pixels.data());
}

TEST(BitmapButton, ShowsTheImageOfItsStateInARoundedFrame)
{
    const Canvas canvas{40, 40};
    const auto draw = [&](bool pressed, bool enabled) {
        return QzBitmapToScreen(nullptr, canvas, "Button", pressed, FALSE, TRUE, enabled, 10, 10, 20, 20,
                                SRCCOPY, FALSE, 1);
    };
    EXPECT_FALSE(draw(false, true)) << "there is no such bitmap";

    const ImportPatch bitmaps{"LoadBitmapA", FakeLoadBitmap};
    // From the top the strip holds the images for up, pressed and disabled. A disabled button
    // shows the third one even if it is pressed.
    for (const auto& [pressed, enabled, color] : {std::tuple{false, true, RGB(255, 0, 0)},
                                                  {true, true, RGB(0, 255, 0)},
                                                  {true, false, RGB(0, 0, 255)}}) {
        ASSERT_TRUE(draw(pressed, enabled));
        EXPECT_EQ(canvas.At(20, 20), color);
        // The button starts at x = 10 with its black frame. The edge just inside is light when the
        // button is up and dark when it is pressed.
        EXPECT_EQ(canvas.At(11, 20), GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    }
    // A closed frame around 20 x 20 pixels would take 4 * 19 = 76. The rounded one lacks its four
    // corners, which leaves 18 on each side.
    EXPECT_EQ(canvas.Snapshot().Count(RGB(0, 0, 0)), 4 * 18);

    // Stretching takes the top 32 rows, of which 20 are red.
    ASSERT_TRUE(QzBitmapToScreen(nullptr, canvas, "Button", FALSE, FALSE, TRUE, TRUE, 0, 0, 40, 40, SRCCOPY,
                                 TRUE, 1));
    // 32 rows drawn 40 high make 1.25 rows out of one, so red ends near row 25. Row 22 comes from
    // about source row 17 and row 36 from about 28.
    EXPECT_EQ(canvas.At(30, 22), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(30, 36), RGB(0, 255, 0));
}

// Other programs call the exports too, and a null where an address belongs must cost them no more than a
// failed call. That includes the records that the controls are sent.
TEST(Exports, AnswerTheirFailureForANullPointer)
{
    // Declared first and so destroyed last, after the controls that stand in it.
    const TestWindow parent;
    const OwnedWindow spin{parent.Add(SPIN_CLASS, 0, {0, 0, 14, 20})};
    const OwnedWindow chip{parent.Add(CHIP_CLASS, 0, {20, 0, 34, 14}, 2)};
    const OwnedWindow time{parent.Add(TIME_CLASS, 0, {40, 0, 140, 20}, 3)};
    const OwnedWindow field{parent.Add("EDIT", 0, {0, 40, 100, 60}, 4)};
    const ProgressInfo progress{parent, "Title", "Text", 0, 0, 0};
    const OwnedWindow progressDialog{CreateTimerDialog(parent, &progress)};
    const WindowDC dc = BorrowDC(parent);
    char buffer[80];
    char* part;
    const auto module = GetModuleHandleA(nullptr);
    // The zero lParam stands where these messages carry the address of their record.
    const auto send = [](HWND window, UINT message) { return SendMessageA(window, message, 0, 0); };
    // A function without a result is followed by INT_PTR{0}, so its row asks only that the call
    // returns. In the other rows the answer must equal the last column, which is 0 except for the
    // two file checks, where a null counts as a bad directory.
    ExpectFailures({
        {"ScreenToClientRect", [&] { return ScreenToClientRect(parent, nullptr), INT_PTR{0}; }, 0},
        {"ClientToScreenRect", [&] { return ClientToScreenRect(parent, nullptr), INT_PTR{0}; }, 0},
        {"GetMenuSizes", [&] { return INT_PTR{GetMenuSizes(parent, nullptr, nullptr, 4)}; }, 0},
        {"TestMoveDlg", [&] { return INT_PTR{TestMoveDlg(parent, 4, 0, nullptr)}; }, 0},
        {"TestSetDlgItemText", [&] { return INT_PTR{TestSetDlgItemText(parent, 4, nullptr)}; }, 0},
        {"GetUnitName", [&] { return INT_PTR{GetUnitName(parent, 1, nullptr)}; }, 0},
        {"SecondsToTime", [&] { return reinterpret_cast<INT_PTR>(SecondsToTime(5, nullptr)); }, 0},
        {"LimitPath", [&] { return INT_PTR{LimitPath(parent, nullptr, 4, nullptr)}; }, 0},
        {"CheckFileName", [&] { return INT_PTR{CheckFileName(nullptr)}; }, FILECHECK_BAD_DIRECTORY},
        {"CheckReadFileName", [&] { return INT_PTR{CheckReadFileName(nullptr)}; }, FILECHECK_BAD_DIRECTORY},
        {"GetPrintDevNames buffer",
         [&] { return INT_PTR{GetPrintDevNames(nullptr, sizeof buffer, &part, &part, &part)}; }, 0},
        {"GetPrintDevNames parts",
         [&] { return INT_PTR{GetPrintDevNames(buffer, sizeof buffer, nullptr, nullptr, nullptr)}; }, 0},
        {"LoadCustomColors", [&] { return LoadCustomColors(nullptr), INT_PTR{0}; }, 0},
        {"SaveCustomColors", [&] { return INT_PTR{SaveCustomColors(nullptr)}; }, 0},
        {"CreateTimerDialog", [&] { return reinterpret_cast<INT_PTR>(CreateTimerDialog(parent, nullptr)); },
         0},
        {"QzDrawBitmap", [&] { return INT_PTR{QzDrawBitmap(module, nullptr, "NONE", 0, 0, 0, 1, 0, 1)}; }, 0},
        {"QzBitmapToScreen",
         [&] {
             return INT_PTR{
                 QzBitmapToScreen(module, dc.Get(), nullptr, 0, 0, 0, 1, 0, 0, 20, 20, SRCCOPY, 0, 1)};
         },
         0},
        {"GetControlItems", [&] { return GetControlItems(nullptr, nullptr), INT_PTR{0}; }, 0},
        {"ChipStyle", [&] { return INT_PTR{ChipStyle(parent, nullptr)}; }, 0},
        {"SpinStyle", [&] { return INT_PTR{SpinStyle(parent, nullptr)}; }, 0},
        {"LineStyle", [&] { return INT_PTR{LineStyle(parent, nullptr)}; }, 0},
        {"TimeStyle", [&] { return INT_PTR{TimeStyle(parent, nullptr)}; }, 0},
        {"SPIN_SETINFO", [&] { return INT_PTR{send(spin.Get(), SPIN_SETINFO)}; }, 0},
        {"CHIP_SETINFO", [&] { return INT_PTR{send(chip.Get(), CHIP_SETINFO)}; }, 0},
        {"TIME_SETINFO", [&] { return INT_PTR{send(time.Get(), TIME_SETINFO)}; }, 0},
        {"PROGRESS_UPDATE", [&] { return INT_PTR{send(progressDialog.Get(), PROGRESS_UPDATE)}; }, 0},
    });
    EXPECT_EQ(CustomControlInfoA(nullptr), 4u) << "a null asks only for the number";
}

} // namespace
