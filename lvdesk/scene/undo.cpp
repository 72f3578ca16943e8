#include "lvdesk/scene/undo.h"

#include "gdx32/gdx32.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/undo_instruction.h"
#include "lvdesk/scene/view.h"

#include <algorithm>

namespace {

int gUndoLevels = UserDefaults{}.undoLevels;

} // namespace

struct UndoArea {
    struct Step {
        UndoOp op;
        UndoInstr* instructions; // in the order in which they are applied

        explicit operator bool() const { return instructions != nullptr; }
    };

    Step closed[kMaxUndoLevels]; // oldest first
    int closedCount;
    Step open;
    Step redo;
    Step endedRedo;     // no longer offered; freed only when the step closes, since the operation that ended
                        // it may still hold one of its elements, as the place to insert above
    Step rolledBack;    // kept because the failed operation may still look at its elements
    bool shortOfMemory; // the open step was rolled back for it
    bool suspended;     // changes go unrecorded, so none of the steps fits the scene any more
    bool unrecorded;    // a change has gone unrecorded since

    std::span<Step> Closed() { return {closed, static_cast<size_t>(closedCount)}; }
};

namespace {

using Step = UndoArea::Step;

UndoArea& UndoOf(HDC dc)
{
    return *ViewOf(dc).undo;
}

void FreeStep(HDC dc, Step& step)
{
    FreeUndoList(dc, std::exchange(step, {}).instructions);
}

void KeepNewestSteps(HDC dc, int count)
{
    UndoArea& undo = UndoOf(dc);
    while (undo.closedCount > count) {
        FreeStep(dc, undo.closed[0]);
        std::ranges::rotate(undo.Closed(), undo.Closed().begin() + 1);
        --undo.closedCount;
    }
}

void PushStep(HDC dc, Step& step)
{
    KeepNewestSteps(dc, gUndoLevels - 1);
    UndoArea& undo = UndoOf(dc);
    undo.closed[undo.closedCount++] = std::exchange(step, {});
}

void CloseOpenStep(HDC dc)
{
    UndoArea& undo = UndoOf(dc);
    // The operation that runs without undo begins its own step.
    if (undo.suspended && !undo.unrecorded)
        return;
    if (undo.suspended)
        return FreeUndoStack(dc);
    undo.shortOfMemory = false;
    FreeStep(dc, undo.rolledBack);
    FreeStep(dc, undo.endedRedo);
    if (undo.open) {
        FreeStep(dc, undo.redo);
        PushStep(dc, undo.open);
    }
}

// A recorded change ends the redo, even if its step is then discarded or rolled back.
void EndRedo(HDC dc, UndoArea& undo)
{
    if (!undo.redo)
        return;
    FreeStep(dc, undo.endedRedo);
    undo.endedRedo = std::exchange(undo.redo, {});
}

const char* NameOf(std::optional<UndoOp> op)
{
    return op ? GetUndoOpName(*op) : nullptr;
}

} // namespace

void SetUndoLevels(int levels)
{
    gUndoLevels = std::clamp(levels, 1, kMaxUndoLevels);
}

void BeginUndoStep(HDC dc)
{
    CloseOpenStep(dc);
}

bool RecordUndo(HDC dc, GE* ge, UndoOp op)
{
    UndoArea& undo = UndoOf(dc);
    if (undo.suspended) {
        undo.unrecorded = true;
        return true;
    }
    UndoInstr* const instr = AllocUndoInstr(ge, op);
    if (!instr) {
        RollBackUndoStep(dc);
        undo.shortOfMemory = true;
        return false;
    }
    if (!undo.open)
        undo.open.op = op;
    instr->next = std::exchange(undo.open.instructions, instr);
    EndRedo(dc, undo);

    if (UndoOpReachesMembers(op)) {
        for (GE* member : Members(ge)) {
            if (!RecordUndo(dc, member, op))
                return false;
        }
    }
    return true;
}

bool TakeUndoShortage(HDC dc)
{
    return std::exchange(UndoOf(dc).shortOfMemory, false);
}

void SuspendUndo(HDC dc)
{
    FreeUndoStack(dc);
    UndoOf(dc).suspended = true;
}

bool SetUndoOp(HDC dc, UndoOp op)
{
    Step& open = UndoOf(dc).open;
    open.op = op;
    return static_cast<bool>(open);
}

void RollBackUndoStep(HDC dc)
{
    UndoArea& undo = UndoOf(dc);
    if (undo.suspended || !undo.open)
        return;
    FreeStep(dc, undo.rolledBack);
    undo.rolledBack.instructions = ApplyUndoList(dc, std::exchange(undo.open, {}).instructions);
}

void DiscardUndoStep(HDC dc)
{
    FreeStep(dc, UndoOf(dc).open);
}

void UndoStep(HDC dc)
{
    CloseOpenStep(dc);
    UndoArea& undo = UndoOf(dc);
    if (undo.closedCount == 0)
        return;
    FreeStep(dc, undo.redo);
    const Step step = std::exchange(undo.closed[--undo.closedCount], {});
    undo.redo = {step.op, ApplyUndoList(dc, step.instructions)};
    SetSceneModified(dc);
}

void RedoStep(HDC dc)
{
    CloseOpenStep(dc);
    Step step = std::exchange(UndoOf(dc).redo, {});
    if (!step)
        return;
    step.instructions = ApplyUndoList(dc, step.instructions);
    PushStep(dc, step);
    SetSceneModified(dc);
}

bool IsUndoEmpty(HDC dc)
{
    return !GetUndoOp(dc);
}

bool IsRedoEmpty(HDC dc)
{
    return !GetRedoOp(dc);
}

std::optional<UndoOp> GetUndoOp(HDC dc)
{
    UndoArea& undo = UndoOf(dc);
    if (undo.open && !undo.suspended)
        return undo.open.op;
    if (undo.closedCount > 0)
        return undo.Closed().back().op;
    return {};
}

std::optional<UndoOp> GetRedoOp(HDC dc)
{
    const UndoArea& undo = UndoOf(dc);
    if (undo.redo && !undo.open)
        return undo.redo.op;
    return {};
}

const char* GetUndoName(HDC dc)
{
    return NameOf(GetUndoOp(dc));
}

const char* GetRedoName(HDC dc)
{
    return NameOf(GetRedoOp(dc));
}

void FreeUndoStack(HDC dc)
{
    UndoArea& undo = UndoOf(dc);
    KeepNewestSteps(dc, 0);
    for (Step* step : {&undo.open, &undo.redo, &undo.endedRedo, &undo.rolledBack})
        FreeStep(dc, *step);
    undo.shortOfMemory = undo.unrecorded = false;
    // What was deleted without a record has no instruction to free it.
    if (std::exchange(undo.suspended, false)) {
        for (GE* ge : BottomUp(dc, {GEF_DELETED}).ToVector())
            UnlinkGE(dc, ge).reset();
    }
}

ZelPtr<UndoArea> CreateUndoArea()
{
    return ZelAlloc<UndoArea>();
}

void ScaleUndoHistory(HDC dc, int numerator, int denominator)
{
    const auto scale = [=](const Step& step) {
        for (UndoInstr* instr = step.instructions; instr; instr = instr->next) {
            ScalePlacement(instr->placement, numerator, denominator);
            if (instr->saved)
                ScaleGE(instr->saved, numerator, denominator);
        }
    };
    UndoArea& undo = UndoOf(dc);
    std::ranges::for_each(undo.Closed(), scale);
    scale(undo.open);
    scale(undo.redo);
}
