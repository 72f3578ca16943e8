/*
 * Runs two selection tools that are fed one event per call. The tool mode tells a starting call
 * from a later one, so each start sets the mode before anything else. The marquee keeps its band
 * in a shared rubber rectangle between calls and applies it on release; the stepping tool keeps
 * nothing of its own and reads the tail of the selection list at each step.
 */
#include "lvdesk/modeler/edit/select_tools.h"

#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/input.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

RubberRectangle gMarquee;

// A level or upright line without a pen has no area, but must still be found.
RECT AreaOf(const GE* ge)
{
    // A level line with top and bottom both at 40 gets a bottom of 41, so its intersection with a
    // band can be non-empty.
    const RECT& r = ge->fullBounds;
    return {r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
}

void ApplyMarquee(HDC dc, const RECT& band, bool touchIsEnough, bool deselect)
{
    const SelectionBatch batch;
    for (GE* ge : TopDown(dc, kPickableGE.TopLevel())) {
        const RECT inside = Intersection(AreaOf(ge), band);
        // An element at 10..30 under a band at 0..20 intersects at 10..20: that is not empty, so
        // touching takes it, but it differs from the element's area, so enclosing does not.
        if (touchIsEnough ? IsEmpty(inside) : inside != AreaOf(ge))
            continue;
        if (deselect)
            DeselectGE(dc, ge);
        else
            SelectGE(dc, ge);
    }
}

// The next one below `from`, and from the top again after the bottom; `from` itself when there is no other.
GE* NextInView(HDC dc, GE* from)
{
    constexpr GEFilter kCandidates = kSelectableGE.TopLevel();
    const RECT view = GetVisibleRect(dc);
    for (const GEWalk& walk : {Below(from, kCandidates), TopDown(dc, kCandidates)}) {
        for (GE* ge : walk) {
            if (Overlaps(AreaOf(ge), view))
                return ge;
        }
    }
    return from;
}

void StepSelection(HDC dc)
{
    GE* const last = GetGEList(dc).selectedTail;
    // With nothing selected there is no place to step from, so the tool ends, even on its starting
    // call.
    if (!last)
        return EndTool(dc);
    const SelectionBatch batch;
    DeselectGE(dc, last);
    SelectGE(dc, NextInView(dc, last));
}

} // namespace

void MarqueeSelectGE(HDC dc, const ToolEvent& event)
{
    if (GetToolMode() != TOOL_MARQUEE && event.message != WM_CANCELMODE) {
        SetToolMode(TOOL_MARQUEE);
        SetToolCursor(dc, "CrossCursor");
        ConfineCursorToView(dc);
        return gMarquee.Start(dc, event.at);
    }
    if (event.message == WM_MOUSEMOVE)
        return gMarquee.DragTo(dc, event.at);

    // Every message but a move takes the band down and ends the tool, but only the release of the
    // button applies it.
    const RECT band = gMarquee.Finish(event.at);
    if (event.message == WM_LBUTTONUP)
        ApplyMarquee(dc, band, event.wParam & MK_SHIFT, IsAltDown());
    EndTool(dc);
}

void SelectNextGE(HDC dc, const ToolEvent& event)
{
    if (GetToolMode() != TOOL_SELECT_NEXT && event.message != WM_CANCELMODE) {
        SetToolMode(TOOL_SELECT_NEXT);
        SetToolCursor(dc, "SelNextCursor");
        return StepSelection(dc);
    }
    if (event.message == WM_LBUTTONDOWN)
        StepSelection(dc);
    else if (event.message != WM_MOUSEMOVE && event.message != WM_LBUTTONUP)
        EndTool(dc);
}
