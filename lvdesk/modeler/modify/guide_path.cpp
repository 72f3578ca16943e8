#include "lvdesk/modeler/modify/guide_path.h"

#include "lvdesk/base/app.h"
#include "lvdesk/modeler/edit/vertex_editor.h"
#include "lvdesk/modeler/modify/curves.h"
#include "lvdesk/modeler/modify/placing.h"
#include "lvdesk/render/hit_test.h"
#include "lvdesk/scene/outline.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

struct PathTool {
    OwnedGE* path = nullptr;
    int command = 0;
};

PathTool gTool;

// The points are in scene coordinates.
bool SetPath(HDC dc, OwnedGE& path, const PolyDrawPath& points, bool closed)
{
    OwnedGE bezier = CreateGE(GE_BEZIER);
    if (!bezier)
        return false;
    bezier->data.bezier = {closed, ALTERNATE, {}};
    if (!AppendPath(bezier->data.bezier.path, points))
        return false;
    bezier->attr.brush.lbStyle = BS_HOLLOW;
    CenterBezierGE(dc, bezier.get());
    path = std::move(bezier);
    return true;
}

bool PickPath(HDC dc, POINT at)
{
    GE* picked = FindBezierGEAt(dc, at, PickLevel::Element);
    const std::optional<Outline> outline = picked ? GetGEPath(dc, picked, OutlineSpace::Scene) : std::nullopt;
    return outline && outline->path->count > 1 && SetPath(dc, *gTool.path, *outline->path, outline->closed);
}

void EndPathTool(HDC dc, const ToolEvent& event)
{
    const int command = std::exchange(gTool, {}).command;
    EndTool(dc);
    if (event.message == WM_CANCELMODE)
        return;
    // The dialog comes up over a view without the edited path.
    UpdateWindow(ZelWindowFromDC(dc));
    SendCommand(command);
}

} // namespace

bool ResetAlignPath(HDC dc, OwnedGE& path)
{
    const auto [w, h] = GetSceneUnits(dc).page;
    POINT points[] = {{w / 40, h / 2},        {w / 8, h / 8},         {3 * w / 8, h / 8}, {w / 2, h / 2},
                      {5 * w / 8, 7 * h / 8}, {7 * w / 8, 7 * h / 8}, {w - w / 40, h / 2}};
    BYTE types[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    VertexEditInfo nodes[] = {{}, {}, {}, kSmoothNode, {}, {}, kCuspNode};
    return SetPath(dc, path, {std::size(points), points, types, nodes}, false);
}

bool ResetSpacePath(HDC dc, OwnedGE& path, GE* first, GE* last, Reference reference)
{
    const POINT from = GetGERefPoint(dc, first, reference);
    const POINT to = GetGERefPoint(dc, last, reference);
    POINT points[] = {from, Center(RectBetween(from, to)), to};
    BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    VertexEditInfo nodes[] = {{}, kLineNode, kLineNode};
    return SetPath(dc, path, {std::size(points), points, types, nodes}, false);
}

void BeginPathTool(HDC dc, ToolMode mode, OwnedGE& path, int command)
{
    gTool = {&path, command};
    SetToolMode(mode);
    // What the dialog covered is repainted before the editor draws over it.
    UpdateWindow(ZelWindowFromDC(dc));
    if (mode != TOOL_PICK_PATH)
        EditPathGE(dc, {WM_MOUSEMOVE});
}

void EditPathGE(HDC dc, const ToolEvent& event)
{
    if (!EditBezierGE(dc, gTool.path->get(), event, EditTarget::LoosePath))
        EndPathTool(dc, event);
}

void GetPathGE(HDC dc, const ToolEvent& event)
{
    const bool picked = event.message == WM_LBUTTONDOWN && PickPath(dc, event.at);
    if (picked || event.message == WM_RBUTTONDOWN || event.message == WM_CANCELMODE)
        EndPathTool(dc, event);
}
