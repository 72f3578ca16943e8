// The selection and highlight frames on the screen: XOR frames around each element's `markRect`.
//
// This file remembers which frames it has drawn on which window, and where, so that drawing one again always
// takes it off exactly, even after its rectangle has changed. The scene tells it of every change of a
// selection (ShowSelectionOnScreen); a tool that takes the marks of an element away while it works calls
// EraseSelectionMarks, and UpdateSelectionMarks when it is done.
#pragma once

#include "lvdesk/scene/element.h"

// Has the scene's changes of the selection, what must be repainted, the failures it meets and the long steps
// it names shown from now on.
void ShowSelectionOnScreen();

// Draws and erases frames until the screen agrees with the element's state and rectangle.
void UpdateSelectionMarks(HDC dc, GE* ge);
void EraseSelectionMarks(HDC dc, GE* ge);
// After a repaint has wiped the frames: draws them afresh, in the active document only.
void ResetSelectionMarks(HDC dc, GE* ge);

void DrawAllSelectionMarks(HDC dc);
void EraseAllSelectionMarks(HDC dc);

// Whether the element's highlight frame is on the screen.
bool IsHighlightShown(HDC dc, const GE* ge);

// Before the window goes: what was drawn on it no longer needs taking off.
void ForgetSelectionMarks(HDC dc);

enum class FrameColor : COLORREF { Selection = 0xAAAAAA, Highlight = 0xAAAA00 };

void DrawXorFrame(HDC dc, const RECT& frame, int penStyle, FrameColor color);
