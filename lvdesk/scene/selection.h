// Which elements are selected, and the marks that show it.
//
// Marks are XOR frames around `markRect`, and an element's flags record which of them are on the screen:
// erase them before that rectangle changes, or have both the old and the new one repainted.
#pragma once

#include "common/guards.h"
#include "lvdesk/scene/list.h"

#include <array>

// Put one around a loop that selects or deselects: it hides the cursor and refreshes the menus once, at its
// end, where otherwise every change of the selection refreshes them.
class [[nodiscard]] SelectionBatch : Pinned {
public:
    SelectionBatch();
    ~SelectionBatch();
};

// False when the element already was, or was not, selected.
bool SelectGE(HDC dc, GE* ge);
bool DeselectGE(HDC dc, GE* ge);

using TypeChoice = std::array<bool, kGETypeCount>;

// These select top-level elements that can be picked, from the top down, and answer how many are selected.
int SelectAllGE(HDC dc);
int SelectGEByType(HDC dc, const TypeChoice& types);

void DeselectAllGE(HDC dc);
void DeselectGEByType(HDC dc, const TypeChoice& types);

// The first element of the selection whose `markRect` contains the point, or null.
GE* FindSelectedGEAt(HDC dc, POINT point);

// ---- Marks ----

// `fullBounds` with a margin, grown to a size that the mouse can work in, and cut to the view.
void SetGEMarkRect(HDC dc, GE* ge);
void UpdateAllMarkRects(HDC dc);

void HighlightGE(HDC dc, GE* ge);
void UnhighlightGE(HDC dc, GE* ge);

// Draws and erases frames until the screen agrees with the element's state.
void UpdateSelectionMarks(HDC dc, GE* ge);
void EraseSelectionMarks(HDC dc, GE* ge);
// After a repaint has wiped the frames: draws them afresh, in the active document only.
void ResetSelectionMarks(HDC dc, GE* ge);

void DrawAllSelectionMarks(HDC dc);
void EraseAllSelectionMarks(HDC dc);

enum class FrameColor : COLORREF { Selection = 0xAAAAAA, Highlight = 0xAAAA00 };

void DrawXorFrame(HDC dc, const RECT& frame, int penStyle, FrameColor color);
