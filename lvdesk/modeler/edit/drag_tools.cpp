#include "lvdesk/modeler/edit/drag_tools.h"

#include "common/numeric.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/edit/drag_math.h"
#include "lvdesk/modeler/edit/edit_strings.h"
#include "lvdesk/modeler/edit/guides.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/selection_marks.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

#include <optional>

namespace {

struct Drag;

// What sets one tool apart from the other five.
struct DragTool {
    // UNDO_COPY here is also what marks the copying tool; see Drag::Copies.
    UndoOp undoOp;
    void (*follow)(Drag& drag, POINT cursor, bool shift); // changes the subject from its start values
    std::string (*status)(const Drag& drag);
    void (*commit)(Drag& drag) = nullptr; // what a release must do besides
    // Puts the press on the grid as well, so that the distance moved runs from grid point to grid
    // point.
    bool snapsPress = false;
    bool snaps = true; // to the grid and to guides
    bool showsPivot = false;
};

// The drag in progress. `subject` may point at `standIn` in the same object, so a Drag must stay
// where gDrag built it: a copy would go on pointing into the old one.
struct Drag {
    const DragTool& tool;
    HDC dc;
    GE* ge;
    POINT press;
    // Equal to the press until the first move that counts, which is how Follow tells the system's
    // own moves apart.
    POINT last = press;

    // What follows the cursor: the element, or a stand-in that owns nothing and is in no list.
    GE* subject = ge;
    GE standIn{};
    GEPlacement start{};
    RECT startArea{};

    AlignmentGuides guides{};
    XorDrawing outline{};
    XorDrawing guideLines{};
    XorDrawing pivot{};

    bool Copies() const { return tool.undoOp == UNDO_COPY; }
};

std::optional<Drag> gDrag;

// ---- The tools ----

std::string PointText(const Drag& drag, UINT word, POINT point)
{
    return LoadText(word) + " = " + FormatSizeText(drag.dc, point.x, point.y);
}

std::string PairText(UINT word, FloatPair value, FloatPair change)
{
    return Format("%s = %.2f,%.2f   %s = %.2f,%.2f", LoadText(word).c_str(), value.x, value.y,
                  LoadText(IDS_CHANGE).c_str(), change.x, change.y);
}

POINT Travel(const Drag& drag)
{
    return drag.subject->Position() - drag.start.Position();
}

void FollowFreely(Drag& drag, POINT cursor, bool)
{
    MoveGE(drag.subject, cursor - drag.press);
}

void FollowMove(Drag& drag, POINT cursor, bool shift)
{
    FollowFreely(drag, shift ? ConstrainToAxes(drag.press, cursor) : cursor, shift);
}

std::string CenterStatus(const Drag& drag)
{
    return PointText(drag, IDS_CENTER, drag.subject->Position());
}

std::string MoveStatus(const Drag& drag)
{
    return CenterStatus(drag) + "   " + PointText(drag, IDS_CHANGE, Travel(drag));
}

void FollowStretch(Drag& drag, POINT cursor, bool shift)
{
    // The scales are ratios of distances from the transform centre, in pixels: on an unturned
    // element, a press 100 to its right followed to 150 makes it 1.5 times as wide.
    const POINT center = ToDevice(drag.dc, TransformCenterOf(drag.ge));
    const FloatPair scale = StretchedScale(drag.start, ToDevice(drag.dc, drag.press) - center,
                                           ToDevice(drag.dc, cursor) - center, shift);
    drag.ge->scaleX = scale.x;
    drag.ge->scaleY = scale.y;
}

std::string StretchStatus(const Drag& drag)
{
    const GE& ge = *drag.ge;
    // Shows the whole scale, base included, and the change as a factor, where shear and angle show
    // a difference.
    return PairText(IDS_SCALE, {ge.baseScaleX * ge.scaleX, ge.baseScaleY * ge.scaleY},
                    {ge.scaleX / drag.start.scaleX, ge.scaleY / drag.start.scaleY});
}

void FollowShear(Drag& drag, POINT cursor, bool)
{
    const POINT pixels = ToDevice(drag.dc, cursor) - ToDevice(drag.dc, drag.press);
    const FloatPair change = ShearChange(pixels, drag.ge->flags);
    drag.ge->shearX += change.x;
    drag.ge->shearY += change.y;
}

std::string ShearStatus(const Drag& drag)
{
    const GE& ge = *drag.ge;
    return PairText(IDS_SHEAR, {ge.baseShearX + ge.shearX, ge.baseShearY + ge.shearY},
                    {ge.shearX - drag.start.shearX, ge.shearY - drag.start.shearY});
}

void FollowRotate(Drag& drag, POINT cursor, bool)
{
    drag.ge->angle += AngleChange(TransformCenterOf(drag.ge), drag.press, cursor, drag.ge->flags);
}

std::string RotateStatus(const Drag& drag)
{
    const GE& ge = *drag.ge;
    return Format("%s = %.2f   %s = %.2f", LoadText(IDS_ANGLE).c_str(),
                  RadiansToDegrees(ge.baseAngle + ge.angle), LoadText(IDS_CHANGE).c_str(),
                  RadiansToDegrees(ge.angle - drag.start.angle));
}

void TurnFill(Drag& drag)
{
    RotateGroupFill(drag.ge, drag.ge->angle - drag.start.angle);
}

// With the transform baked in, the element looks the same about any centre.
void PlaceTransformCenter(Drag& drag)
{
    BakeGETransform(drag.ge);
    // Relative to the element's position, which TransformCenterOf adds back, and taken after the
    // baking.
    const POINT pivot = drag.subject->Position() - drag.ge->Position();
    drag.ge->pivotX = pivot.x;
    drag.ge->pivotY = pivot.y;
}

// In the order of DragKind.
constexpr DragTool kTools[] = {
    {.undoOp = UNDO_MOVE, .follow = FollowMove, .status = MoveStatus, .snapsPress = true},
    {.undoOp = UNDO_STRETCH, .follow = FollowStretch, .status = StretchStatus, .showsPivot = true},
    {.undoOp = UNDO_SHEAR, .follow = FollowShear, .status = ShearStatus, .showsPivot = true},
    {.undoOp = UNDO_ROTATE,
     .follow = FollowRotate,
     .status = RotateStatus,
     .commit = TurnFill,
     .snaps = false,
     .showsPivot = true},
    {.undoOp = UNDO_COPY, .follow = FollowMove, .status = CenterStatus, .snapsPress = true},
    {.undoOp = UNDO_TRANSFORM_CENTER,
     .follow = FollowFreely,
     .status = MoveStatus,
     .commit = PlaceTransformCenter},
};

// ---- The skeleton ----

// The graphics layer's own test shows its message at once, and the program goes on taking commands while that
// box is open. So the tools look first, put everything back, and only then let it tell the user.
bool FitsCoordinateRange(HDC dc, const RECT& area)
{
    constexpr int kMarginPixels = 5;
    // The margin is given in pixels, so it grows in logical units as the view zooms out: at 10
    // units a pixel the limit is 32717.
    const LONG limit = INT16_MAX - LengthsDPtoLP(dc, {kMarginPixels, kMarginPixels}).cx;
    return area.left >= -limit && area.top >= -limit && area.right <= limit && area.bottom <= limit;
}

void ReportOverflow(HDC dc, const RECT& area)
{
    ZelGEOverflow16BitTest(dc, area.left, area.top, area.right, area.bottom);
}

void UpdateSubject(Drag& drag)
{
    if (!drag.Copies()) {
        UpdateGE(drag.dc, drag.subject);
        return;
    }
    // The members of a group would not follow its stand-in, so its bounds cannot be derived from theirs.
    const POINT offset = drag.subject->Position() - drag.ge->Position();
    drag.subject->bounds = Offset(drag.ge->bounds, offset);
    drag.subject->fullBounds = Offset(drag.ge->fullBounds, offset);
}

void ShowGuides(Drag& drag)
{
    if (!drag.guides.flags)
        return drag.guideLines.Hide();
    // Takes copies, as the subject moves on before these lines are erased.
    drag.guideLines.Show(drag.dc, [bounds = drag.subject->bounds, guides = drag.guides](HDC dc) {
        DrawAlignmentGuides(dc, bounds, guides);
    });
}

// Called by the timer. Only a guide at a vertex blinks; the others stay shown.
void BlinkVertexGuide(Drag& drag)
{
    if (drag.guides.AtVertex() && drag.guideLines.IsShown())
        drag.guideLines.Hide();
    else if (drag.guides.AtVertex())
        ShowGuides(drag);
}

// Ends the drag; `drag` is dead afterwards.
void Finish(Drag& drag)
{
    // Copied out because reset() destroys the object that `drag` refers to.
    const HDC dc = drag.dc;
    GE* const ge = drag.ge;
    gDrag.reset();
    UpdateSelectionMarks(dc, ge);
    ClearStatusText(PANE_MESSAGE);
    StopBlinkTimer(dc);
    FreeCursor();
}

void Cancel(Drag& drag)
{
    // A copy drag has changed no element and opened no undo step, so it has nothing to put back.
    if (!drag.Copies()) {
        drag.subject->Placement() = drag.start;
        UpdateGE(drag.dc, drag.ge);
        DiscardUndoStep(drag.dc);
    }
    Finish(drag);
}

// Brings bounds, feedback and status up to date, or cancels the drag when the subject has left the range.
void Present(Drag& drag, WPARAM keys)
{
    // The handle and the area are copies, because Cancel destroys the drag before the report needs
    // them.
    const HDC dc = drag.dc;
    UpdateSubject(drag);
    if (const RECT area = drag.subject->fullBounds; !FitsCoordinateRange(dc, area)) {
        Cancel(drag);
        return ReportOverflow(dc, area);
    }

    // Draws from a copy: XOR lines vanish only when the same lines are drawn again, and by then
    // the subject has changed.
    drag.outline.Show(dc, [shown = *drag.subject](HDC on) mutable { DrawGE(on, &shown, DRAW_OUTLINE); });
    // Needs the bounds from UpdateSubject. A tool that does not snap keeps its empty guides.
    if (drag.tool.snaps)
        drag.guides = FindAlignmentGuides(dc, drag.subject, GetGuideModes(dc, keys));
    ShowGuides(drag);
    SetStatusText(PANE_MESSAGE, drag.tool.status(drag));
}

void Follow(Drag& drag, const ToolEvent& event)
{
    // The system sends moves of its own, when the cursor is confined for one. They must not snap anything.
    if (event.at == drag.press && drag.last == drag.press)
        return;
    drag.last = drag.tool.snaps ? SnapToGrid(SceneOf(drag.dc), event.at) : event.at;
    // Starting over at each move keeps steps from adding up: a shear of 10 and then 15 pixels from
    // the press gives 15, not 25.
    drag.subject->Placement() = drag.start;
    drag.tool.follow(drag, drag.last, event.wParam & MK_SHIFT);
    Present(drag, event.wParam);
}

// Also after a click that moved nothing: the click is the user's change, and it is one step.
void Release(Drag& drag)
{
    // During the drag the guides were only shown; the subject jumps to them here.
    SnapToGuides(drag.subject, drag.guides);
    const bool movesElement = drag.subject == drag.ge;
    if (drag.tool.commit)
        drag.tool.commit(drag);
    UpdateGE(drag.dc, drag.ge);
    SetSceneModified(drag.dc);
    // Covers the old place and the new. Placing the transform centre leaves the element's looks
    // alone and needs no repaint.
    if (movesElement)
        InvalidateSceneRect(drag.dc, Union(drag.startArea, drag.ge->fullBounds), kRepaintMargin);
    Finish(drag);
    NoteCommandsChanged();
}

// Leaves a copy where the stand-in is, which then goes on from there.
void PlaceCopy(Drag& drag, const ToolEvent& event)
{
    const HDC dc = drag.dc;
    GE* const source = drag.ge;
    SnapToGuides(drag.subject, drag.guides);
    const POINT offset = Travel(drag);
    Finish(drag);

    BeginUndoStep(dc);
    GE* const copy = RunWithUndoQuestion(dc, [&] { return CloneGE(dc, source); });
    if (!copy)
        return;
    MoveGE(copy, offset);
    UpdateGE(dc, copy);
    InvalidateSceneRect(dc, copy->fullBounds, kRepaintMargin);
    NoteCommandsChanged();
    // The new copy is the source of the next one, and this press its starting point.
    BeginDrag(dc, copy, DragKind::Copy, event);
}

} // namespace

POINT TransformCenterOf(const GE* ge)
{
    return ge->Position() + POINT{ge->pivotX, ge->pivotY};
}

void BeginDrag(HDC dc, GE* ge, DragKind kind, const ToolEvent& press)
{
    const DragTool& tool = kTools[static_cast<int>(kind)];
    // Copying changes nothing yet; PlaceCopy opens a step for each copy. The other tools record
    // the element before they touch it.
    if (kind != DragKind::Copy) {
        BeginUndoStep(dc);
        if (!RunWithUndoQuestion(dc, [&] { return RecordUndo(dc, ge, tool.undoOp); }))
            return;
    }

    EraseSelectionMarks(dc, ge);
    Drag& drag = gDrag.emplace(tool, dc, ge, tool.snapsPress ? SnapToGrid(SceneOf(dc), press.at) : press.at);
    if (kind == DragKind::Copy) {
        drag.standIn = *ge;
        drag.subject = &drag.standIn;
    } else if (kind == DragKind::TransformCenter) {
        // A marker at the press stands for the new transform centre, so it stays under the cursor.
        drag.standIn.type = GE_MARKER;
        drag.standIn.SetPosition(drag.press);
        drag.subject = &drag.standIn;
        SetSystemToolCursor(dc, IDC_CROSS);
    }
    // Only after the subject is chosen, since moves and Cancel put this placement back into it.
    drag.start = drag.subject->Placement();
    drag.startArea = ge->fullBounds;

    ConfineCursorToView(dc);
    if (tool.snaps)
        StartBlinkTimer(dc);
    if (tool.showsPivot)
        drag.pivot.Show(dc, [center = TransformCenterOf(ge)](HDC on) { XorPivotMarker(on, center); });
    // May cancel the drag at once, so `drag` must not be used after this.
    Present(drag, press.wParam);
}

bool IsDragging()
{
    return gDrag.has_value();
}

void DragGE(const ToolEvent& event)
{
    Drag& drag = *gDrag;
    switch (event.message) {
    case WM_MOUSEMOVE: return Follow(drag, event);
    case WM_TIMER: return BlinkVertexGuide(drag);
    case WM_LBUTTONUP:
        if (!drag.Copies())
            Release(drag);
        return;
    case WM_LBUTTONDOWN:
    // The second of two quick presses arrives as a double click and must leave a copy too.
    case WM_LBUTTONDBLCLK:
        if (drag.Copies())
            PlaceCopy(drag, event);
        return;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE: return Cancel(drag);
    }
}

void FlipGE(HDC dc, GE* ge, GEFlags flip)
{
    BeginUndoStep(dc);
    if (!RunWithUndoQuestion(dc, [&] { return RecordUndo(dc, ge, UNDO_FLIP); }))
        return;

    // Its own inverse, as ^= flips the bits back: a second call undoes the first, which the range
    // check below relies on.
    const auto mirror = [&] {
        EraseSelectionMarks(dc, ge);
        ge->flags ^= flip;
        UpdateGE(dc, ge);
        UpdateSelectionMarks(dc, ge);
    };
    const RECT before = ge->fullBounds;
    mirror();
    const RECT after = ge->fullBounds;
    if (!FitsCoordinateRange(dc, after)) {
        mirror();
        DiscardUndoStep(dc);
        return ReportOverflow(dc, after);
    }
    SetSceneModified(dc);
    InvalidateSceneRect(dc, Union(before, after), kRepaintMargin);
    NoteCommandsChanged();
}
