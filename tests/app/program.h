// The real lvdesk.exe as a process of its own, worked as a user works it.
//
//     Program app;
//     app.Command(CMD_BUILD_RECTANGLE);
//     app.Drag(Inches(1, 1), Inches(3, 2));
//     app.RightClick();
//     EXPECT_EQ(app.ColorAt(Inches(2, 1.5)), RGB(255, 0, 0));
//     app.Command(CMD_LIGHTS);
//     app.Dialog("Lights").Enter(IDC_ANGLE, "45").Press(IDOK);
//     EXPECT_EQ(app.SavedScene()->Elements().size(), 1U);
//
// Every action returns when the program has done all that follows from it and waits for the user again, be
// that in a dialog; nothing sleeps for a guessed time. What cannot be done throws, which fails the test and
// leaves a picture of the screen among the artifacts.
#pragma once

#include "common/owner.h"
#include "lvdesk/base/commands.h"
#include "lvdesk/base/status.h"
#include "tests/probe/probe.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

#include <functional>
#include <memory>
#include <span>

class Program;

// A position on the default page.
constexpr POINT Inches(double x, double y)
{
    constexpr int kUnitsPerInch = 1308;
    return {static_cast<LONG>(x * kUnitsPerInch), static_cast<LONG>(y * kUnitsPerInch)};
}

// A dialog or a message box of the program. A control must be shown and enabled to be used.
class ProgramDialog {
public:
    ProgramDialog(Program& program, HWND window) : program_{program}, window_{window} {}
    operator HWND() const { return window_; }

    // A button, check box or radio button.
    const ProgramDialog& Press(int id) const;
    // The same without waiting, for a button that starts work which the test wants to interrupt.
    void PressAndGoOn(int id) const;
    // Replaces a field's text, key by key. Enter then moves on to the next control.
    const ProgramDialog& Type(int id, const std::string& text) const;
    const ProgramDialog& Enter(int id, const std::string& text) const;
    // The first entry of a list or a drop-down list that begins with the text.
    const ProgramDialog& Choose(int id, const std::string& entry) const;

    std::string Text(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;

private:
    HWND UsableItem(int id) const;

    Program& program_;
    HWND window_;
};

struct MenuItem {
    bool exists, enabled, checked;
    std::string text;
};

class Program : Pinned {
public:
    // Starts it in the test's folder, with one empty, maximised scene. Variables are "NAME=value".
    explicit Program(const std::vector<std::string>& environment = {});
    // Ends the process. A dialog that is still open fails the test.
    ~Program();

    // ---- Waiting

    void Settle();
    // Every action here returns once the program is idle. What comes later than that is waited for by name:
    // what a timer, long work, another process or a printer brings, and what the window manager decides
    // about a top-level window (its size and place, minimised or not, the focus).
    //     PostMessageA(app.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    //     app.WaitUntil("the frame is minimised", [&] { return IsIconic(app.Frame()); });
    // Only a state that never comes makes it fail; never wait for a guessed time instead.
    void WaitUntil(const std::string& what, const std::function<bool()>& holds);
    bool IsRunning() const;
    // Answers the exit code.
    DWORD WaitForExit();

    // ---- Commands

    // A menu item, which must be enabled.
    void Command(UINT id);
    // Any id, and without waiting.
    void Post(UINT id);
    MenuItem Menu(UINT id);

    // ---- Dialogs

    // The one in front, which must have this caption.
    ProgramDialog Dialog(const std::string& caption);
    // One that is open, or opens, while the program is busy.
    ProgramDialog AwaitDialog(const std::string& caption);
    bool HasDialog() const;
    // Null when none is open.
    HWND FrontDialog() const;
    // Answers the message box in front, and returns its text.
    std::string AnswerBox(int button = IDOK);
    // Confirms a name in the file dialog in front. A bare name is one in the test's folder.
    void ChooseFile(const std::string& name);

    // ---- The mouse. Positions are logical units of the active scene.

    void MoveTo(POINT at);
    void Press(POINT at);
    void Release(POINT at);
    // However quickly two clicks follow each other, they are no double click.
    void Click(POINT at);
    void DoubleClick(POINT at);
    // Turns the click before it into a double click.
    void ClickAgain();
    void Drag(POINT from, POINT to);
    // Makes the next mouse event seem to come this much later.
    void Linger(DWORD milliseconds) { clock_ += milliseconds; }
    // Where the cursor is.
    void RightClick();
    // The same in the client pixels of any window.
    void MoveToPixel(HWND window, POINT pixel);
    void ClickPixel(HWND window, POINT pixel);
    void LeftButton(bool down);

    // ---- The keyboard

    // Presses the keys in order and lets them go: Keys({VK_CONTROL, 'Z'}).
    void Keys(std::initializer_list<WORD> keys);
    // Holds VK_SHIFT, VK_CONTROL or VK_MENU down during the actions.
    void Holding(WORD key, const std::function<void()>& actions);
    // '\n' is Enter and '\b' Backspace.
    void Type(const std::string& text);
    // Without waiting, so it also reaches a program that is busy.
    void SetKey(WORD key, bool down);

    // ---- What it shows

    HWND Frame() const { return frame_; }
    // A child of the frame by its class: "ptoolbar", "pribbonbar", "pstatus" or "MDICLIENT".
    HWND Child(const char* windowClass) const;
    // The active document's window, or null.
    HWND Document() const;
    std::string Title() const;
    // Top-most first.
    std::vector<HWND> Documents() const;
    std::string Status(StatusPane pane = PANE_MESSAGE) const;
    // The client area of a window; by default the active document's.
    Picture Capture(HWND window = nullptr);
    // The page alone, as much of it as is in view: without the rulers, whose markers follow the mouse.
    Picture CapturePage();
    POINT PixelOf(POINT at);
    COLORREF ColorAt(POINT at);
    // Leaves "app/<name>.png" among the artifacts.
    void SaveScreen(const std::string& name) const;

    // ---- Scenes

    // Writes a scene that the test has put together, and opens it in a maximised window of its own.
    void Open(const TestScene& scene, const std::string& name = "given.wsc");
    // Has the active scene saved under a new name, and reads that file.
    std::unique_ptr<TestScene> SavedScene();

    Usage ReadUsage();
    // The most memory that the process has held at once since it started, in bytes.
    size_t PeakMemory() const;
    // At that step of writing files from now on, the program is killed or the disk is full for good.
    void BreakSaving(Mishap mishap, int step);
    // Has the program crash inside a window procedure.
    void RaiseFault();
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void AttachProbe();
    void SendKeys(std::span<const WORD> keys, bool down);
    HWND AwaitFrontDialog();
    void AwaitWindowManager(HWND window);
    void Ask(ProbeRequest request);
    void SendMouse(DWORD flags, POINT screen = {});
    HWND FindDialog(const std::function<bool(HWND)>& matches) const;

    std::string log_;
    PROCESS_INFORMATION ids_{};
    OwnedHandle process_, mapping_, idle_;
    OwnedLibrary probe_;
    OwnedHook hook_;
    ProbeBlock* block_ = nullptr;
    HWND frame_ = nullptr;
    DWORD clock_ = GetTickCount(); // the time stamp of mouse events
};

// Starts the program without waiting for it.
PROCESS_INFORMATION StartProgram(const std::vector<std::string>& environment = {});

// Reads a scene file as the program would.
std::unique_ptr<TestScene> LoadScene(const std::string& path);

// Fills the page with elements slow enough to draw that a render of it at the highest resolution of Print to
// File can be interrupted.
void AddSlowElements(TestScene& scene);

// The text of any window of another process.
std::string RemoteText(HWND window);
