// The program-wide interaction state, which decides the tool that receives a scene window's events.
#pragma once

#include "common/guards.h"
#include "common/win32.h"

enum ToolMode : int {
    TOOL_IDLE = 0,
    TOOL_EDITING = 1,
    TOOL_BUILDING = 2,
    TOOL_MARQUEE = 7,
    TOOL_ZOOM_BOX = 8,
    TOOL_RENDER_AREA = 11,
    TOOL_PUSH = 12,
    TOOL_PULL = 13,
    TOOL_SELECT_NEXT = 14,
    TOOL_PASTE_TEXT = 15,
    TOOL_SPACE_PATH = 16,
    TOOL_MORPH_PATH = 17,
    TOOL_ALIGN_PATH = 18,
    TOOL_PICK_PATH = 19,
};

// One record says which tool runs and how far it has come. A tool numbers its phases from TOOL_STARTING;
// setting any mode, TOOL_IDLE included, starts the phase over. What a tool gathers on its way it keeps in a
// record of its own file, which it empties when it ends or takes the cancel that CancelToolMode hands it.
constexpr int TOOL_STARTING = 0;

ToolMode GetToolMode();
void SetToolMode(ToolMode mode);
int GetToolPhase();
void SetToolPhase(int phase);

// Kept by a tool while a dialog of its own is open in the middle of one of its events. Meanwhile the tool
// lets its events pass, and CancelToolMode leaves it running: the cancel comes once the event is over.
class [[nodiscard]] ToolHold : Pinned {
public:
    ToolHold();
    ~ToolHold();
};

bool IsToolHeld();

// No window message: a command starts the tool.
constexpr UINT TOOL_EVENT_START = WM_NULL;

// What a tool is fed. `message` is WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
// WM_RBUTTONDOWN, WM_CANCELMODE, WM_TIMER, WM_CHAR or TOOL_EVENT_START.
struct ToolEvent {
    UINT message;
    POINT at{}; // The cursor in logical units; (0, 0) unless the mouse caused the event.
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    ToolEvent As(UINT other) const { return {other, at, wParam, lParam}; }
};
