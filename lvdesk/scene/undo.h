// Undo and redo. An operation opens a step and records each element before it changes it:
//
//     BeginUndoStep(dc);
//     if (!RecordUndo(dc, ge, UNDO_MOVE))
//         return;
//     MoveGE(ge, offset);
//
// A step stays open until the next one begins or the user undoes; only then does it push the oldest step out.
// Only the step undone last can be redone, and the first change recorded after it ends that for good: a step
// that is then discarded or rolled back does not bring the redo back.
#pragma once

#include "lvdesk/scene/element.h"

#include <optional>

// Every code that saves values saves the whole placement with the flips and the fill angle, and on top of
// that what its comment names.
enum UndoOp : uint8_t {
    UNDO_POLYGON_EDIT = 1, // the geometry
    UNDO_BEZIER_EDIT,      // the geometry
    UNDO_TEXT_EDIT,        // the geometry
    UNDO_CHANGE_PROPS,     // the style and the geometry, of the element itself and not of its members
    UNDO_TRANSFORM_CENTER,
    UNDO_MOVE,
    UNDO_STRETCH,
    UNDO_SHEAR,
    UNDO_ROTATE, // the fill angles of its members at every depth
    UNDO_COPY,   // like UNDO_CREATE
    UNDO_FLIP,
    UNDO_GROUP,        // like UNDO_CREATE
    UNDO_UNGROUP,      // like UNDO_DELETE
    UNDO_MEMBERSHIP,   // the parent
    UNDO_CREATE,       // no values: the element is new; CommitGE records it
    UNDO_DELETE,       // no values: the element was live; DeleteGE records it
    UNDO_REORDER,      // no values: its place in the drawing order
    UNDO_SPACE,        // the style, and as UNDO_ROTATE
    UNDO_MORPH,        // only a name for a step
    UNDO_CONVERT,      // only a name
    UNDO_COMBINE,      // only a name
    UNDO_JUSTIFY,      // as UNDO_ROTATE
    UNDO_JOIN,         // only a name
    UNDO_DUPLICATE,    // only a name
    UNDO_LAYER_CHANGE, // the layer, also of its members at every depth
    UNDO_NAME_CHANGE,  // the name
    UNDO_SPLIT_TEXT,   // only a name
    UNDO_PASTE_TEXT,   // only a name
    UNDO_CLEAR,        // only a name
};

// Empty for an unknown code.
const char* GetUndoOpName(UndoOp op);

// How many steps each scene keeps, 1 to 99. A longer history is cut when its next step closes.
void SetUndoLevels(int levels);

// May free elements that are deleted.
void BeginUndoStep(HDC dc);

// The element must be in the list. The first instruction names the step.
//
// False when memory runs out: the step has then been rolled back, and the operation must stop; it has nothing
// to clean up. The layer that talks to the user may then offer to go on without undo (SuspendUndo).
[[nodiscard]] bool RecordUndo(HDC dc, GE* ge, UndoOp op);

// True once after the open step was rolled back because memory for its records ran out.
bool TakeUndoShortage(HDC dc);

// Forgets the whole history and records nothing, so that the operation that ran short can run again and
// finish. Recording starts again with the first step that begins after a change has gone unrecorded.
void SuspendUndo(HDC dc);

// Renames the open step; false when nothing has been recorded in it.
bool SetUndoOp(HDC dc, UndoOp op);

// Takes back what the open step has recorded, repaints, and forgets the step: for an operation that fails
// midway. Elements that it created stay allocated, as deleted ones, until the next step begins.
void RollBackUndoStep(HDC dc);

// Forgets the open step without applying it: for a tool that has itself put back what it changed.
void DiscardUndoStep(HDC dc);

// Both update and repaint the elements concerned and mark the scene modified.
void UndoStep(HDC dc);
void RedoStep(HDC dc);

bool IsUndoEmpty(HDC dc);
bool IsRedoEmpty(HDC dc);
std::optional<UndoOp> GetUndoOp(HDC dc);
std::optional<UndoOp> GetRedoOp(HDC dc);
// Null when there is nothing to undo or redo.
const char* GetUndoName(HDC dc);
const char* GetRedoName(HDC dc);

// Forgets the whole history and frees the deleted elements that it kept.
void FreeUndoStack(HDC dc);

// ---- For the rest of this folder ----

struct UndoArea;

// Null when memory runs out. Call FreeUndoStack before freeing the block.
ZelPtr<UndoArea> CreateUndoArea();

// Takes a live element out of the scene but not out of the list: it loses its group links and its texture,
// and only remembers whether it was selected.
void MarkGEDeleted(HDC dc, GE* ge);

// ScaleGE for the values that the history has saved.
void ScaleUndoHistory(HDC dc, int numerator, int denominator);
