// What BuildGE asks of the builders. It waits for the press that starts an element, and deals with grid
// snapping, cancelling and committing; a builder has the element from that press until it is finished.
#pragma once

#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/element.h"

enum class BuildOutcome {
    Building,
    Finished,
    StartOver, // wait for a new press
    Cancelled, // stop building altogether
};

struct Builder {
    // The element has its default style, and whatever geometry an abandoned attempt has left.
    BuildOutcome (*begin)(HDC dc, GE* ge, POINT press);
    BuildOutcome (*feed)(HDC dc, GE* ge, const ToolEvent& event);
    // Follows every `begin`, however it ends: puts the screen back and releases the builder's state.
    void (*end)(HDC dc);
};

extern const Builder kDragBuilder; // circles, ellipses, lines, rectangles, regular polygons, arcs and images
extern const Builder kPathBuilder; // beziers and polygons
extern const Builder kTextBuilder;

inline bool IsLeftButtonDown(const ToolEvent& event)
{
    return (event.wParam & MK_LBUTTON) != 0;
}

// "Building Circle", and the same with a size.
void ShowBuildStatus(const GE* ge);
void ShowBuildStatus(HDC dc, const GE* ge, SIZE size);

// Puts the element above the top-most visible one in an undo step of its own, and has it painted. False when
// the user refuses to go on without undo.
bool AddBuiltGE(HDC dc, OwnedGE ge);

// Confines the cursor, gives it a shape and holds the zoom, until LeaveView.
void EnterView(HDC dc, const char* cursor, ToolMode mode);
void LeaveView(HDC dc);
