/*
 * Runs the real program as a separate process and lets a test use it as a person would, through
 * menus, dialogs, mouse and keys. A hook brings a probe library into the program, and both sides
 * share one block of memory: a method fills in the block, Ask sends a message to the frame, and
 * the answer is read from the block before the next request overwrites it. Settle and WaitUntil
 * keep the test in step with the program. What goes wrong ends in Fail, which saves the screen and
 * throws with the program's log.
 */
#include "tests/app/program.h"

#include "common/file.h"
#include "common/window.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/scene/update.h"

#include <dlgs.h>
#include <psapi.h>

#include <filesystem>
#include <ranges>
#include <stdexcept>

namespace {

// Only a test that fails waits this long.
constexpr DWORD kPatience = 45'000;
// In milliseconds. WaitUntil looks again after each such interval.
constexpr DWORD kPollInterval = 5;
// The id of the text in a system message box. Other dialogs have no such item, which is how
// AnswerBox tells them apart.
constexpr int kMessageBoxText = 0xFFFF;
constexpr char kFatalErrorCaption[] = "Application Error";

// Only works while a test is running. Parameterised tests have slashes in their names, which would
// act as folders in the name of the screenshot.
std::string TestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = Format("%s.%s", test->test_suite_name(), test->name());
    std::ranges::replace(name, '/', '-');
    return name;
}

std::string FullPath(const std::string& name)
{
    return std::filesystem::absolute(name).string();
}

// Builds what CreateProcess expects: "NAME=value" strings that each end in a zero, and one more
// zero after the last. The string's own terminator supplies that final zero, so {"A=1"} gives A=1,
// zero, the inherited variables, zero.
std::string EnvironmentBlock(const std::vector<std::string>& additions)
{
    std::string block;
    for (const std::string& variable : additions)
        block += variable + '\0';
    char* const inherited = GetEnvironmentStringsA();
    // The inherited block ends with an empty string, which stops the loop. Each step skips one
    // variable and its zero.
    for (const char* variable = inherited; *variable; variable += std::strlen(variable) + 1)
        block.append(variable) += '\0';
    FreeEnvironmentStringsA(inherited);
    return block;
}

// Top-most first. From a snapshot: a walk along the stacking order can miss a window that is being raised.
std::vector<HWND> ShownWindows(DWORD thread, const char* windowClass)
{
    std::vector<HWND> windows;
    // Only collects the handles. Returning TRUE carries the enumeration on, and visibility and
    // class are judged afterwards.
    const WNDENUMPROC collect = [](HWND window, LPARAM list) WINAPI -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(thread, collect, reinterpret_cast<LPARAM>(&windows));
    std::erase_if(
        windows, [&](HWND window) { return !IsWindowVisible(window) || ClassNameOf(window) != windowClass; });
    return windows;
}

std::string Describe(HWND dialog)
{
    // If the dialog is no message box, the item is null, the second text stays empty and only the
    // caption is told.
    return '"' + RemoteText(dialog) + "\" " + RemoteText(GetDlgItem(dialog, kMessageBoxText));
}

} // namespace

// The caller owns the process handle. The thread's handle is closed here, but its id remains valid
// for finding the windows and setting the hook. The temporary environment block lives until
// CreateProcessA has returned.
PROCESS_INFORMATION StartProgram(const std::vector<std::string>& environment)
{
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION ids{};
    if (!CreateProcessA((ProgramFolder() + "lvdesk.exe").c_str(), nullptr, nullptr, nullptr, FALSE, 0,
                        EnvironmentBlock(environment).data(), nullptr, &startup, &ids))
        throw std::runtime_error{"lvdesk.exe does not start"};
    CloseHandle(ids.hThread);
    return ids;
}

// Reads the file in the test's own process, independently of the running program. It throws
// instead of returning null, so callers can use the result unchecked.
std::unique_ptr<TestScene> LoadScene(const std::string& path)
{
    auto scene = std::make_unique<TestScene>();
    if (ReadSceneFile(*scene, path.c_str(), StopPolling::Off) != Outcome::Done)
        throw std::runtime_error{path + " cannot be read"};
    SetViewMapping(*scene);
    UpdateAllGE(*scene);
    return scene;
}

// The ellipses lie on top of each other and are half transparent, so each one has to be blended
// over those below, which makes a render last.
void AddSlowElements(TestScene& scene)
{
    for (int i = 0; i < 300; ++i) {
        GEAttributes& style = scene.AddEllipse(Inches(5.5, 4.25), {14000, 11000})->attr;
        style.fillKind = FILL_RADIAL;
        style.transparency = 50;
    }
    UpdateAllGE(scene);
}

std::string RemoteText(HWND window)
{
    // WM_GETTEXT is sent because GetWindowText does not fetch the text of a control in another
    // process. Longer texts are cut at 1,023 characters, and without an answer the text stays
    // empty.
    char text[1024] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        kPatience, nullptr);
    return text;
}

// ---- The process

Program::Program(const std::vector<std::string>& environment) : log_{ArtifactFile("app\\lvdesk.log")}
{
    // A second start would only show the first.
    if (FindWindowA("pframe", nullptr))
        throw std::runtime_error{"The program is running already"};
    // Whatever Fail quotes from the log then belongs to this run.
    DeleteFileA(log_.c_str());
    std::vector<std::string> variables = environment;
    variables.push_back("LUMIVANE_LOG=" + log_);
    // Off the page, wherever the last test left it.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 20, 0);
    ids_ = StartProgram(variables);
    // Takes over the handle before anything can fail, since the handler below needs it to end the
    // process.
    process_.Reset(ids_.hProcess);
    try {
        // The order matters: the frame is found by looking at windows alone, Ask needs the frame
        // to send to, and Settle works only once the probe is attached.
        WaitUntil("the frame is shown", [&] { return !ShownWindows(ids_.dwThreadId, "pframe").empty(); });
        frame_ = ShownWindows(ids_.dwThreadId, "pframe").front();
        AttachProbe();
        WaitUntil("the frame is in front", [&] {
            Settle();
            return GetForegroundWindow() == frame_;
        });
        Settle();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the process has to be ended here
        // or it would block the next start.
        TerminateProcess(process_.Get(), EXIT_FAILURE);
        throw;
    }
}

Program::~Program()
{
    // A dialog left open fails the test, but not while an exception is on its way, when the real
    // reason is known already.
    if (const HWND dialog = FrontDialog(); dialog && !std::uncaught_exceptions())
        ADD_FAILURE() << "Still open: " << Describe(dialog);
    hook_.Reset();
    UnmapViewOfFile(block_);
    TerminateProcess(process_.Get(), EXIT_FAILURE);
    // Waits for the actual end, as the next constructor refuses to start while a frame still
    // exists. The cursor is then set free in case the program had confined it.
    WaitForSingleObject(process_.Get(), kPatience);
    ClipCursor(nullptr);
}

void Program::AttachProbe()
{
    // The block and the event carry the process id in their names. Both are made before the hook
    // is set, so they exist by the time the probe gets into the program.
    mapping_.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ProbeBlock),
                                      ProbeObjectName("block", ids_.dwProcessId).c_str()));
    block_ = static_cast<ProbeBlock*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, 0));
    // Resets itself, so one signal ends one wait in Settle.
    idle_.Reset(CreateEventA(nullptr, FALSE, FALSE, ProbeObjectName("idle", ids_.dwProcessId).c_str()));
    // The library is loaded here too, because setting a hook in another process takes its module
    // handle and the address of the function.
    probe_.Reset(LoadLibraryA((ProgramFolder() + "probe.dll").c_str()));
    hook_.Reset(SetWindowsHookExA(WH_CALLWNDPROC, FindExport<HOOKPROC>(probe_.Get(), "ProbeHook"),
                                  probe_.Get(), ids_.dwThreadId));
    if (!block_ || !hook_)
        Fail("The probe cannot be attached");
}

// Returns once the frame has handled the message, so the block holds the answer by then. Other
// fields of the block have to be set before the call. If the frame is gone no failure is raised,
// since a command or key may rightly have ended the program.
void Program::Ask(ProbeRequest request)
{
    block_->request = request;
    if (!SendMessageTimeoutA(frame_, ProbeMessage(), 0, 0, SMTO_NORMAL, kPatience, nullptr) &&
        IsWindow(frame_))
        Fail("The program does not answer");
}

void Program::Fail(const std::string& reason) const
{
    // The screen is saved first, before unwinding closes the program.
    SaveScreen(TestName());
    throw std::runtime_error{reason + (IsRunning() ? "" : "; the program has ended") + "\n" + FileText(log_)};
}

Usage Program::ReadUsage()
{
    Ask(ProbeRequest::ReadUsage);
    return block_->usage;
}

size_t Program::PeakMemory() const
{
    // Works on the process handle without the probe, and gives 0 if the system does not answer.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(process_.Get(), &counters, sizeof counters) ? counters.PeakWorkingSetSize
                                                                               : 0;
}

void Program::BreakSaving(Mishap mishap, int step)
{
    block_->mishap = mishap;
    block_->step = step;
    Ask(ProbeRequest::BreakSaving);
}

// Does not use Ask: a program that crashes on the message would never answer, and Ask would wait
// and fail. SendNotifyMessage returns at once.
void Program::RaiseFault()
{
    block_->request = ProbeRequest::Fault;
    SendNotifyMessageA(frame_, ProbeMessage(), 0, 0);
}

// ---- Waiting

void Program::Settle()
{
    Ask(ProbeRequest::SignalWhenIdle);
    const HANDLE signals[] = {idle_.Get(), process_.Get()};
    if (WaitForMultipleObjects(std::size(signals), signals, FALSE, kPatience) == WAIT_TIMEOUT)
        Fail("The program does not come to rest");
    if (FindDialog([](HWND dialog) { return WindowText(dialog) == kFatalErrorCaption; }))
        Fail("The program has crashed");
}

// The condition is tried first, so nothing is waited for if it holds already. Waiting on the
// process doubles as the pause between two tries and is cut short when the program ends.
void Program::WaitUntil(const std::string& what, const std::function<bool()>& holds)
{
    for (const ULONGLONG end = GetTickCount64() + kPatience; !holds();) {
        const bool ended = WaitForSingleObject(process_.Get(), kPollInterval) == WAIT_OBJECT_0;
        // Tries once more before giving up, because the condition may have come true during the
        // last pause. WaitForExit depends on this, as there the end of the program is what is
        // waited for.
        if ((ended || GetTickCount64() > end) && !holds())
            Fail("Waited in vain until " + what);
    }
}

bool Program::IsRunning() const
{
    // A wait of zero only looks: the handle is signalled once the process has ended.
    return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

DWORD Program::WaitForExit()
{
    WaitUntil("the program ends", [&] { return !IsRunning(); });
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

// ---- Commands

void Program::Command(UINT id)
{
    if (const HWND dialog = FrontDialog())
        Fail(Format("Command %u is blocked by %s", id, Describe(dialog).c_str()));
    if (!Menu(id).enabled)
        Fail(Format("Command %u is not available", id));
    Post(id);
    Settle();
}

void Program::Post(UINT id)
{
    PostMessageA(frame_, WM_COMMAND, id, 0);
}

MenuItem Program::Menu(UINT id)
{
    block_->command = id;
    Ask(ProbeRequest::ReadMenuItem);
    const UINT state = block_->menuState;
    // GetMenuState reports an item that does not exist as -1, which must be caught before its bits
    // are read as flags.
    if (state == UINT(-1))
        return {};
    return {true, !(state & MF_GRAYED), (state & MF_CHECKED) != 0, block_->text};
}

// ---- Dialogs

HWND Program::FindDialog(const std::function<bool(HWND)>& matches) const
{
    // "#32770" is the system's class for dialogs, message boxes and file dialogs included. The
    // list is top-most first, so the first match is the one on top.
    const std::vector<HWND> dialogs = ShownWindows(ids_.dwThreadId, "#32770");
    const auto found = std::ranges::find_if(dialogs, matches);
    return found == dialogs.end() ? nullptr : *found;
}

HWND Program::FrontDialog() const
{
    // A modal dialog disables its owner, so of several open dialogs the enabled one is the one to
    // be used.
    return FindDialog(IsWindowEnabled);
}

HWND Program::AwaitFrontDialog()
{
    HWND dialog = nullptr;
    // The assignment is meant: it keeps the handle, and a null one lets the wait go on.
    WaitUntil("a dialog is in front", [&] { return dialog = FrontDialog(); });
    AwaitWindowManager(dialog);
    return dialog;
}

// The window manager takes a window that the program shows in its own time. Had it taken a dialog only after
// the test had closed it again, it would give that the focus, which the frame loses for a moment, and with it
// the tool in progress. So a dialog is used only once the window manager has it.
void Program::AwaitWindowManager(HWND window)
{
    // Wine's name for the window's own window on the display.
    const auto id = reinterpret_cast<uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
    if (!id)
        return;
    const std::string state = Format("xprop -id %llu WM_STATE", static_cast<unsigned long long>(id));
    WaitUntil("the window manager has \"" + RemoteText(window) + '"', [&] {
        // A window that has vanished in the meantime ends the wait too, or it would run until the
        // time is up.
        return !IsWindowVisible(window) || RunHostCommand(state).output.find("Normal") != std::string::npos;
    });
}

bool Program::HasDialog() const
{
    return FrontDialog();
}

// Takes the dialog in front and fails at once if it is another one. AwaitDialog instead waits for
// the caption and accepts that other dialogs are open meanwhile, or that the one found is
// disabled.
ProgramDialog Program::Dialog(const std::string& caption)
{
    const HWND dialog = AwaitFrontDialog();
    if (RemoteText(dialog) != caption)
        Fail("Expected the dialog \"" + caption + "\", found " + Describe(dialog));
    return {*this, dialog};
}

ProgramDialog Program::AwaitDialog(const std::string& caption)
{
    HWND found = nullptr;
    WaitUntil('"' + caption + "\" opens",
              [&] { return found = FindDialog([&](HWND dialog) { return WindowText(dialog) == caption; }); });
    AwaitWindowManager(found);
    return {*this, found};
}

std::string Program::AnswerBox(int button)
{
    const HWND box = AwaitFrontDialog();
    if (!GetDlgItem(box, kMessageBoxText))
        Fail("Expected a message box, found " + Describe(box));
    // The text has to be read before the button is pressed, which closes the box.
    std::string text = RemoteText(GetDlgItem(box, kMessageBoxText));
    ProgramDialog{*this, box}.Press(button);
    return text;
}

void Program::ChooseFile(const std::string& name)
{
    const HWND dialog = AwaitFrontDialog();
    if (!GetDlgItem(dialog, edt1))
        Fail("Expected a file dialog, found " + Describe(dialog));
    // The full path makes the choice independent of the folder that the dialog shows.
    ProgramDialog{*this, dialog}.Type(edt1, FullPath(name)).Press(IDOK);
}

// ---- The mouse

void Program::SendMouse(DWORD flags, POINT screen)
{
    // Absolute positions run from 0 to 65535 over the screen; aim at the middle of the pixel.
    const auto scaled = [](LONG pixel, int metric) {
        // On a screen 1024 wide, pixel 0 gives 32 and pixel 512 gives 32,800, each half a pixel
        // past its left edge, so rounding cannot reach a neighbour.
        return (2 * pixel + 1) * 0x8000 / GetSystemMetrics(metric);
    };
    block_->inputs[0] = {
        .type = INPUT_MOUSE,
        .mi = {scaled(screen.x, SM_CXSCREEN), scaled(screen.y, SM_CYSCREEN), 0, flags, clock_}};
    block_->inputCount = 1;
    Ask(ProbeRequest::SendInput);
    Settle();
}

// Takes a position within the window. The pixel is a copy, so converting it to screen coordinates
// leaves the caller's value alone.
void Program::MoveToPixel(HWND window, POINT pixel)
{
    ClientToScreen(window, &pixel);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pixel);
}

void Program::LeftButton(bool down)
{
    if (down)
        clock_ += 2 * GetDoubleClickTime();
    SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
}

void Program::ClickPixel(HWND window, POINT pixel)
{
    MoveToPixel(window, pixel);
    LeftButton(true);
    LeftButton(false);
}

void Program::MoveTo(POINT at)
{
    // The position is one in the scene. The program is asked for its pixel at each move, so
    // scrolling or zooming in between does no harm.
    MoveToPixel(Document(), PixelOf(at));
}

void Program::Press(POINT at)
{
    MoveTo(at);
    LeftButton(true);
}

void Program::Release(POINT at)
{
    MoveTo(at);
    LeftButton(false);
}

void Program::Click(POINT at)
{
    ClickPixel(Document(), PixelOf(at));
}

void Program::DoubleClick(POINT at)
{
    Click(at);
    ClickAgain();
}

void Program::ClickAgain()
{
    // Leaves the clock alone, unlike LeftButton, so this press has the same time as the last one
    // and makes a double click of it. The mouse must not have moved since.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Program::Drag(POINT from, POINT to)
{
    Press(from);
    // Passes through the middle, so the program sees a move with the button down before the one
    // that ends at the target.
    MoveTo(Center(RectBetween(from, to)));
    Release(to);
}

void Program::RightClick()
{
    clock_ += 2 * GetDoubleClickTime();
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
}

// ---- The keyboard

void Program::SendKeys(std::span<const WORD> keys, bool down)
{
    // The block has room for a fixed number of inputs, and more would write past them.
    if (keys.size() > std::size(block_->inputs))
        Fail("Too many keys at once");
    for (size_t i = 0; i < keys.size(); ++i)
        block_->inputs[i] = {.type = INPUT_KEYBOARD,
                             .ki = {.wVk = keys[i], .dwFlags = down ? 0U : KEYEVENTF_KEYUP}};
    block_->inputCount = static_cast<UINT>(keys.size());
    Ask(ProbeRequest::SendInput);
    // The key that has ended the program must not stay down.
    if (!IsWindow(frame_))
        SendInput(block_->inputCount, block_->inputs, sizeof(INPUT));
}

void Program::SetKey(WORD key, bool down)
{
    SendKeys({&key, 1}, down);
}

void Program::Keys(std::initializer_list<WORD> keys)
{
    // Each half at once: Wine takes the modifiers' state from the display again when the window system moves
    // the focus, which it may still be doing for a window that came or went a moment ago, and between two
    // inputs that would let a modifier go.
    SendKeys({keys.begin(), keys.size()}, true);
    Settle();
    // The releases run backwards, so for Ctrl+S the S goes up before the Ctrl.
    const std::vector<WORD> releases(std::rbegin(keys), std::rend(keys));
    SendKeys(releases, false);
    Settle();
}

void Program::Holding(WORD key, const std::function<void()>& actions)
{
    // On the display itself: Wine reads the modifiers from there again whenever the cursor is confined.
    const std::string name = key == VK_SHIFT ? "Shift_L" : key == VK_CONTROL ? "Control_L" : "Alt_L";
    const auto turn = [&](bool down) {
        RunHostCommand((down ? "xdotool keydown " : "xdotool keyup ") + name);
        // GetAsyncKeyState is negative while the key is down. The command only puts the key on the
        // display, so its arrival has to be awaited before the actions start.
        WaitUntil(name + " arrives", [&] { return (GetAsyncKeyState(key) < 0) == down; });
        Settle();
    };
    try {
        turn(true);
        actions();
        turn(false);
    } catch (...) {
        // Releases the key directly and not through turn, whose waits could throw in turn. A key
        // left down would carry over into the following tests.
        RunHostCommand("xdotool keyup " + name);
        throw;
    }
}

void Program::Type(const std::string& text)
{
    for (const char c : text) {
        // The low byte is the key, and bit 0 of the high byte asks for Shift: "A" gives 0x0141,
        // which is Shift with key 0x41. A line break is typed as Enter.
        const SHORT scan = VkKeyScanA(c == '\n' ? '\r' : c);
        const bool shifted = HIBYTE(scan) & 1;
        if (shifted)
            Keys({VK_SHIFT, LOBYTE(scan)});
        else
            Keys({LOBYTE(scan)});
    }
}

// ---- What it shows

HWND Program::Child(const char* windowClass) const
{
    return FindWindowExA(frame_, nullptr, windowClass, nullptr);
}

HWND Program::Document() const
{
    // Null if no document is open. Capture, PixelOf and the mouse methods that take scene
    // positions use the active document, so one has to be open for them.
    return reinterpret_cast<HWND>(SendMessageA(Child("MDICLIENT"), WM_MDIGETACTIVE, 0, 0));
}

std::string Program::Title() const
{
    return RemoteText(Document());
}

std::vector<HWND> Program::Documents() const
{
    std::vector<HWND> documents;
    // Each search starts after the child found last, and null ends it.
    for (HWND child = nullptr; (child = FindWindowExA(Child("MDICLIENT"), child, nullptr, nullptr));)
        documents.push_back(child);
    return documents;
}

std::string Program::Status(StatusPane pane) const
{
    std::string panes = RemoteText(Child("pstatus"));
    // The panes come as one text with tabs in between. Each pass drops one pane with its tab: for
    // pane 1 of "a\tb\tc" this leaves "b\tc", of which "b" is returned. The last pane has no tab
    // after it and is taken to the end.
    for (int skipped = 0; skipped < pane; ++skipped)
        panes.erase(0, panes.find('\t') + 1);
    return panes.substr(0, panes.find('\t'));
}

Picture Program::Capture(HWND window)
{
    block_->window = window ? window : Document();
    Ask(ProbeRequest::ReadPixels);
    Picture picture{block_->size.cx, block_->size.cy};
    // The pixels are copied out of the block because the next request may overwrite it, and
    // rebuilt as COLORREF, which orders the colours differently from RGBQUAD.
    for (const RGBQUAD& pixel : std::span{block_->pixels, size_t(picture.width) * picture.height})
        picture.pixels.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    return picture;
}

Picture Program::CapturePage()
{
    constexpr COLORREF kSurround = RGB(128, 128, 128);
    const Picture whole = Capture();
    // Whatever differs from the grey around the page counts, which includes the rulers if they are
    // shown. These lie at the top and left and are cut off below, together with one more line of
    // pixels.
    RECT page = whole.BoundsOfAllBut(kSurround);
    if (Menu(CMD_RULERS).checked) {
        page.left += kRulerBand + 1;
        page.top += kRulerBand + 1;
    }
    Picture picture{Width(page), Height(page)};
    for (int y = page.top; y < page.bottom; ++y) {
        // The picture is stored row by row, so row y starts at y times the width, and only the
        // page's columns are copied.
        const auto row = whole.pixels.begin() + y * whole.width;
        picture.pixels.insert(picture.pixels.end(), row + page.left, row + page.right);
    }
    return picture;
}

POINT Program::PixelOf(POINT at)
{
    block_->window = Document();
    // The probe puts the answer in the same field, so the scene position goes in and the pixel
    // comes out.
    block_->point = at;
    Ask(ProbeRequest::MapPoint);
    return block_->point;
}

COLORREF Program::ColorAt(POINT at)
{
    const POINT pixel = PixelOf(at);
    return Capture().At(pixel.x, pixel.y);
}

void Program::SaveScreen(const std::string& name) const
{
    // Takes the whole display through a command on the host, so it works even if the program hangs
    // or has ended. Its result is not checked: a missing screenshot must not hide the failure that
    // Fail is about to report.
    RunHostCommand("import -window root '" + HostPath(ArtifactFile("app\\" + name + ".png")) + "'");
}

// ---- Scenes

void Program::Open(const TestScene& scene, const std::string& name)
{
    // The scene is passed on as a file and opened through the menu, as a user would do it. No
    // dialog may be open at this point.
    if (!WriteSceneFile(scene, name.c_str()))
        Fail(name + " cannot be written");
    Command(CMD_OPEN_SCENE);
    ChooseFile(name);
    // Not the system command: that maximises the frame when the document is maximised already, and the frame
    // takes its new size from the window manager, at a moment that the program cannot tell.
    PostMessageA(Child("MDICLIENT"), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(Document()), 0);
    Settle();
}

std::unique_ptr<TestScene> Program::SavedScene()
{
    std::string name;
    // Looks for the first unused name: with saved1.wsc present it takes saved2.wsc. A new name
    // keeps the program from asking about overwriting, which nothing here would answer.
    for (int n = 1; name.empty() || FileExists(name); ++n)
        name = Format("saved%d.wsc", n);
    Command(CMD_SAVE_AS);
    ChooseFile(name);
    return LoadScene(name);
}
