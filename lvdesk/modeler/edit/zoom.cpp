/*
 * Changes which part of the page a window shows, by a zoom box, by stepping out or back, and by
 * scrolling. Zoom changes go through ChangeView, which keeps the old view for PreviousZoom and
 * then refreshes what depends on the view. ScrollView sets the visible rectangle directly and so
 * leaves that kept view alone. The zoom box lives in shared state between events, and whether it
 * is shown tells ZoomInMachine whether to start a box or to act on the present one.
 */
#include "lvdesk/modeler/edit/zoom.h"

#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

constexpr int kLinesPerScrollPage = 10;

struct {
    RECT rect;
    XorDrawing drawing;
} gZoomBox;

POINT InclusiveCenter(const RECT& r)
{
    return {r.left + InclusiveWidth(r) / 2, r.top + InclusiveHeight(r) / 2};
}

RECT ShiftedInside(RECT r, const RECT& limits)
{
    // The first shift goes left and up, the second right and down: 90..120 within 0..100 moves by
    // -20 to 70..100. For a rectangle larger than its limits the second shift has the last word,
    // so the left and top edges line up.
    r = Offset(r, {std::min(limits.right - r.right, LONG{0}), std::min(limits.bottom - r.bottom, LONG{0})});
    return Offset(r, {std::max(limits.left - r.left, LONG{0}), std::max(limits.top - r.top, LONG{0})});
}

// What a factor shows about the centre of the present view.
RECT RectAtFactor(const ViewRecord& view, int factor)
{
    const POINT center = InclusiveCenter(view.visibleRect);
    // These are half extents: a page 1200 wide at factor 3 reaches 200 to each side of the centre,
    // a third of the page in all. The result may extend past the page.
    return Inflated(RectBetween(center, center), InclusiveWidth(view.pageRect) / (2 * factor),
                    InclusiveHeight(view.pageRect) / (2 * factor));
}

// A range of nothing removes the bar.
void SetScrollBar(HWND window, int bar, int pageLength, int visibleLength, int position)
{
    // A page of 1000 with 250 visible gives positions 0 to 750, the last of which shows the far
    // end of the page.
    SetScrollRange(window, bar, 0, std::max(pageLength - visibleLength, 0), FALSE);
    SetScrollPos(window, bar, position, TRUE);
}

void UpdateScrollBars(HDC dc)
{
    const HWND window = ZelWindowFromDC(dc);
    const RECT page = GetPageRect(dc);
    const RECT visible = GetVisibleRect(dc);
    SetScrollBar(window, SB_HORZ, InclusiveWidth(page), InclusiveWidth(visible), visible.left);
    SetScrollBar(window, SB_VERT, InclusiveHeight(page), InclusiveHeight(visible), visible.top);
}

void ChangeView(HDC dc, RECT visible, int factor)
{
    ViewRecord& view = ViewOf(dc);
    // Both parameters are copies, which matters because PreviousZoom passes the very fields that
    // are overwritten here. Calling it twice therefore swaps back to the view it started from.
    view.prevVisibleRect = std::exchange(view.visibleRect, visible);
    view.prevZoom = std::exchange(view.zoom, factor);
    ShowChangedView(dc);
}

void ShowBox(HDC dc, const RECT& box)
{
    gZoomBox.rect = box;
    gZoomBox.drawing.Show(dc, [box](HDC target) { XorRectangle(target, box); });
}

// The box stands in for the cursor, which is blank over the scene and stays visible everywhere else.
void StartBox(HDC dc)
{
    const ViewRecord& view = ViewOf(dc);
    SetToolMode(TOOL_ZOOM_BOX);
    SetWindowCursor(dc, nullptr);
    ShowBox(dc, RectAtFactor(view, view.zoom + 1));

    // The cursor is moved to the centre of the box, so that the first mouse move does not make the
    // box jump.
    POINT center = ToDevice(dc, InclusiveCenter(gZoomBox.rect));
    ClientToScreen(ZelWindowFromDC(dc), &center);
    SetCursorPos(center.x, center.y);
}

void MoveBox(HDC dc, POINT center)
{
    const RECT moved = Offset(gZoomBox.rect, center - InclusiveCenter(gZoomBox.rect));
    const RECT box = ShiftedInside(moved, GetVisibleRect(dc));
    // A box held against the edge of the view often stays where it is, and then needs no redraw.
    if (box != gZoomBox.rect)
        ShowBox(dc, box);
}

// The step is taken back when the view has no room beside its scroll bars, or a picture no memory to grow in.
void ZoomToBox(HDC dc)
{
    gZoomBox.drawing.Hide();
    ViewRecord& view = ViewOf(dc);
    // The whole record is kept because ChangeView also overwrites the previous view, which a
    // failed zoom must leave as it was.
    const ViewRecord before = view;
    ZelStretchFailed();
    ChangeView(dc, gZoomBox.rect, view.zoom + 1);
    // Paints at once, so that the check below can tell whether the pictures were stretched at the
    // new factor.
    UpdateWindow(ZelWindowFromDC(dc));
    if (ComputeViewportRect(dc) && !ZelStretchFailed())
        return;

    ChangeView(dc, before.visibleRect, before.zoom);
    // Going back through ChangeView has just recorded the failed zoom as the previous view, so the
    // earlier one is put back.
    view.prevVisibleRect = before.prevVisibleRect;
    view.prevZoom = before.prevZoom;
}

int ScrollDistance(int request, int visibleLength, int toThumb)
{
    // With 500 units visible a line step is 50 and a page step 500. Requests not listed, such as
    // tracking the thumb, move nothing, so the view follows the thumb only when it is released.
    switch (request) {
    case SB_LINEUP: return -visibleLength / kLinesPerScrollPage;
    case SB_LINEDOWN: return visibleLength / kLinesPerScrollPage;
    case SB_PAGEUP: return -visibleLength;
    case SB_PAGEDOWN: return visibleLength;
    case SB_THUMBPOSITION: return toThumb;
    default: return 0;
    }
}

} // namespace

int GetZoomFactor(HDC dc)
{
    return GetWindowKind(dc) == WINDOW_SCENE ? ViewOf(dc).zoom : 1;
}

void ZoomOut(HDC dc)
{
    const ViewRecord& view = ViewOf(dc);
    // From factor 2 this shows the page's own rectangle instead of one rebuilt by division. At
    // factor 1 the result is 0 and nothing happens.
    const int factor = view.zoom - 1;
    if (factor == 1)
        ZoomPage(dc);
    else if (factor > 1 && view.zoomEnabled)
        ChangeView(dc, ShiftedInside(RectAtFactor(view, factor), view.pageRect), factor);
}

void ZoomPage(HDC dc)
{
    const ViewRecord& view = ViewOf(dc);
    if (view.zoomEnabled)
        ChangeView(dc, view.pageRect, 1);
}

void PreviousZoom(HDC dc)
{
    const ViewRecord& view = ViewOf(dc);
    if (view.zoomEnabled)
        ChangeView(dc, view.prevVisibleRect, view.prevZoom);
}

void ZoomInMachine(HDC dc, const ToolEvent& event)
{
    if (event.message == WM_CANCELMODE || event.message == WM_RBUTTONDOWN || GetZoomFactor(dc) >= kMaxZoom) {
        gZoomBox.drawing.Hide();
        EndTool(dc);
    } else if (!gZoomBox.drawing.IsShown()) {
        // Also reached by the event after a zoom, because ZoomToBox hides the box. The tool thus
        // goes on with a box for the next factor until the limit ends it.
        StartBox(dc);
    } else if (event.message == WM_MOUSEMOVE) {
        MoveBox(dc, event.at);
    } else if (event.message == WM_LBUTTONDOWN) {
        ZoomToBox(dc);
    }
}

void ScrollView(HDC dc, int bar, int request, int thumbPosition)
{
    ViewRecord& view = ViewOf(dc);
    const RECT from = view.visibleRect;
    const POINT distance =
        bar == SB_HORZ ? POINT{ScrollDistance(request, InclusiveWidth(from), thumbPosition - from.left), 0}
                       : POINT{0, ScrollDistance(request, InclusiveHeight(from), thumbPosition - from.top)};
    view.visibleRect = ShiftedInside(Offset(from, distance), view.pageRect);
    // At the edge of the page the shift is cut to nothing, and the full redraw below is spared.
    if (view.visibleRect == from)
        return;

    UpdateScrollBars(dc);
    SetViewMapping(dc);
    UpdateAllMarkRects(dc);
    // A step is no whole number of pixels, so moving the old ones would leave seams and broken XOR marks.
    RedrawWindow(ZelWindowFromDC(dc), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ShowZoomFactor(HDC dc)
{
    SetStatusText(PANE_ZOOM, Format("View: %d%%", GetZoomFactor(dc) * 100));
}

void ShowChangedView(HDC dc)
{
    // First, because the bars take their room from the viewport.
    UpdateScrollBars(dc);
    SetViewMapping(dc);
    UpdateAllGE(dc);
    InvalidateRect(ZelWindowFromDC(dc), nullptr, FALSE);
    ShowZoomFactor(dc);
    NoteCommandsChanged();
}
