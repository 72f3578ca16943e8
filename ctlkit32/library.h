// What the library's own files share.
#pragma once

#include "common/export.h"
#include "common/window.h"
#include "ctlkit32/ctlkit32.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);

HINSTANCE LibraryInstance();

// Null when the program is not running.
HWND FindMainWindow();

// Also sees a release over another program, and buttons swapped for the left hand.
bool IsMainButtonDown();

inline void NotifyParent(HWND control, UINT message, LPARAM value)
{
    SendMessageA(GetParent(control), message, GetDlgCtrlID(control), value);
}

// The exported window procedures may be called on any window. True for a window of the class that
// `procedure` serves, or of a class built on it.
bool IsOwnControl(HWND control, WNDPROC procedure);
// The same, once the control's state is made (WM_CREATE) and until it is freed (WM_DESTROY).
bool HasOwnState(HWND control, WNDPROC procedure);

// A control keeps its state in local memory, and the pointer in its extra window bytes.
template <class State>
State& StateOf(HWND control)
{
    return *reinterpret_cast<State*>(GetWindowLongPtrA(control, 0));
}

// Answers as WM_CREATE must.
template <class State>
LRESULT CreateState(HWND control, const State& initial)
{
    auto* const state = static_cast<State*>(LocalAlloc(LPTR, sizeof(State)));
    if (!state)
        return -1;
    *state = initial;
    SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(state));
    return 0;
}

inline void FreeState(HWND control)
{
    LocalFree(reinterpret_cast<HLOCAL>(SetWindowLongPtrA(control, 0, 0)));
}

// ---- Painting. No pixel is painted twice, so nothing flickers. Each answers the rectangle left inside.

void Fill(HDC dc, const RECT& rect, COLORREF color);
RECT DrawRing(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int thickness = 1);
RECT DrawFrame(HDC dc, const RECT& rect, COLORREF color);
RECT DrawSunkenEdge(HDC dc, const RECT& rect, int thickness);
RECT DrawRaisedEdge(HDC dc, const RECT& rect, int thickness);

// ---- Colours

// Where the colour dialog starts, and what it leaves.
COLORREF& CurrentColor();
// Runs the colour dialog and the screen picker in turn, starting from CurrentColor. False when cancelled.
bool ChooseColorForChip(HWND chip);
