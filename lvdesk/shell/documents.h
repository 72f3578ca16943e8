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

// Closes the window without the save question.
void DiscardDocument(HWND window);

// From now on the client destroys a document window only when the program itself discards it. Another
// program's request to destroy one goes the way of a close, save question included, or is dropped while a
// dialog, a message box or other work holds the program. Requests to activate another document are dropped
// while a dialog or a message box is open.
void GuardDocumentClient();

// Whether a document window may take the close it has just been given. Other programs post and send closes at
// any moment, and one that came while a dialog, a message box or a render holds the program would pull the
// document from under it; the program's own requests may always close.
bool MayCloseDocument();

// Each window asks its own save question; a refusal keeps only that window.
void CloseAllWindows();
// Stops at the first window that stays open. True when none is left.
bool QueryCloseAllWindows();

// Answers WM_SETCURSOR with the document's remembered cursor; false outside the client area.
bool ShowDocumentCursor(HDC dc, LPARAM hitTest);
