// The texts of the status bar's three panes.
#pragma once

#include "common/win32.h"

#include <string>
#include <string_view>

enum StatusPane : int { PANE_POSITION = 0, PANE_MESSAGE = 1, PANE_ZOOM = 2, PANE_COUNT };

// Shows the first 99 characters at once, even in the middle of a long operation.
void SetStatusText(StatusPane pane, std::string_view text);
void ClearStatusText(StatusPane pane);
const std::string& GetStatusText(StatusPane pane);

// Paces the progress texts and stop polls of a loop. Either costs more than a step of most loops, so
// they go by the clock and not by the step.
class Pacer {
public:
    // True on the first call, and then about twenty times a second.
    bool Due();

private:
    ULONGLONG next_ = 0;
};
