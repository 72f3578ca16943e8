#include "lvdesk/dialogs/settings/layout_tools.h"

#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/layout_tools_ids.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"

namespace {

struct Layout {
    int spacingX, spacingY, originX, originY;
    uint32_t viewFlags;

    bool operator==(const Layout&) const = default;
};

struct SwitchBox {
    int id;
    uint32_t flag;
};

constexpr SwitchBox kSwitches[] = {
    {IDC_GRID_SNAP, VIEW_SNAP_TO_GRID},
    {IDC_GRID_SHOW, VIEW_SHOW_GRID},
    {IDC_GUIDES_ON_OBJECTS, VIEW_OBJECT_GUIDES},
    {IDC_GUIDES_ON_VERTICES, VIEW_VERTEX_GUIDES},
};

// The finest grid is one step of its spins.
int GetMinGridStep(HDC dc)
{
    return LengthStep(GetSceneUnits(dc), GetPageUnits(dc));
}

// Whether a length below the least that may be typed is raised to it when the dialog opens.
enum class Below { Raised, Kept };

// Answers whether the user has just typed or spun a new length.
bool LengthRow(Form& form, HDC dc, int id, int& length, int least, int most, Below below = Below::Raised)
{
    least = std::min(least, most);
    // The grid may date from another page. A file may also start it before the page's corner, and an origin
    // there is shown and kept until the user gives another.
    if (form.Opening())
        length = below == Below::Raised ? std::clamp(length, least, most) : std::min(length, most);
    const bool changed = form.Number(id, length, Length(GetSceneUnits(dc), GetPageUnits(dc), least, most));
    form.UnitLabel(IDC_GRID_UNIT(id), GetPageUnits(dc));
    return changed;
}

// Answers whether a length was just edited.
bool LayoutForm(Form& form, HDC dc, Layout& layout)
{
    const SIZE page = GetSceneUnits(dc).page;
    bool edited = LengthRow(form, dc, IDC_GRID_SPACING_X, layout.spacingX, GetMinGridStep(dc), page.cx);
    edited |= LengthRow(form, dc, IDC_GRID_SPACING_Y, layout.spacingY, GetMinGridStep(dc), page.cy);
    edited |= LengthRow(form, dc, IDC_GRID_ORIGIN_X, layout.originX, 0, page.cx, Below::Kept);
    edited |= LengthRow(form, dc, IDC_GRID_ORIGIN_Y, layout.originY, 0, page.cy, Below::Kept);
    for (const auto [id, flag] : kSwitches) {
        bool on = layout.viewFlags & flag;
        if (form.Check(id, on))
            layout.viewFlags ^= flag;
    }
    return edited;
}

} // namespace

bool EditLayoutTools(HDC dc)
{
    SceneHeader& scene = SceneOf(dc);
    const SIZE spacing = GetGridSpacing(scene);
    const POINT origin = GetGridOrigin(scene);
    const Layout before{spacing.cx, spacing.cy, origin.x, origin.y, scene.viewFlags};
    Layout layout = before;
    bool edited = false;
    const auto describe = [&](Form& form) {
        edited = LayoutForm(form, dc, layout) || form.Typed() || edited;
    };
    if (RunDialog("LAYOUT", gApp.frame, describe) != IDOK)
        return false;
    if (layout == before)
        return edited; // a number typed or spun and put back still asks for a fresh view

    SetGridSpacing(scene, {layout.spacingX, layout.spacingY});
    SetGridOrigin(scene, {layout.originX, layout.originY});
    SetShowGrid(scene, layout.viewFlags & VIEW_SHOW_GRID);
    SetSnapToGrid(scene, layout.viewFlags & VIEW_SNAP_TO_GRID);
    scene.SetViewFlag(VIEW_OBJECT_GUIDES, layout.viewFlags & VIEW_OBJECT_GUIDES);
    scene.SetViewFlag(VIEW_VERTEX_GUIDES, layout.viewFlags & VIEW_VERTEX_GUIDES);
    SetSceneModified(dc);
    return true;
}
