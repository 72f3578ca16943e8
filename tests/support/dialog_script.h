// Plays the user in modal dialogs.
//
//     const DialogScript user{[](HWND dialog) {
//         Enter(dialog, IDC_ANGLE, "500");
//         EXPECT_EQ(ItemText(dialog, IDC_ANGLE), "360");
//         Press(dialog, IDOK);
//     }};
//     EXPECT_TRUE(EditLight(nullptr, light));
#pragma once

#include "common/guards.h"
#include "common/window.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Runs each script in the next dialog that opens, once it is on the screen, and cancels the dialog if the
// script leaves it open. A script that never gets its dialog fails the test. For a dialog that a script
// itself opens, make another DialogScript inside it.
class DialogScript : Pinned {
public:
    using Script = std::function<void(HWND dialog)>;

    DialogScript(std::initializer_list<Script> scripts);
    ~DialogScript();

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD);
    void RunNext();

    std::deque<Script> scripts_;
    std::set<HWND> openBefore_;
    UINT_PTR timer_;
    bool running_ = false;
};

// ---- What a user can do. Each fails the test if the control is missing, hidden or disabled.

// A button, check box or radio button. IDOK and IDCANCEL leave the focus where it is, like Enter and Escape.
void Press(HWND dialog, int id);
// Replaces a field's text, key by key, and stays in the field.
void Type(HWND dialog, int id, const std::string& text);
// The same, and then leaves it.
void Enter(HWND dialog, int id, const std::string& text);
// Clicks the spin of a field that many times: up, or down if negative.
void Step(HWND dialog, int fieldId, int steps);
// An entry of a drop-down list or a list box.
void Choose(HWND dialog, int id, int index);
void ClickChip(HWND dialog, int id);
// Tells the dialog what the chip would after its colour dialog.
void ChooseColorOfChip(HWND dialog, int id, COLORREF color);
// Lets the windows handle their messages until none is waiting.
void PumpMessages();
// The same until the state holds, for what a timer or the window system brings about later. Fails the test
// when it never does, after a time that only a failing test waits.
bool PumpMessagesUntil(const std::string& what, const std::function<bool()>& holds);

// Counts the times that a window is painted, from now on.
class PaintCount : Pinned {
public:
    explicit PaintCount(HWND window);
    ~PaintCount();
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self);

    HWND window_;
    int count_ = 0;
};

// ---- What a user can see, besides ItemText

bool IsItemShown(HWND dialog, int id);
bool IsItemEnabled(HWND dialog, int id);
std::vector<std::string> ListEntries(HWND dialog, int id);
// Leaves "dialogs/<name>.png" among the artifacts.
void SaveDialogPicture(HWND dialog, const std::string& name);
