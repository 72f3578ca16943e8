/*
 * Runs the editing of the element under the cursor. While the cursor stays in its mark rectangle,
 * each position maps to an action zone, whose cursor shape and description are shown, and a press
 * carries the action out. EditGE passes an event on to a running drag first, then to the vertex
 * editor, and otherwise to the hover code. gHover holds the element throughout; a null element
 * means that the editing was cancelled, and EndHover is the way out of the mode.
 */
#include "lvdesk/modeler/edit/edit_ge.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/dialogs/object/object_props.h"
#include "lvdesk/modeler/build/text_tools.h"
#include "lvdesk/modeler/edit/drag_tools.h"
#include "lvdesk/modeler/edit/edit_strings.h"
#include "lvdesk/modeler/edit/edit_zones.h"
#include "lvdesk/modeler/edit/vertex_editor.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"
#include "lvdesk/screen/selection_marks.h"
#include "lvdesk/screen/tool_cursor.h"
#include "lvdesk/screen/xor_drawing.h"

namespace {

// The element under edit. Any tool may show a box during which this is cancelled: look at it again
// afterwards.
struct Hover {
    GE* ge = nullptr;
    std::optional<EditAction> shownAction;
    bool editingVertices = false;
    XorDrawing pivot;
};

Hover gHover;

std::optional<EditAction> ActionAt(const GE* ge, POINT point)
{
    const bool editable = ge->type == GE_BEZIER || ge->type == GE_POLY || ge->type == GE_TEXT;
    return GetEditZoneAction(point, ge->markRect, editable);
}

std::string LayerName(HDC dc, int layer)
{
    std::string name{TextOf(SceneOf(dc).layers.layerNames[layer - 1])};
    // For a name of blanks only, find_last_not_of gives npos, npos + 1 is 0 and the whole text
    // goes, so layer 3 then appears under the general word with its number.
    name.erase(name.find_last_not_of(' ') + 1);
    return name.empty() ? Format("%s %d", LoadText(IDS_LAYER).c_str(), layer) : name;
}

void ForgetAction()
{
    gHover.shownAction.reset();
    gHover.pivot.Hide();
    ClearStatusText(PANE_MESSAGE);
}

void EndHover(HDC dc)
{
    ForgetAction();
    // Cleared before the call, so that a second EndHover finds no element to unhighlight.
    if (GE* const ge = std::exchange(gHover.ge, nullptr))
        UnhighlightGE(dc, ge);
    EndTool(dc);
}

void ShowActionAt(HDC dc, POINT point)
{
    const GE* const ge = gHover.ge;
    if (!Contains(ge->markRect, point))
        return EndHover(dc);
    const std::optional<EditAction> action = ActionAt(ge, point);
    // Redraws nothing while the cursor stays in one zone.
    if (action == gHover.shownAction)
        return;

    gHover.shownAction = action;
    if (action)
        SetEditActionCursor(dc, *action);
    if (action == EDIT_TRANSFORM_CENTER)
        gHover.pivot.Show(dc, [center = TransformCenterOf(ge)](HDC on) { XorPivotMarker(on, center); });
    else
        gHover.pivot.Hide();
    SetStatusText(PANE_MESSAGE, Format("%s %s %d (%s)", action ? GetEditActionName(*action).c_str() : "",
                                       ge->name, ge->serial, LayerName(dc, ge->layer).c_str()));
}

void Deselect(HDC dc, GE* ge)
{
    EndHover(dc);
    DeselectGE(dc, ge);
    NoteCommandsChanged();
}

// A delete that the user will not have without undo leaves the element under the cursor, still hovered.
void Delete(HDC dc, GE* ge)
{
    // Copied first, since `ge` is not to be read after the delete.
    const RECT area = ge->markRect;
    BeginUndoStep(dc);
    if (!RunWithUndoQuestion(dc, [&] { return DeleteGE(dc, ge); }))
        return;
    EndHover(dc);
    InvalidateSceneRect(dc, area, kRepaintMargin);
    NoteCommandsChanged();
}

void Flip(HDC dc, GE* ge, GEFlags flip, POINT cursor)
{
    FlipGE(dc, ge, flip);
    // The flip may have shown a box that ended the hover.
    if (gHover.ge)
        ShowActionAt(dc, cursor);
}

void EditContent(HDC dc, GE* ge, const ToolEvent& event)
{
    // The vertex editors answer whether they want the next events too; EditGE sends those here
    // until the answer is false. Text is edited in one go, and emptying it deletes the element.
    if (ge->type == GE_BEZIER)
        gHover.editingVertices = EditBezierGE(dc, ge, event, EditTarget::SceneElement);
    else if (ge->type == GE_POLY)
        gHover.editingVertices = EditPolygonGE(dc, ge, event);
    else if (EditTextGE(dc, ge) == TextEditResult::Emptied)
        Delete(dc, ge);
}

// The zone stays the one last shown, so the pane stays blank until the cursor reaches another.
void EditPropsGE(HDC dc, GE* ge)
{
    ClearStatusText(PANE_MESSAGE);
    const HCURSOR remembered = GetWindowCursor(dc);
    SetSystemToolCursor(dc, IDC_ARROW);
    const GEProps before = PropsOf(ge);
    std::optional<GEProps> after;
    // Values that would take the element out of range are refused by offering it again as it is.
    do
        after = ShowPropsDialog(dc, before, ge);
    while (!after && ZelGEOverflowed16Bit(FALSE));
    SetWindowCursor(dc, remembered);
    if (!after)
        return;

    const RECT formerArea = ge->markRect;
    EraseSelectionMarks(dc, ge);
    PropsFailure failure = ApplyGEProps(dc, before, *after, ge);
    // Tried once more only if the user agrees to go on without undo.
    if (failure == PropsFailure::NoMemory && AskToGoOnWithoutUndo(dc))
        failure = ApplyGEProps(dc, before, *after, ge);
    if (failure == PropsFailure::UnmeasurableText)
        ShowMessageBox(nullptr, MSG_BAD_FONT);
    UpdateSelectionMarks(dc, ge);
    InvalidateSceneRect(dc, Union(formerArea, ge->markRect), kRepaintMargin);
    // The new values may have cost the element its selection, and the hover ends with it.
    if (!ge->Has(GEF_SELECTED))
        EndHover(dc);
    NoteCommandsChanged();
}

void Press(HDC dc, const ToolEvent& event)
{
    GE* const ge = gHover.ge;
    // Worked out afresh from the press, as the zone shown last may belong to an earlier position.
    const std::optional<EditAction> action = ActionAt(ge, event.at);
    // Removes the marker and the text before a tool shows its own, and makes the next move show
    // the zone again.
    ForgetAction();
    if (!action)
        return;
    switch (*action) {
    case EDIT_MOVE: return BeginDrag(dc, ge, DragKind::Move, event);
    case EDIT_COPY: return BeginDrag(dc, ge, DragKind::Copy, event);
    case EDIT_SHEAR: return BeginDrag(dc, ge, DragKind::Shear, event);
    case EDIT_ROTATE: return BeginDrag(dc, ge, DragKind::Rotate, event);
    case EDIT_STRETCH: return BeginDrag(dc, ge, DragKind::Stretch, event);
    case EDIT_TRANSFORM_CENTER: return BeginDrag(dc, ge, DragKind::TransformCenter, event);
    case EDIT_FLIP_HORIZONTAL: return Flip(dc, ge, GEF_FLIPH, event.at);
    case EDIT_FLIP_VERTICAL: return Flip(dc, ge, GEF_FLIPV, event.at);
    case EDIT_CONTENT: return EditContent(dc, ge, event);
    case EDIT_DELETE: return Delete(dc, ge);
    case EDIT_DESELECT: return Deselect(dc, ge);
    }
}

void HandleHoverEvent(HDC dc, const ToolEvent& event)
{
    switch (event.message) {
    case WM_MOUSEMOVE: return ShowActionAt(dc, event.at);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return Press(dc, event);
    case WM_RBUTTONDOWN: return EditPropsGE(dc, gHover.ge);
    case WM_LBUTTONUP:
    case WM_TIMER:
    // EditGE itself ends the hover after a cancel.
    case WM_CANCELMODE: return;
    default: ShowDebugMessage("Invalid event in EditGE()");
    }
}

} // namespace

void BeginEditGE(HDC dc, GE* ge, const ToolEvent& event)
{
    // Set first, since EditGE takes a null element for a cancelled edit.
    gHover.ge = ge;
    SetToolMode(TOOL_EDITING);
    HighlightGE(dc, ge);
    EditGE(dc, event);
}

void EditGE(HDC dc, const ToolEvent& event)
{
    if (!gHover.ge)
        return EndHover(dc);

    if (IsDragging())
        DragGE(event);
    else if (gHover.editingVertices)
        EditContent(dc, gHover.ge, event);
    else
        HandleHoverEvent(dc, event);

    // A cancelled drag has put its element back by now, and the hover ends too. Vertex editing
    // that goes on after the event keeps it.
    if (event.message == WM_CANCELMODE && !gHover.editingVertices)
        EndHover(dc);
    // Paints what was invalidated now rather than when the message queue is empty, so the scene
    // keeps up with the mouse.
    if (const HWND window = ZelWindowFromDC(dc))
        UpdateWindow(window);
}
