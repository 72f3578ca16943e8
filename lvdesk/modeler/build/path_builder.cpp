// Beziers and polygons, which are clicked together vertex by vertex. Dragging away from a bezier's new vertex
// pulls out its handles.
#include "lvdesk/base/status.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/path_draft.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

// A hand that moves on this soon after a press has clicked, not dragged.
constexpr DWORD kClickMilliseconds = 200;

// How the start point is marked. The ring blinks while a click would close the figure.
enum class StartMark { Dot, Ring, None };

struct Clicks {
    OwnedPath draft;
    // When the last vertex was pressed; Move measures from it whether the hand is dragging.
    DWORD pressTime = 0;
    bool pullingHandle = false;
    StartMark startMark = StartMark::Dot;
    XorDrawing feedback;
};

Clicks gClicks;

void AddSegments(XorFigure& figure, GEType type, const PolyDrawPath& path)
{
    // A polygon is a plain polyline. A bezier whose handle is being pulled is drawn only up to its
    // last vertex, without the band.
    if (type == GE_POLY)
        figure.AddPolyline(path.Points());
    else
        figure.AddPath(gClicks.pullingHandle ? path.Section(0, LastVertex(path)) : path);
}

void AddMarkers(XorFigure& figure, const PolyDrawPath& path)
{
    // None is the off phase of the blink, in which the start has no marker at all.
    if (gClicks.startMark != StartMark::None)
        figure.AddMarker(path.points[0],
                         gClicks.startMark == StartMark::Dot ? kXorVertexColor : kXorPathColor);
    const int vertex = LastVertex(path);
    // Begins at the end of the first segment, as the start has its own mark, and steps from anchor
    // to anchor past the control points.
    for (int anchor = path.SegmentEnd(0); anchor <= vertex; anchor = path.SegmentEnd(anchor))
        figure.AddMarker(path.points[anchor]);

    // In a curved band the point after the vertex is its outgoing handle. The point before the
    // vertex is the incoming one, but only if a cubic arrives there.
    if (IsBandCurved(path)) {
        figure.AddTangent(path.points[vertex], path.points[vertex + 1]);
        if (path.IsBezier(vertex))
            figure.AddTangent(path.points[vertex], path.points[vertex - 1]);
    }
}

void ShowDraft(HDC dc, GEType type)
{
    XorFigure figure;
    AddSegments(figure, type, *gClicks.draft);
    AddMarkers(figure, *gClicks.draft);
    gClicks.feedback.Show(dc, std::move(figure));
}

bool IsOnStart(HDC dc, POINT cursor)
{
    return Contains(GetHandleRect(dc, gClicks.draft->points[0]), cursor);
}

// The start point and a straight rubber band.
bool IsDraftBare()
{
    return gClicks.draft->count == 2;
}

void WatchStart(HDC dc, POINT cursor)
{
    const bool onStart = IsOnStart(dc, cursor);
    // Dot means that the cursor was off the start, Ring and None that it was on it. Moves that do
    // not cross that border leave the mark and the timer alone, so the blink keeps its rhythm.
    if (onStart == (gClicks.startMark != StartMark::Dot))
        return;
    gClicks.startMark = onStart ? StartMark::Ring : StartMark::Dot;
    onStart ? StartBlinkTimer(dc) : StopBlinkTimer(dc);
}

void Blink()
{
    // A tick that arrives after the cursor has left the start finds Dot and changes nothing.
    if (gClicks.startMark != StartMark::Dot)
        gClicks.startMark = gClicks.startMark == StartMark::Ring ? StartMark::None : StartMark::Ring;
}

BuildOutcome GoOnIf(bool enoughMemory)
{
    return enoughMemory ? BuildOutcome::Building : BuildOutcome::Cancelled;
}

BuildOutcome Finish(HDC dc, GE* ge, bool closed)
{
    // The draft is given away here. Finished keeps Shown from drawing it afterwards.
    StoreDraft(dc, ge, std::move(gClicks.draft), closed);
    return BuildOutcome::Finished;
}

BuildOutcome AddVertex(POINT at)
{
    gClicks.pressTime = GetMessageTime();
    ClearStatusText(PANE_MESSAGE);
    return GoOnIf(PlaceVertex(*gClicks.draft, at));
}

BuildOutcome Press(HDC dc, GE* ge, POINT at)
{
    // A press on the start closes the figure, unless there is no other vertex yet; then the
    // attempt is dropped. The very first press skips this test, since Begin calls AddVertex
    // directly.
    if (!IsOnStart(dc, at))
        return AddVertex(at);
    return IsDraftBare() ? BuildOutcome::StartOver : Finish(dc, ge, true);
}

// Its first click has placed the last vertex already.
BuildOutcome DoubleClick(HDC dc, GE* ge, POINT at)
{
    PolyDrawPath& path = *gClicks.draft;
    const bool bandIsEmpty = !IsBandCurved(path) && path.points[LastVertex(path)] == path.Points().back();
    // A polygon always loses its band. A bezier keeps one that is curved or has length, as its
    // last segment.
    const bool dropBand = bandIsEmpty || ge->type == GE_POLY;
    // A bare draft is worth keeping only as a bezier whose band has length and with the click off
    // the start.
    if (IsDraftBare() && (dropBand || IsOnStart(dc, at)))
        return BuildOutcome::StartOver;
    // Taking off one point is enough, because a band that is dropped here is straight: only
    // beziers have handles pulled, and theirs was tested above.
    if (dropBand)
        ResizePath(path, path.count - 1);
    return Finish(dc, ge, false);
}

BuildOutcome TakeBack(const GE* ge, POINT cursor)
{
    // Right presses take vertices back one by one. With only the start left, the next one drops
    // the draft, and one more after that ends building.
    if (LastVertex(*gClicks.draft) == 0)
        return BuildOutcome::StartOver;
    TakeBackVertex(*gClicks.draft, cursor);
    ShowBuildStatus(ge);
    return BuildOutcome::Building;
}

BuildOutcome Move(HDC dc, const GE* ge, const ToolEvent& event)
{
    if (ge->type == GE_BEZIER) {
        // The subtraction is unsigned, so it stays right when the tick count wraps around. A move
        // 200 ms after the press is still ignored, one at 201 ms counts.
        if (GetMessageTime() - gClicks.pressTime <= kClickMilliseconds)
            return BuildOutcome::Building;
        // Read from each move's own button state, so the flag also clears if no release was seen.
        gClicks.pullingHandle = IsLeftButtonDown(event);
        if (gClicks.pullingHandle)
            return GoOnIf(PullHandle(*gClicks.draft, event.at));
    }
    ShowBuildStatus(ge);
    MoveBand(*gClicks.draft, event.at);
    WatchStart(dc, event.at);
    return BuildOutcome::Building;
}

BuildOutcome Handle(HDC dc, GE* ge, const ToolEvent& event)
{
    switch (event.message) {
    case WM_MOUSEMOVE: return Move(dc, ge, event);
    case WM_LBUTTONUP: gClicks.pullingHandle = false; return BuildOutcome::Building;
    case WM_TIMER: Blink(); return BuildOutcome::Building;
    }
    // Presses during a pull fall through to the rejection below, as characters do at any time.
    if (!gClicks.pullingHandle) {
        switch (event.message) {
        case WM_LBUTTONDOWN: return Press(dc, ge, event.at);
        case WM_LBUTTONDBLCLK: return DoubleClick(dc, ge, event.at);
        case WM_RBUTTONDOWN: return TakeBack(ge, event.at);
        }
    }
    RejectInput();
    return BuildOutcome::Building;
}

BuildOutcome Shown(HDC dc, const GE* ge, BuildOutcome outcome)
{
    // The handlers only change state, and the drawing follows here. After any other outcome the
    // draft may be gone, so it must not be touched.
    if (outcome == BuildOutcome::Building)
        ShowDraft(dc, ge->type);
    return outcome;
}

BuildOutcome Begin(HDC dc, GE* ge, POINT press)
{
    // End leaves these two as they were, so a new attempt has to reset them.
    gClicks.pullingHandle = false;
    gClicks.startMark = StartMark::Dot;
    return Shown(dc, ge, AddVertex(press));
}

BuildOutcome Feed(HDC dc, GE* ge, const ToolEvent& event)
{
    return Shown(dc, ge, Handle(dc, ge, event));
}

void End(HDC dc)
{
    gClicks.feedback.Hide();
    gClicks.draft = {};
    // A figure that was closed on its start can end with the blink timer still running.
    StopBlinkTimer(dc);
}

} // namespace

const Builder kPathBuilder{Begin, Feed, End};
