// The instructions that undo steps are made of; only the undo history uses them.
//
// An instruction holds the other state of one element. Applying it exchanges the two states, so the same
// instruction serves Undo and then Redo.
#pragma once

#include "lvdesk/scene/undo.h"

struct UndoInstr {
    GE* ge;
    UndoOp op;
    // The other state, as far as the operation changes it.
    bool deleted;
    GEPlacement placement;
    GEFlags flips;
    float fillAngle;
    GE* link;  // the parent, or for UNDO_REORDER the element below
    GE* saved; // style, geometry, layer and name, in a record that is in no list
    UndoInstr* next;
};

// Saves the element's state; `ge` and `link` stay allocated while the instruction lives. Null when memory
// runs out.
UndoInstr* AllocUndoInstr(GE* ge, UndoOp op);

// Frees the instructions, and the deleted elements that nothing else refers to.
void FreeUndoList(HDC dc, UndoInstr* list);

// Applies the instructions in order, then updates and repaints what they touched. Answers the list reversed,
// which is the order that takes it all back.
UndoInstr* ApplyUndoList(HDC dc, UndoInstr* list);

// Whether the operation changes a group's members along with the group.
bool UndoOpReachesMembers(UndoOp op);
