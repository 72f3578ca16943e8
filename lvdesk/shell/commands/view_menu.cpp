#include "gdx32/gdx32.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/modeler/edit/render_area_tool.h"
#include "lvdesk/modeler/edit/zoom.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/shell/commands/command.h"
#include "lvdesk/shell/frame.h"

namespace {

constexpr int kNoRoomForRulersBeeps = 5;

void Preview(const Command& command)
{
    command.Repaint();
}

void SetPreviewQuality(const Command& command)
{
    gUserDefaults.previewLevel = kBestPreviewLevel + static_cast<int>(command.id - CMD_PREVIEW_BEST);
    ZelSetPreviewMode(gUserDefaults.previewLevel);
}

void Render(const Command& command)
{
    RenderOnScreen(command.dc, GetVisibleRect(command.dc));
}

void RenderWindow(const Command&)
{
    SetToolMode(TOOL_RENDER_AREA);
}

void RenderSelected(const Command& command)
{
    RECT area{};
    for (const GE* ge : Selection(command.dc))
        area = Union(area, ge->markRect);
    if (!IsEmpty(area))
        RenderOnScreen(command.dc, area);
}

template <bool UserDefaults::*shown>
void ToggleBar(const Command&)
{
    gUserDefaults.*shown = !(gUserDefaults.*shown);
    LayOutFrame();
}

void ToggleRulers(const Command& command)
{
    const HDC dc = command.dc;
    SceneHeader& scene = SceneOf(dc);
    SetRulers(scene, !GetRulers(scene));
    if (GetRulers(scene) && !ComputeViewportRect(dc)) {
        SetRulers(scene, false);
        BeepTimes(kNoRoomForRulersBeeps);
    }
    SetViewMapping(dc);
    UpdateAllMarkRects(dc);
    command.Repaint();
}

constexpr CommandRow kRows[] = {
    {CMD_ZOOM_IN, StartTool<ZoomInMachine>},
    {CMD_ZOOM_OUT, OnDocument<ZoomOut>},
    {CMD_ZOOM_PAGE, OnDocument<ZoomPage>},
    {CMD_PREVIOUS_ZOOM, OnDocument<PreviousZoom>},
    {CMD_PREVIEW, Preview},
    {CMD_PREVIEW_BEST, CMD_PREVIEW_LOW, SetPreviewQuality},
    {CMD_RENDER, Render},
    {CMD_RENDER_WINDOW, RenderWindow},
    {CMD_RENDER_SELECTED, RenderSelected},
    {CMD_TOOL_BAR, ToggleBar<&UserDefaults::toolbarShown>},
    {CMD_RIBBON_BAR, ToggleBar<&UserDefaults::ribbonShown>},
    {CMD_STATUS_BAR, ToggleBar<&UserDefaults::statusBarShown>},
    {CMD_RULERS, ToggleRulers},
};

} // namespace

const CommandTable kViewCommands{kRows};
