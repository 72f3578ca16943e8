#include "common/rect.h"
#include "ctlkit32/dialog_ids.h"
#include "prof32/prof32.h"
#include "tests/ctlkit32/test_window.h"
#include "tests/support/dialog_script.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"

#include <colordlg.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kTeal = RGB(10, 130, 140);

Picture Look(HWND control)
{
    RedrawWindow(GetParent(control), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return CaptureClientArea(control);
}

TEST(Spin, StepsAndStopsOrWrapsAtItsBounds)
{
    constexpr int kUpper = 10; // the middle row still belongs to the upper half
    constexpr int kLower = 11;
    const struct {
        SpinInfo info;
        DWORD style;
        int y;
        int expected;
    } cases[] = {
        {{5, 0, 10, 3}, 0, kUpper, 8},
        {{5, 0, 10, 3}, 0, kLower, 2},
        {{9, 0, 10, 3}, 0, kUpper, 10},
        {{9, 0, 10, 3}, SPIN_WRAP_VALUES, kUpper, 0},
        {{0, 0, 100, 5}, 0, kLower, 0},
        {{0, 0, 100, 5}, SPIN_WRAP_VALUES, kLower, 100},
        {{INT_MAX, 0, INT_MAX, 1}, 0, kUpper, INT_MAX},
        // A typed value beyond one bound: a press toward the other steps from it.
        {{150, 0, 100, 1}, 0, kLower, 149},
        {{150, 0, 100, 1}, SPIN_WRAP_VALUES, kLower, 149},
        {{150, 0, 100, 1}, 0, kUpper, 100},
        {{-7, 0, 100, 1}, SPIN_WRAP_VALUES, kUpper, -6},
    };
    const TestWindow parent;
    for (const auto& [info, style, y, expected] : cases) {
        const OwnedWindow spin{parent.Add(SPIN_CLASS, style, {0, 0, 14, 20})};
        SendInfo(spin.Get(), SPIN_SETINFO, info);
        SendMessageA(spin.Get(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, y));
        EXPECT_EQ(parent.TakeNotices(), (Notices{{SPIN_CHANGED, expected}})) << "from " << info.value;
    }
}

SHORT gButtonState;
std::vector<UINT> gIntervals;

SHORT WINAPI FakeKeyState(int)
{
    return gButtonState;
}

UINT_PTR WINAPI RecordInterval(HWND, UINT_PTR id, UINT interval, TIMERPROC)
{
    gIntervals.push_back(interval);
    return id;
}

TEST(Spin, RepeatsFasterAndFasterUntilTheButtonIsUp)
{
    const ImportPatch keys{"GetAsyncKeyState", FakeKeyState};
    const ImportPatch timers{"SetTimer", RecordInterval};
    const TestWindow parent;
    const HWND spin = parent.Add(SPIN_CLASS, SPIN_LONG_PAUSE | SPIN_ACCELERATE, {0, 0, 14, 20});

    gIntervals.clear();
    gButtonState = SHRT_MIN;
    SendMessageA(spin, WM_LBUTTONDOWN, 0, 0);
    for (int tick = 0; tick < 28; ++tick)
        SendMessageA(spin, WM_TIMER, tick == 0 ? 1 : 2, 0);
    EXPECT_EQ(gIntervals, (std::vector<UINT>{333, 100, 50, 25, 12, 6, 3, 1, 1}));
    EXPECT_EQ(parent.TakeNotices().back().second, 29);

    gButtonState = 0;
    SendMessageA(spin, WM_TIMER, 2, 0);
    EXPECT_EQ(parent.TakeNotices(), Notices{});
}

TEST(Chip, IsWashedOutOnlyIfItCanBeSwitchedOff)
{
    const TestWindow parent;
    const HWND plain = parent.Add(CHIP_CLASS, 0, {0, 0, 20, 20});
    const HWND switched = parent.Add(CHIP_CLASS, CHIP_ENABLE_DISABLE, {30, 0, 50, 20});
    SendInfo(plain, CHIP_SETINFO, ChipInfo{FALSE, kRed});
    SendInfo(switched, CHIP_SETINFO, ChipInfo{FALSE, kRed});

    const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Look(plain).At(10, 10), kRed);
    EXPECT_EQ(Look(switched).At(10, 10), RGB((255 + face) / 2, face / 2, face / 2));

    SendMessageA(plain, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(switched, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(parent.TakeNotices(), (Notices{{CHIP_ENABLED, TRUE}}));
    EXPECT_EQ(Look(switched).At(10, 10), kRed);
}

TEST(Chip, ADoubleClickLeavesItOnAndCancelReportsNoColour)
{
    const TestWindow parent;
    const HWND chip = parent.Add(CHIP_CLASS, CHIP_ENABLE_DISABLE, {0, 0, 20, 20});
    const DialogScript user{[](HWND dialog) { Press(dialog, IDCANCEL); }};
    SendMessageA(chip, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(chip, WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(parent.TakeNotices(), (Notices{{CHIP_ENABLED, FALSE}, {CHIP_ENABLED, TRUE}}));
}

TEST(Chip, TakesAColourFromTheScreenAndFreesTheCursor)
{
    const TestWindow frame{"pframe"};
    const HWND chip = frame.Add(CHIP_CLASS, 0, {0, 0, 20, 20});
    const HWND source = frame.Add(CHIP_CLASS, 0, {570, 370, 600, 400}, 2);
    SendInfo(source, CHIP_SETINFO, ChipInfo{TRUE, kTeal});
    RECT unconfined{};
    GetClipCursor(&unconfined);

    const auto askForThePicker = [](HWND colors) {
        Press(colors, COLOR_MIX);
        SaveDialogPicture(colors, "running_color");
        Press(colors, IDC_GET_COLOR);
    };
    const auto pick = [&](HWND picker) {
        EXPECT_TRUE(GetColorActiveFlag());
        MOUSEHOOKSTRUCT click{Center(WindowRectOf(source)), source, HTCLIENT, 0};
        PumpMessagesUntil("the chip is on the screen",
                          [&] { return GetPixel(BorrowDC(nullptr).Get(), click.pt.x, click.pt.y) == kTeal; });
        EXPECT_TRUE(MouseProc(HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&click)));
        EXPECT_EQ(ItemText(picker, IDC_PICKER_X), std::to_string(click.pt.x));
        SaveDialogPicture(picker, "running_picker");
        Press(picker, IDOK);
    };
    const auto confirm = [](HWND colors) {
        EXPECT_TRUE(IsItemShown(colors, COLOR_RED)) << "comes back as wide as it was";
        Press(colors, IDOK);
    };
    const DialogScript user{askForThePicker, pick, confirm};
    SendMessageA(chip, WM_LBUTTONDBLCLK, 0, 0);

    EXPECT_EQ(frame.TakeNotices(), (Notices{{CHIP_ACTIVATED, TRUE}, {CHIP_COLORCHANGED, kTeal}}));
    EXPECT_FALSE(GetColorActiveFlag());
    RECT confined{};
    GetClipCursor(&confined);
    EXPECT_TRUE(confined == unconfined);
}

TEST(CustomColors, AnIncompleteColourIsIgnored)
{
    COLORREF before[kCustomColorCount]{};
    LoadCustomColors(before);
    const COLORREF saved[kCustomColorCount] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    SaveCustomColors(saved);
    EXPECT_STREQ(GetProStr("CustomColors", "GCOLOR1"), "5");
    WriteProStr("CustomColors", "BCOLOR1", nullptr);

    COLORREF loaded[kCustomColorCount] = {kRed, kTeal};
    LoadCustomColors(loaded);
    EXPECT_EQ(loaded[0], RGB(1, 2, 3));
    EXPECT_EQ(loaded[1], kTeal);
    SaveCustomColors(before);
}

BOOL WINAPI RefuseSettingsWrite(const char*, const char*, const char*, const char*)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

TEST(CustomColors, TheUserIsToldWhenTheyCannotBeKept)
{
    const ImportPatch refuse{"WritePrivateProfileStringA", RefuseSettingsWrite, "prof32"};
    const MessageBoxes boxes;
    const DialogScript user{[](HWND dialog) { Press(dialog, IDOK); }};
    EXPECT_EQ(ChooseChipColor(nullptr), CHIP_CHOICE_COLOR);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"'ORVLUM.INI' file could not be written!"});
}

TEST(Line, RunsThroughTheMiddle)
{
    const TestWindow parent;
    const Picture single = Look(parent.Add(LINE_CLASS, LINE_VERTICAL, {0, 0, 20, 20}));
    EXPECT_TRUE((single.BoundsOfAllBut(kWhite) == RECT{10, 0, 11, 20}));
    const HWND line = parent.Add(LINE_CLASS, LINE_DOUBLE | LINE_SPACE, {30, 0, 50, 20});
    const Picture spaced = Look(line);
    EXPECT_TRUE((spaced.BoundsOfAllBut(kWhite) == RECT{0, 9, 20, 12}));
    EXPECT_EQ(spaced.Count(kBlack), 40);
    EXPECT_EQ(SendMessageA(line, WM_PAINT, 0, 0), 1);
}

TEST(Time, ShowsItsBarAgainWhenUncovered)
{
    const TestWindow parent;
    const HWND time = parent.Add(TIME_CLASS, 0, {0, 0, 100, 40});
    // The frame and the bevel take three pixels all round from a bar that is 30 high.
    for (const auto& [percent, width] : {std::pair{7, 0}, {8, 2}, {150, 94}, {40, 34}, {-5, 0}}) {
        SendInfo(time, TIME_SETINFO, ProgressInfo{parent, "", "", kTeal, kRed, percent});
        EXPECT_EQ(Look(time).Count(kRed), width * 24) << percent << " percent";
    }
}

TEST(Progress, OnlyStopTellsTheOwnerAndTheWindowLastsUntilItIsClosed)
{
    const TestWindow owner;
    for (const int command : {IDC_PROGRESS_STOP, IDCANCEL}) {
        const ProgressInfo info{owner,  "Rendering 3 Strips", "Strip 2 - 40% Done",
                                kWhite, RGB(0, 255, 0),       40};
        const HWND dialog = CreateTimerDialog(owner, &info);
        SendInfo(dialog, PROGRESS_UPDATE, info);
        EXPECT_EQ(ItemText(dialog, IDC_PROGRESS_TITLE), info.title);
        EXPECT_EQ(ItemText(dialog, IDC_PROGRESS_TEXT), info.text);
        SaveDialogPicture(dialog, "running_progress");

        Press(dialog, command);
        PumpMessages();
        EXPECT_EQ(owner.TakeNotices().size(), command == IDC_PROGRESS_STOP ? 1U : 0U);
        EXPECT_TRUE(IsWindow(dialog) && !IsWindowVisible(dialog));
        SendMessageA(dialog, PROGRESS_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(dialog));
    }
}

// Another program's window that keeps a pointer where the controls keep theirs. Their exported procedures
// may be called on any window, and must leave this one to the default procedure.
TEST(Controls, LeaveAWindowOfAnotherClassToTheDefaultProcedure)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.cbWndExtra = sizeof(void*);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "Another Program";
    RegisterClassA(&windowClass);
    const TestWindow parent;
    const OwnedWindow other{parent.Add("Another Program", 0, {0, 0, 100, 40})};
    std::array<std::uint8_t, 64> theirs;
    theirs.fill(0xAB);
    const auto pointer = reinterpret_cast<LONG_PTR>(theirs.data());
    Look(other.Get());

    const ChipInfo chip{TRUE, kTeal};
    const SpinInfo spin{5, 0, 10, 1};
    const ProgressInfo progress{parent, "Title", "Text", kTeal, kTeal, 50};
    const struct {
        const char* name;
        WNDPROC procedure;
        UINT setInfo;
        const void* info;
    } procedures[] = {{"chip", ChipWndProc, CHIP_SETINFO, &chip},
                      {"spin", SpinWndProc, SPIN_SETINFO, &spin},
                      {"time", TimeWndProc, TIME_SETINFO, &progress},
                      {"line", LineWndProc, WM_NULL, nullptr}};
    for (const auto& [name, procedure, setInfo, info] : procedures) {
        const auto lParamOf = [&](UINT message) {
            return message == setInfo ? reinterpret_cast<LPARAM>(info) : 0;
        };
        const UINT messages[] = {WM_CREATE,    setInfo,  WM_PAINT,  WM_LBUTTONDOWN,
                                 WM_LBUTTONUP, WM_TIMER, WM_ENABLE, WM_DESTROY};
        for (const UINT message : messages) {
            SetWindowLongPtrA(other.Get(), 0, pointer);
            InvalidateRect(other.Get(), nullptr, TRUE);
            EXPECT_EQ(procedure(other.Get(), message, 0, lParamOf(message)),
                      DefWindowProcA(other.Get(), message, 0, lParamOf(message)))
                << name << " " << message;
            EXPECT_EQ(GetWindowLongPtrA(other.Get(), 0), pointer) << name << " " << message;
            EXPECT_TRUE(std::ranges::all_of(theirs, [](std::uint8_t byte) { return byte == 0xAB; }))
                << name << " " << message;
        }
        EXPECT_EQ(parent.TakeNotices(), Notices{}) << name;
        EXPECT_EQ(CaptureClientArea(other.Get()).Count(kWhite), 100 * 40) << name << " painted nothing";
    }
}

TEST(DialogEditor, LearnsOfFourControlsAndEditsTheirStyles)
{
    CCINFOA controls[4]{};
    EXPECT_EQ(CustomControlInfoA(nullptr), 4U);
    ASSERT_EQ(CustomControlInfoA(controls), 4U);
    const CCINFOA& spin = controls[1];
    EXPECT_STREQ(spin.szClass, "VQN Spin Ctrl");
    EXPECT_EQ(spin.flStyleDefault, 0x50000001U);
    EXPECT_STREQ(spin.aStyleFlags[2].pszStyle, "SPIN_WRAP_VALUES");

    CCSTYLEA style{};
    style.flStyle = spin.flStyleDefault;
    const DialogScript user{[](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, 102));
        for (const int id : {102, 104, IDOK})
            Press(dialog, id);
    }};
    EXPECT_TRUE(spin.lpfnStyle(nullptr, &style));
    EXPECT_EQ(style.flStyle, 0x50000004U);
}

} // namespace
