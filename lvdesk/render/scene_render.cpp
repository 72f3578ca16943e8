/*
 * Walks a scene from bottom to top twice for each surface: first for the shadows that fall on the
 * background, then for the elements with the shadows they cast on others. An element whose reach
 * meets the surface first passes a timed poll that can stop the walk, and is then drawn in the
 * mode chosen for its type. The context, pacer and last percentage outlive a Render call, so one
 * renderer can serve surface after surface.
 */
#include "lvdesk/render/scene_render.h"

#include "lvdesk/base/stop_request.h"
#include "lvdesk/render/drawers.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/scene/type_modes.h"
#include "lvdesk/scene/view.h"

namespace {

constexpr int k2KWidth = 2048;

bool Reaches(const GE* ge, const Surface& surface)
{
    if (ge->type == GE_GROUP)
        return false;
    const Box reach = ElementReach(ge, surface.toDevice);
    const RECT& area = surface.area;
    // Touching is not reaching: an element whose reach ends exactly at the left edge, or begins at
    // the right one, is skipped.
    return reach.max.x > area.left && reach.min.x < area.right && reach.max.y > area.top &&
           reach.min.y < area.bottom;
}

} // namespace

SceneRenderer::SceneRenderer(HDC scene, const Options& options, RenderPoll poll)
    : context_{scene, options.quality == PaintQuality::Final ? kNoPreview : CurrentPreviewLevel()},
      options_{options}, poll_{std::move(poll)}
{
    // The Escape that cancels a tool is still down when the window repaints, and is not meant for us.
    if (!IsFinal())
        pacer_.Due();
    // The callback holds `this`, so the renderer must stay where it was built. It repeats the last
    // percentage, as an outline does not advance the count.
    context_.PollOutlines([this] { return poll_(percent_); });
}

Outcome SceneRenderer::Render(const Surface& surface)
{
    const HDC scene = context_.DC();
    context_.NextStrip();
    if (!GoOn(0))
        return Outcome::Stopped;
    DrawBackground(context_, surface, GetPageRect(scene), options_.quality);
    if (!options_.elements)
        return Outcome::Done;

    bool drawn = true;
    for (const bool shadowsOnly : {true, false}) {
        if (IsFinal())
            ShowProgress(shadowsOnly ? "Checking for Background Shadows" : "Rendering Objects");
        int visited = 0;
        for (GE* ge : BottomUp(scene, kDrawnGE)) {
            // Skipped elements count too, because the percentage is taken of all live elements.
            ++visited;
            if ((shadowsOnly && ge->attr.shadowStyle != SHADOW_ON_BACKGROUND) || !Reaches(ge, surface))
                continue;
            if (!GoOn(shadowsOnly ? 0 : visited))
                return Outcome::Stopped;
            drawn &= shadowsOnly ? DrawShadows(surface, ge) : DrawWithShadows(surface, ge);
            // Asked before the failure test, so that a drawing cut short by a stop is reported as
            // Stopped even if it returned false.
            if (context_.Stopped())
                return Outcome::Stopped;
            if (!drawn && IsFinal())
                return Outcome::Failed;
        }
    }
    return drawn ? Outcome::Done : Outcome::Failed;
}

GEDrawMode SceneRenderer::ModeOf(const GE* ge) const
{
    if (!IsFinal())
        return DRAW_FAST;
    switch (GetAntiAliasMode(ge->type)) {
    case AA_OFF: return DRAW_FAST;
    case AA_ON: return DRAW_ANTIALIASED;
    case AA_BELOW_2K: return options_.width < k2KWidth ? DRAW_ANTIALIASED : DRAW_FAST;
    default: return ge->attr.antiAlias ? DRAW_ANTIALIASED : DRAW_FAST;
    }
}

bool SceneRenderer::GoOn(int elementsVisited)
{
    if (!pacer_.Due())
        return true;
    // At least 1, so that an empty scene does not divide by zero. 50 visited of 200 give 25
    // percent.
    const int total = std::max(GetGEStatistics(context_.DC()).liveCount, 1);
    percent_ = static_cast<int>(std::int64_t{100} * elementsVisited / total);
    return poll_(percent_);
}

bool SceneRenderer::DrawShadows(const Surface& surface, GE* ge)
{
    if (IsFinal())
        ShowProgress("Rendering %s%d's Shadow", ge->name, ge->serial);
    return options_.minimized || DrawElementShadows(context_, surface, ge, ModeOf(ge));
}

bool SceneRenderer::DrawWithShadows(const Surface& surface, GE* ge)
{
    // A failed shadow does not keep the element from being drawn; it only makes the result false.
    const bool shadowsDrawn = ge->attr.shadowStyle != SHADOW_ON_OBJECTS || DrawShadows(surface, ge);
    if (options_.minimized && ge->attr.transparency != 0)
        return true;
    if (IsFinal())
        ShowProgress("Rendering %s%d", ge->name, ge->serial);
    return DrawElement(context_, surface, ge, ModeOf(ge)) && shadowsDrawn;
}

bool AskToStopRender()
{
    ShowCursor(TRUE);
    const bool stop = CheckStopRequest("Render");
    ShowCursor(FALSE);
    return stop;
}
