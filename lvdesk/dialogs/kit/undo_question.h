// What the user is asked when an operation cannot be recorded for undo.
#pragma once

#include "common/win32.h"

// For an operation that has just failed. When it failed because its undo history ran out of memory, and so
// has rolled itself back, asks whether to go on without undo; Yes forgets the history and records nothing
// until the operation has run again. True when it should now run again.
bool AskToGoOnWithoutUndo(HDC dc);

// Runs an operation that answers something false on failure, and once more if the user will go on without
// undo.
template <class Operation>
auto RunWithUndoQuestion(HDC dc, const Operation& operation)
{
    auto result = operation();
    if (!result && AskToGoOnWithoutUndo(dc))
        result = operation();
    return result;
}
