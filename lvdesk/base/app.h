// What every layer knows about the running program: its windows, its folder and the active document.
#pragma once

#include "common/win32.h"
#include "common/window.h"

#include <string>

struct App {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND frame = nullptr;
    HWND client = nullptr;
    HWND statusBar = nullptr;
    HWND toolbar = nullptr;
    HWND ribbon = nullptr;
    // The current directory at start, ending in a backslash. The settings files and the print queue are found
    // here, wherever the file dialogs have moved the current directory since. Code, the plug-ins and the help
    // file, comes only from the program's own folder.
    std::string startupDirectory;
};

extern App gApp;

// The full path of a file in the start-up directory.
std::string StartupFile(const char* name);

enum DocumentKind : int { DOC_NONE = 0, DOC_SCENE = 1, DOC_IMAGE = 2 };

// A document is known by the private device context of its window.
void SetActiveDocument(HDC dc, DocumentKind kind);
HDC GetActiveDocDC();
DocumentKind GetActiveDocKind();

// Marks that what the commands apply to may have changed: the selection, the zoom, the bars, the active
// document. It touches no window, so it costs nothing to call at every change; the frame brings the bar
// buttons in line once, when the message at hand is done (TakeCommandsChanged), and the menus when they open.
void NoteCommandsChanged();
// True once for all that were noted since it was last asked.
bool TakeCommandsChanged();

// Has the frame carry out a command for the program's own code. Unlike a command that another program posts,
// it runs in the middle of another command too.
void SendCommand(UINT command);
// Whether the command that the frame has just been given came from SendCommand. Answers once, so that a
// command which arrives while that one runs is not taken for it.
bool TakeOwnCommand();

// A string resource of the program; empty when there is none.
std::string LoadText(UINT id);

void BeepTimes(int count, UINT sound = MB_OK);

// The window that a box or dialog of the program is to belong to: the one asked for, or the box in front
// while another holds that one. A box disables its owner and enables it again when it ends, whatever had
// disabled it before, so a second box for the same owner would free the program under the first.
HWND QuestionOwner(HWND owner);
