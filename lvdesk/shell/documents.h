// What scene and image windows have in common.
#pragma once

#include "common/win32.h"
#include "lvdesk/base/app.h"

#include <string>
#include <vector>

struct Placement {
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT, height = CW_USEDEFAULT;
};

// Null, after telling the user, when too many are open or memory runs out. It opens maximised while the
// active one is.
HWND CreateDocumentWindow(const char* windowClass, const std::string& title, const Placement& placement,
                          DWORD style = 0, void* parameter = nullptr);

// Gives a new window its document key, and takes it back from one that is being destroyed.
HDC AttachDocumentDC(HWND window);
void DetachDocumentDC(HWND window);
// Null before and after that.
HDC DocumentDC(HWND window);

// Top-most first.
std::vector<HWND> DocumentWindows();

// The program's close path, the only one by which a document goes: asks the save question and closes the
// window unless the user keeps it. True when it has closed.
bool CloseDocument(HWND window);
// Closes the window without the save question.
void DiscardDocument(HWND window);

// From now on the client destroys a document window only when the program itself discards it. Another
// program's request to destroy one goes the way of a close, save question included, and its requests to
// activate another document are taken as the user's; both are dropped while the program is held.
void GuardDocumentClient();

// Whether a dialog, a message box or a render's look for a Stop holds the program. A close or a switch of
// documents that comes then, from another program or from the system, would pull the document from under the
// work, or have it end on another one than it was given, so it is dropped.
bool IsProgramHeld();

// Answers a document window's WM_CLOSE. Any program can send one, and it is the user's request only while
// nothing holds the program.
void CloseDocumentOnRequest(HWND window);

// Each window asks its own save question; a refusal keeps only that window.
void CloseAllWindows();
// Stops at the first window that stays open. True when none is left.
bool QueryCloseAllWindows();

// Answers WM_SETCURSOR with the document's remembered cursor; false outside the client area.
bool ShowDocumentCursor(HDC dc, LPARAM hitTest);
