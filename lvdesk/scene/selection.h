// Which elements are selected and highlighted, and the rectangle in which their marks are shown.
//
// The marks themselves belong to the layer that owns the screen (render/selection_marks.h). It listens: each
// change of an element's selection, highlight or mark rectangle that this folder makes is told to it at once
// (screen_listener.h).
#pragma once

#include "common/guards.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/screen_listener.h"

#include <array>

// Put one around a loop that selects or deselects, so that the listener can treat its changes as one.
class [[nodiscard]] SelectionBatch : Pinned {
public:
    SelectionBatch();
    ~SelectionBatch();
};

bool IsSelectionBatchOpen();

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
