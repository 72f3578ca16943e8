// Elements that are dragged out. An arc takes a second drag, from its start point to its end point.
#include "lvdesk/base/status.h"
#include "lvdesk/modeler/build/builder.h"
#include "lvdesk/modeler/build/drag_geometry.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/type_modes.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

// An arc passes through these in order; every other type stays in Sizing until its release
// finishes it.
enum class Stage { Sizing, AwaitingArcStart, SweepingArc };

struct Drag {
    Stage stage = Stage::Sizing;
    // For an arc this is its centre too, since arcs are dragged out from the middle.
    POINT press{};
    XorDrawing outline;
    XorDrawing radii;
};

Drag gDrag;

void ShowOutline(HDC dc, const GE* ge)
{
    // The lambda holds its own copy of the element, so the outline keeps this shape whatever later
    // moves do to the element.
    gDrag.outline.Show(dc, [shape = *ge](HDC on) mutable { DrawGE(on, &shape, DRAW_OUTLINE); });
}

SIZE SizeTo(HDC dc, GE* ge, POINT cursor)
{
    // The factor 1.0 makes this a real division even between integers.
    const double aspect = 1.0 * GetViewAspect(dc) / kNeutralPageAspect;
    const SIZE size = ApplyDrag(ge, gDrag.press, cursor, GetDrawMode(ge->type), aspect);
    ShowOutline(dc, ge);
    return size;
}

void StartArc(HDC dc, GE* ge, POINT cursor)
{
    ArcData& arc = ge->data.arc;
    const POINT start = ProjectOntoArc(arc, cursor - gDrag.press);
    // Start and end coincide until the first move of the sweep; only the size from the first drag
    // is kept.
    arc = {arc.width, arc.height, start.x, start.y, start.x, start.y};
    gDrag.stage = Stage::SweepingArc;
    ClearStatusText(PANE_MESSAGE);
    ShowOutline(dc, ge);
}

SIZE SweepTo(HDC dc, GE* ge, POINT cursor)
{
    ArcData& arc = ge->data.arc;
    const POINT center = gDrag.press;
    // Relative to the centre, as the arc stores it; the radii below need the centre added back.
    const POINT end = ProjectOntoArc(arc, cursor - center);
    arc.endX = end.x;
    arc.endY = end.y;
    ShowOutline(dc, ge);

    // Two lines from the centre: the centre pixel is inverted twice and shows what lies under it.
    XorFigure radii;
    radii.AddPolyline(std::array{center, center + POINT{arc.startX, arc.startY}});
    radii.AddPolyline(std::array{center, center + end});
    gDrag.radii.Show(dc, std::move(radii));
    return {arc.width, arc.height};
}

void Move(HDC dc, GE* ge, const ToolEvent& event)
{
    // While the start is awaited the ellipse stays as it is, so no size is shown. In the other
    // stages a move counts only with the left button down, and the size argument does the work:
    // SizeTo or SweepTo updates element and outline before the status text is written.
    if (gDrag.stage == Stage::AwaitingArcStart)
        ShowBuildStatus(ge);
    else if (IsLeftButtonDown(event))
        ShowBuildStatus(dc, ge,
                        gDrag.stage == Stage::Sizing ? SizeTo(dc, ge, event.at) : SweepTo(dc, ge, event.at));
}

BuildOutcome Release(const GE* ge)
{
    // An arc's first release leads from Sizing to AwaitingArcStart and building goes on; the one
    // that ends the sweep finishes it.
    if (ge->type != GE_ARC || gDrag.stage == Stage::SweepingArc)
        return BuildOutcome::Finished;
    // A release while the start is awaited ends nothing, not even the status text.
    if (std::exchange(gDrag.stage, Stage::AwaitingArcStart) == Stage::Sizing)
        ClearStatusText(PANE_MESSAGE);
    return BuildOutcome::Building;
}

BuildOutcome Begin(HDC dc, GE* ge, POINT press)
{
    gDrag.stage = Stage::Sizing;
    gDrag.press = press;
    // A drag of no length, which overwrites the position and geometry that an abandoned attempt
    // may have left.
    SizeTo(dc, ge, press);
    return BuildOutcome::Building;
}

BuildOutcome Feed(HDC dc, GE* ge, const ToolEvent& event)
{
    switch (event.message) {
    // Drops this attempt only. A second right press finds no builder at work and ends building.
    case WM_RBUTTONDOWN: return BuildOutcome::StartOver;
    case WM_LBUTTONUP: return Release(ge);
    case WM_MOUSEMOVE: Move(dc, ge, event); break;
    case WM_LBUTTONDOWN:
        // The press that starts the sizing goes to Begin, so the only one welcome here is the
        // arc's second.
        gDrag.stage == Stage::AwaitingArcStart ? StartArc(dc, ge, event.at) : RejectInput();
        break;
    case WM_LBUTTONDBLCLK:
    case WM_CHAR: RejectInput(); break;
    }
    return BuildOutcome::Building;
}

// The stage is left as it is, because Begin sets it again at the next press.
void End(HDC)
{
    gDrag.outline.Hide();
    gDrag.radii.Hide();
}

} // namespace

const Builder kDragBuilder{Begin, Feed, End};
