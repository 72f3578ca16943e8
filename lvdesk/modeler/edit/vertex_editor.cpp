/*
 * Edits polygon vertices or bezier nodes on a copied path, held in one shared editor that lives
 * from Open to Close. An event goes to the drag handler while a drag exists and otherwise to the
 * hover handler, and ShowPath then rebuilds the XOR figure from the editor's state. Clicks act on
 * the hovered grip, so the hover is brought up to date before a press is handled. Close takes an
 * unfinished drag back and stores the path if it changed; for a scene element the undo step begun
 * in Open is then kept or discarded to match.
 */
#include "lvdesk/modeler/edit/vertex_editor.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/dialogs/object/bezier_node.h"
#include "lvdesk/modeler/edit/edited_element.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/selection_marks.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

// A click on a bezier node must not nudge it, and neither must a double click.
constexpr DWORD kSteadyMilliseconds = 200;

struct RefusalTone {
    DWORD hertz, milliseconds;
};

constexpr RefusalTone kNothingThereTone{300, 300};
constexpr RefusalTone kTooFewLeftTone{350, 600};

// A node's anchor or one of its control points.
struct Grip {
    int node;
    // An index into the path's points, not into its nodes; empty stands for the node's anchor.
    std::optional<int> control{};

    bool operator==(const Grip&) const = default;
};

// Exists from the press to the release or the take-back; its presence in the editor is what marks
// a drag as running.
struct VertexDrag {
    std::optional<Grip> handle;   // the control point that is dragged in place of the selected nodes
    POINT origin;                 // the press, as it was: only where the cursor goes snaps
    std::optional<POINT> grabbed; // where the point under the press was, which a drop puts onto another node
    DWORD pressTime;
    // All the points at the press: the base of each step, and what a drag that is taken back
    // returns to.
    std::vector<POINT> startPoints;
};

// Outside a multi-selection at most one node is selected: a bezier's then shows its handles, and a polygon's
// is being dragged.
struct Editor {
    HDC dc;
    GE* ge;
    EditTarget target;
    EditedPath path;

    // Set by a drop that moved points and by every change of structure; while it is false, Commit
    // stores nothing.
    bool changed = false;
    bool multiSelect = false;
    // Outside a drag this is what a click acts on; during one it is the standing node that a drop
    // would land on.
    std::optional<Grip> hovered{};
    // Flipped by the blink timer. While it is false a hovered node has no marker at all, because
    // ShowPath leaves its ordinary one out.
    bool ringShown = false;
    std::optional<VertexDrag> drag{};
    XorDrawing drawing{};

    bool IsBezier() const { return ge->type == GE_BEZIER; }
    std::optional<int> NodeWithHandles() const
    {
        // Empty for polygons and for multi-selections, so callers that compare a node with it also
        // learn whether handles can be showing at all.
        return IsBezier() && !multiSelect ? path.FirstSelected() : std::nullopt;
    }
    POINT PositionOf(const Grip& grip) const
    {
        return path.Path().points[grip.control.value_or(path.Nodes()[grip.node].anchor)];
    }
};

std::optional<Editor> gEditor;

// ---- What the user sees and hears ----

void AddHandles(XorFigure& figure, const Editor& editor, int node)
{
    for (const std::optional<int> control :
         {editor.path.Nodes()[node].incoming, editor.path.Nodes()[node].outgoing}) {
        const Grip grip{node, control};
        if (control)
            figure.AddTangent(editor.PositionOf({node}), editor.PositionOf(grip),
                              !editor.drag && editor.hovered != grip);
    }
}

// In XOR a side that is drawn twice vanishes, as the closing side of two vertices would take the other away.
std::span<const POINT> VisibleSides(std::span<const POINT> polygon)
{
    // Two closed vertices arrive as A, B, A; the first two points leave the one side from A to B.
    constexpr size_t kTwoVerticesClosed = 3;
    if (polygon.size() == kTwoVerticesClosed && polygon.front() == polygon.back())
        return polygon.first(2);
    return polygon;
}

void ShowPath(Editor& editor)
{
    const EditedPath& path = editor.path;
    XorFigure figure;
    if (editor.IsBezier())
        figure.AddPath(path.Path());
    else
        figure.AddPolyline(VisibleSides(path.Path().Points()));

    const bool draggingNodes = editor.drag && !editor.drag->handle;
    for (int node = 0; node < std::ssize(path.Nodes()); ++node) {
        const bool selected = path.IsSelected(node);
        // The hovered node is left to the blinking ring below, and nodes that are being dragged go
        // without markers.
        if (editor.hovered != Grip{node} && !(selected && draggingNodes))
            figure.AddMarker(editor.PositionOf({node}),
                             selected && editor.multiSelect ? kXorSelectedColor : kXorVertexColor);
    }
    if (const std::optional<int> node = editor.NodeWithHandles())
        AddHandles(figure, editor, *node);

    if (editor.hovered && editor.ringShown) {
        const POINT at = editor.PositionOf(*editor.hovered);
        if (editor.hovered->control)
            figure.AddControlPoint(at, kXorTangentColor);
        else
            figure.AddMarker(at, kXorPathColor);
    }
    editor.drawing.Show(editor.dc, std::move(figure));
}

void TakeCursor(const Editor& editor)
{
    ConfineCursorToView(editor.dc);
    SetToolCursor(editor.dc, editor.IsBezier() ? "EditBezier" : "EditPolygon");
}

void Sound(RefusalTone tone)
{
    ZelBeep(tone.hertz, tone.milliseconds);
}

// The bezier editor has the tone of the preferences instead.
void Refuse(const Editor& editor, RefusalTone polygonTone = kNothingThereTone)
{
    if (editor.IsBezier())
        PlayActionTone();
    else
        Sound(polygonTone);
}

// ---- Hovering ----

void SetHovered(Editor& editor, std::optional<Grip> grip)
{
    // Mouse moves over the same grip must stop here, or each would light the ring again and
    // restart the blink timer.
    if (grip == editor.hovered)
        return;
    editor.hovered = grip;
    editor.ringShown = true;
    if (!grip)
        StopBlinkTimer(editor.dc);
    else
        StartBlinkTimer(editor.dc,
                        editor.IsBezier() ? GetBezierEditSettings().flashMilliseconds : kBlinkMilliseconds);
}

// During a drag only the nodes that stand still count: they are what the dragged point can land on.
std::optional<Grip> FindGrip(const Editor& editor, POINT cursor)
{
    // Both rectangles lie about the origin and are tested against the cursor's offset from a grip,
    // so they serve every grip of their kind.
    const RECT anchorReach = GetHandleRect(editor.dc, {});
    const RECT controlReach = GetHandleRect(editor.dc, {}, false);
    const auto touches = [&](const Grip& grip) {
        return Contains(grip.control ? controlReach : anchorReach, cursor - editor.PositionOf(grip));
    };
    // The present grip wins for as long as it is touched, so the hover does not jump between grips
    // that overlap. This cannot return a dragged node, because BeginVertexDrag clears the hover.
    if (editor.hovered && touches(*editor.hovered))
        return editor.hovered;

    const std::optional<int> withHandles = editor.drag ? std::nullopt : editor.NodeWithHandles();
    for (int node = 0; node < std::ssize(editor.path.Nodes()); ++node) {
        if (editor.drag && editor.path.IsSelected(node))
            continue;
        // The anchor is tried before its control points, so one that lies on top of its anchor
        // yields to it.
        if (touches({node}))
            return Grip{node};
        if (node != withHandles)
            continue;
        for (const auto control : {editor.path.Nodes()[node].incoming, editor.path.Nodes()[node].outgoing}) {
            // An absent control turns this grip into the anchor again, which has just failed the
            // same test.
            if (touches({node, control}))
                return Grip{node, control};
        }
    }
    return std::nullopt;
}

void TrackHover(Editor& editor, POINT cursor)
{
    SetHovered(editor, FindGrip(editor, cursor));
}

void ClearSelection(Editor& editor)
{
    editor.path.DeselectAll();
    editor.multiSelect = false;
    // Control points can be reached only through the selected node's handles, so a hover over one
    // must not outlive the selection.
    if (editor.hovered && editor.hovered->control)
        SetHovered(editor, std::nullopt);
}

// ---- Dragging ----

void BeginVertexDrag(Editor& editor, POINT cursor)
{
    const std::optional<Grip> grabbed = editor.hovered;
    const std::span<const POINT> points = editor.path.Points();
    editor.drag = VertexDrag{.handle = grabbed && grabbed->control ? grabbed : std::nullopt,
                             .origin = cursor,
                             .grabbed = grabbed ? std::optional{editor.PositionOf(*grabbed)} : std::nullopt,
                             .pressTime = static_cast<DWORD>(GetMessageTime()),
                             .startPoints = {points.begin(), points.end()}};
    // From here on the hover means a drop target. If the grabbed grip stayed hovered, FindGrip
    // would keep returning it while touched, and the drop would aim at the dragged point itself.
    SetHovered(editor, std::nullopt);
}

// Every step starts from the points as they were, so that rounding does not add up.
void DragBy(Editor& editor, POINT change)
{
    const VertexDrag& drag = *editor.drag;
    // The change counts from the press, not from the last move: steps of 5 and then 8 leave a node
    // 8 from its start, not 13.
    std::ranges::copy(drag.startPoints, editor.path.Points().begin());
    if (drag.handle) {
        const int control = *drag.handle->control;
        editor.path.PlaceControl(drag.handle->node, control, drag.startPoints[control] + change);
    } else {
        editor.path.MoveSelected(change);
    }
}

void DragTo(Editor& editor, POINT cursor)
{
    const POINT point = SnapToGrid(SceneOf(editor.dc), cursor);
    // With a press at 103 and a cursor that snaps to 110 the change is 7, so the spot that was
    // pressed reaches the grid and a node at 100 goes to 107.
    const POINT change = point - editor.drag->origin;
    DragBy(editor, change);
    SetStatusText(PANE_MESSAGE, "Position = " + FormatSizeText(editor.dc, point.x, point.y) +
                                    "   Change = " + FormatSizeText(editor.dc, change.x, change.y));
}

void EndVertexDrag(Editor& editor)
{
    editor.drag.reset();
    SetHovered(editor, std::nullopt);
    // A polygon vertex is selected only for the length of its drag, while a bezier node stays
    // selected so that its handles remain in view.
    if (!editor.IsBezier() && !editor.multiSelect)
        editor.path.DeselectAll();
    ClearStatusText(PANE_MESSAGE);
}

// A point dropped onto a node that stands still lands exactly on it.
void Drop(Editor& editor, POINT cursor)
{
    const VertexDrag& drag = *editor.drag;
    // A node at 100 that was pressed at 103 and is dropped on one at 150 moves by 50 and meets it
    // exactly; counted from the press it would stop at 147. A multi-selection dragged from an
    // empty spot has no grabbed point, so there the press serves.
    if (editor.hovered)
        DragBy(editor, editor.PositionOf(*editor.hovered) - drag.grabbed.value_or(drag.origin));
    // A press and release that left every point in place must not count as a change.
    if (!std::ranges::equal(drag.startPoints, editor.path.Points())) {
        editor.changed = true;
        editor.path.CloseMeetingEnds(GetHandleRect(editor.dc, {}), ClosingEnd::Dragged);
    }
    // This destroys the drag that the reference above refers to, so it comes after the last use of
    // it. It also clears the hover, which is then found anew under the cursor.
    EndVertexDrag(editor);
    TrackHover(editor, cursor);
}

void TakeDragBack(Editor& editor)
{
    // The points must be copied back first, because ending the drag discards the start points.
    std::ranges::copy(editor.drag->startPoints, editor.path.Points().begin());
    EndVertexDrag(editor);
}

void HandleDragEvent(Editor& editor, const ToolEvent& event)
{
    switch (event.message) {
    case WM_MOUSEMOVE:
        // A move 150 milliseconds after the press is ignored, one after 200 drags. The difference
        // is unsigned, so it stays right when the tick count wraps. Drop moves nothing by itself
        // unless a node is hovered, so a quick click leaves the bezier as it was.
        if (editor.IsBezier() && GetMessageTime() - editor.drag->pressTime < kSteadyMilliseconds)
            return;
        DragTo(editor, event.at);
        return TrackHover(editor, event.at);
    case WM_LBUTTONUP: return Drop(editor, event.at);
    case WM_RBUTTONDOWN: return TakeDragBack(editor);
    }
}

// ---- Clicks ----

void PressWithKeys(Editor& editor, bool shift)
{
    // A single node that shows its handles does not become part of a new multi-selection. Clearing
    // also drops a hovered control point, and the press then ends at the next test.
    if (!editor.multiSelect)
        ClearSelection(editor);
    if (!editor.hovered)
        return;
    editor.multiSelect = true;
    editor.path.Select(editor.hovered->node, shift);
}

void Press(Editor& editor, const ToolEvent& event)
{
    if (event.wParam & (MK_SHIFT | MK_CONTROL))
        return PressWithKeys(editor, event.wParam & MK_SHIFT);

    if (!editor.hovered) {
        // A multi-selection that has lost its last node is over. One that still has nodes can be
        // dragged from any empty spot.
        editor.multiSelect = editor.multiSelect && editor.path.FirstSelected();
        if (editor.multiSelect)
            BeginVertexDrag(editor, event.at);
        return;
    }

    const int node = editor.hovered->node;
    // For a polygon this is always true, so one press both selects and drags. A bezier node is
    // selected by the first press and dragged by the next, once its handles show. In a
    // multi-selection it is true as well, so a plain press reduces the selection to the pressed
    // node.
    if (node != editor.NodeWithHandles()) {
        ClearSelection(editor);
        editor.path.Select(node);
        if (editor.IsBezier())
            return;
    }
    BeginVertexDrag(editor, event.at);
}

// After the points have been renumbered.
void NoteRestructured(Editor& editor)
{
    editor.changed = true;
    editor.multiSelect = false;
    // The grip holds indices from before the renumbering, which may now name another point or
    // none.
    SetHovered(editor, std::nullopt);
}

int InsertionReachPixels(const Editor& editor)
{
    constexpr int kPolygonReach = 6; // pixels on a screen of the width below
    constexpr int kScreenWidth = 640;
    // On a screen 1280 pixels wide a polygon's reach is 6 * 1280 / 640 = 12 pixels.
    return editor.IsBezier() ? GetBezierEditSettings().proximity
                             : MulDiv(kPolygonReach, GetSystemMetrics(SM_CXSCREEN), kScreenWidth);
}

void InsertVertex(Editor& editor, POINT cursor)
{
    ClearSelection(editor);
    const int reach = InsertionReachPixels(editor);
    const NearestPoint place = NearestPointOnPath(cursor, editor.path.Path());
    // The reach is in pixels but the distance is in page units, so the reach is converted before
    // the two are compared.
    if (place.distance > LengthsDPtoLP(editor.dc, {reach, reach}).cx || !editor.path.Insert(place))
        return Refuse(editor);
    NoteRestructured(editor);
}

// The vertex under the cursor, unless it belongs to the multi-selection; else that selection.
void DeleteVertices(Editor& editor)
{
    if (editor.hovered && !editor.path.IsSelected(editor.hovered->node)) {
        ClearSelection(editor);
        editor.path.Select(editor.hovered->node);
    }
    if (!editor.path.FirstSelected())
        return;
    if (editor.path.DeleteSelected())
        return NoteRestructured(editor);
    Refuse(editor, kTooFewLeftTone);
    // A refused single vertex is let go again, while a multi-selection survives so that the user
    // can change it.
    if (!editor.multiSelect)
        ClearSelection(editor);
}

void EditBezierNode(Editor& editor, int node)
{
    const double shortest = LengthsDPtoLP(editor.dc, {kShortestHandlePixels, kShortestHandlePixels}).cx;
    const VertexEditInfo before = editor.path.Describe(node, shortest);
    if (before.kind == NODE_NONE)
        return Sound(kNothingThereTone);

    // Clearing the hover stops the blink timer, and the path is redrawn here because EditVertices
    // does so only after the dialog has closed.
    SetHovered(editor, std::nullopt);
    ShowPath(editor);
    // A cursor confined to the view could not reach the dialog; TakeCursor confines it again
    // afterwards.
    FreeCursor();
    const ToolHold modal;
    VertexEditInfo after = before;
    const NodeOptions options = GetBezierNodeOptions(before.kind, editor.path.Nodes()[node].Curves());
    // Values confirmed without a change skip the reshaping, so they do not mark the path as
    // changed.
    if (ShowBezierNodeDialog(gApp.frame, after, options) && after != before) {
        if (editor.path.Reshape(node, after, shortest))
            NoteRestructured(editor);
        else
            Refuse(editor);
        editor.path.Select(node);
    }
    TakeCursor(editor);
}

void DoubleClick(Editor& editor, const ToolEvent& event)
{
    // The first click of the pair has already gone through Press, so a plain double click finds
    // its bezier node selected. On a polygon a plain double click does nothing, since no node has
    // handles.
    if (event.wParam & MK_SHIFT)
        InsertVertex(editor, event.at);
    else if (event.wParam & MK_CONTROL)
        DeleteVertices(editor);
    else if (const std::optional<int> node = editor.NodeWithHandles(); node && editor.hovered == Grip{*node})
        EditBezierNode(editor, *node);
}

// ---- Opening and closing ----

UndoOp UndoOpOf(const GE* ge)
{
    return ge->type == GE_BEZIER ? UNDO_BEZIER_EDIT : UNDO_POLYGON_EDIT;
}

// The element is recorded before anything is shown, so that a user who will not go on without undo has
// lost no work.
bool Open(HDC dc, GE* ge, EditTarget target)
{
    const bool inScene = target == EditTarget::SceneElement;
    if (inScene) {
        BeginUndoStep(dc);
        if (!RunWithUndoQuestion(dc, [&] { return RecordUndo(dc, ge, UndoOpOf(ge)); }))
            return false;
    }
    // Without a copy there is nothing to edit, so the step that was just begun is discarded
    // instead of being left behind.
    std::optional<EditedPath> path = CopyForEditing(ge);
    if (!path) {
        if (inScene)
            DiscardUndoStep(dc);
        return false;
    }
    Editor& editor = gEditor.emplace(dc, ge, target, std::move(*path));
    EraseSelectionMarks(dc, ge);
    TakeCursor(editor);
    ShowPath(editor);
    return true;
}

// The step that Open began holds the element as it was.
void Commit(HDC dc, GE* ge, EditTarget target, EditedPath& path, bool changed)
{
    const bool inScene = target == EditTarget::SceneElement;
    bool stored = false;
    if (changed) {
        path.CloseMeetingEnds(GetHandleRect(dc, {}), ClosingEnd::Last);
        // Invalidated before and after storing, because the bounds may change in between and both
        // the old and the new place need a repaint.
        InvalidateSceneRect(dc, ge->fullBounds);
        stored = StoreEditedPath(dc, ge, path);
        InvalidateSceneRect(dc, ge->fullBounds);
    }
    // A loose path has no undo step to keep or discard and leaves the scene unmodified.
    if (!inScene)
        return;
    if (stored) {
        SetSceneModified(dc);
        NoteCommandsChanged();
    } else {
        DiscardUndoStep(dc);
    }
}

void Close(Editor& editor)
{
    // A half-made move must not be stored. Changes from earlier drops stay in the path and are
    // still committed.
    if (editor.drag)
        TakeDragBack(editor);
    editor.drawing.Hide();
    StopBlinkTimer(editor.dc);
    FreeCursor();
    ClearStatusText(PANE_MESSAGE);
    Commit(editor.dc, editor.ge, editor.target, editor.path, editor.changed);
    UpdateSelectionMarks(editor.dc, editor.ge);
}

void HandleHoverEvent(Editor& editor, const ToolEvent& event)
{
    switch (event.message) {
    case WM_MOUSEMOVE: return TrackHover(editor, event.at);
    case WM_LBUTTONDOWN: TrackHover(editor, event.at); return Press(editor, event);
    case WM_LBUTTONDBLCLK: TrackHover(editor, event.at); return DoubleClick(editor, event);
    case WM_RBUTTONDOWN: return ClearSelection(editor);
    }
}

// The right button takes back one thing at a time: the drag, then the selection, and only then ends the
// editor.
bool EndsEditing(const Editor& editor, UINT message)
{
    // At least one node is selected throughout a drag, so the right button cannot close the editor
    // in the middle of one. With a multi-selection in motion, the first press takes the drag back,
    // the second clears the selection and the third closes.
    const bool atRest = !editor.multiSelect && !editor.path.FirstSelected();
    return message == WM_CANCELMODE || (message == WM_RBUTTONDOWN && atRest);
}

bool EditVertices(HDC dc, GE* ge, const ToolEvent& event, EditTarget target)
{
    // The opening event is used up by Open and is not treated as a click. A cancel with no editor
    // open answers false and opens nothing.
    if (!gEditor)
        return event.message != WM_CANCELMODE && Open(dc, ge, target);
    Editor& editor = *gEditor;
    // The node dialog is open, and events must wait.
    if (IsToolHeld())
        return true;
    if (EndsEditing(editor, event.message)) {
        Close(editor);
        gEditor.reset();
        return false;
    }

    const std::optional<Grip> hoveredBefore = editor.hovered;
    const bool onlyHovering = event.message == WM_MOUSEMOVE && !editor.drag;
    if (event.message == WM_TIMER)
        editor.ringShown = !editor.ringShown;
    else if (editor.drag)
        HandleDragEvent(editor, event);
    else
        HandleHoverEvent(editor, event);
    // A move without a drag can alter the picture only through the hover, so it redraws only when
    // that changed.
    if (!onlyHovering || editor.hovered != hoveredBefore)
        ShowPath(editor);
    return true;
}

} // namespace

bool EditPolygonGE(HDC dc, GE* ge, const ToolEvent& event)
{
    return EditVertices(dc, ge, event, EditTarget::SceneElement);
}

bool EditBezierGE(HDC dc, GE* ge, const ToolEvent& event, EditTarget target)
{
    return EditVertices(dc, ge, event, target);
}
