// The program's six window classes and their procedures.
#pragma once

#include "common/guards.h"
#include "common/win32.h"

constexpr char kFrameClass[] = "pframe";
constexpr char kStatusClass[] = "pstatus";
constexpr char kToolbarClass[] = "ptoolbar";
constexpr char kRibbonClass[] = "pribbonbar";
constexpr char kSceneClass[] = "pscene";
constexpr char kImageClass[] = "pimage";

// The program's icon sorts first, so that Explorer shows it.
constexpr char kProgramIcon[] = "AAAAAA";

extern "C" {
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RibbonbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SceneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ImageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

// Each procedure of these classes counts itself among the handlers at work while it runs, and takes
// WM_DESTROY and WM_NCDESTROY only while the program makes or unmakes windows itself.
bool RegisterClasses();

// Counts a handler among those at work for as long as it lives, for a procedure outside the classes above.
class [[nodiscard]] HandlerAtWork : Pinned {
public:
    HandlerAtWork();
    ~HandlerAtWork();
};

// Marks the program's own creation, activation or destruction of windows, for as long as it lives. The system
// sends the destroy messages to a window and its children as it destroys them, and to one whose creation
// fails; another program can post or send them at any moment, and a window that took one would let go of what
// it holds and stay, an empty shell. Only the program's own requests destroy documents, and only they switch
// documents while something holds the program.
class [[nodiscard]] OwnWindowRequest : Pinned {
public:
    OwnWindowRequest();
    ~OwnWindowRequest();
};
bool IsOwnWindowRequest();
// Whether the window should take this message: false for a destroy message from elsewhere.
bool TakesDestroyMessage(UINT message);

// Whether a message that another program has posted or sent finds this one at rest: no handler of the
// program is at work but the one of this message. A message from elsewhere is handled whenever the program
// looks at its queue, also in a dialog's loop and in a render's look for a Stop, where closing a document
// would pull it from under the work.
bool FindsProgramAtRest();

// Answers WM_GETMINMAXINFO with a least width and height.
inline void SetLeastWindowSize(LPARAM minMaxInfo, int pixels)
{
    reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMinTrackSize = {pixels, pixels};
}
