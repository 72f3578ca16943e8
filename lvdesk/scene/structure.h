// Adding, copying, deleting, grouping and reordering elements.
//
// All of these keep a group above its members and the member chains right, and mark the scene modified.
// Unless it says otherwise a function records into the open undo step and leaves repainting to its caller. A
// failure (false or null) has rolled that step back: the caller just stops.
#pragma once

#include "lvdesk/scene/element.h"
#include "lvdesk/scene/undo.h"

#include <span>

// Makes a new element part of the scene: links it directly above `below` (null: at the bottom), records it,
// sets GEF_LIVE and the flags of its layer, and updates it. A null `ge` counts as a failure, so the result of
// CreateGE can be passed as it is. When it cannot be recorded, `ge` still owns the element.
GE* CommitGE(HDC dc, OwnedGE&& ge, GE* below, UndoOp op = UNDO_CREATE);

// An unlinked copy with the placement, style and geometry of the element (a group's copy has no members) and
// the name of its type. Records nothing and rolls nothing back; null when memory runs out.
OwnedGE CopyGE(const GE* source);

// Commits a copy of the element, with copies of all its members, at the top of the list. It is not selected.
GE* CloneGE(HDC dc, GE* source);

// Deletes the element with its members; a group that loses its last member goes too. The records stay in the
// list, flagged, for as long as the history refers to them.
bool DeleteGE(HDC dc, GE* ge);

// Makes a group of top-level elements, given top-most first, directly above the first and on the active
// layer. The members are deselected; the group is not selected.
GE* GroupGE(HDC dc, std::span<GE* const> members);

// Groups the selection in a step of its own. Null also when fewer than two elements are selected.
GE* GroupSelectedGE(HDC dc);

// Dissolves a top-level group in a step of its own. The members stay where they are drawn, and inherit its
// selection. False also for any other element.
bool UngroupGE(HDC dc, GE* group);
// Dissolves the selected groups from the top down, each in a step of its own, and stops at the first that
// fails.
bool UngroupSelectedGE(HDC dc);

// Puts the element and its members at every depth on the layer, with that layer's flags; deselects it when
// the layer is hidden or locked. Record UNDO_LAYER_CHANGE first.
void SetGroupLayer(HDC dc, GE* ge, int layer);

// For top-level elements. A group moves with its members, which keep their order.
bool PullToFrontGE(HDC dc, GE* ge);
bool PushToBackGE(HDC dc, GE* ge);
// Past the nearest visible element that it overlaps, unless that one is selected or in the same group.
bool PullGE(HDC dc, GE* ge);
bool PushGE(HDC dc, GE* ge);
