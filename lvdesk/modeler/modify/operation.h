// The frame around an operation that changes or adds many elements.
#pragma once

#include "common/guards.h"
#include "lvdesk/base/status.h"
#include "lvdesk/scene/undo.h"

#include <span>
#include <vector>

using Elements = std::span<GE* const>;

// Opens an undo step and takes the selection away, so that the elements can move without their marks. When
// the scope ends the view is repainted and the elements are selected again, or those given to Finish.
class Operation : Pinned {
public:
    Operation(HDC dc, Elements elements);
    ~Operation();

    // Shows "<verb> #<number> - <percent>% Done" now and then, and answers whether it did.
    bool Report(const char* verb, int number, int percent);

    // Names the step and marks the scene modified.
    void Finish(UndoOp name, Elements selection);
    // For a refusal that counts as done: the selection stays taken away.
    void LeaveDeselected() { selection_.clear(); }

private:
    HDC dc_;
    std::vector<GE*> selection_;
    Pacer pacer_;
};

// RecordUndo for each.
[[nodiscard]] bool RecordAll(HDC dc, Elements elements, UndoOp op);
