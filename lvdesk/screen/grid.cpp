#include "lvdesk/screen/grid.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "gdx32/gdx32.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/scene/view.h"

#include <vector>

namespace {

constexpr COLORREF kDotColor = 0xAAAAAA;

// The greatest grid line that is not beyond the coordinate.
int64_t LineAtOrBelow(int64_t coordinate, int origin, int spacing)
{
    const int64_t past = (coordinate - origin) % spacing;
    return coordinate - (past < 0 ? past + spacing : past);
}

LONG Snap(LONG coordinate, int origin, int spacing)
{
    if (spacing <= 0)
        return coordinate;
    const int64_t lower = LineAtOrBelow(coordinate, origin, spacing);
    return Saturate(2 * (coordinate - lower) <= spacing ? lower : lower + spacing);
}

// The pixel positions of the lines strictly inside the visible rectangle along one axis. Lines that share a
// pixel count once, or they would invert each other away.
std::vector<int> LinePixels(HDC dc, LONG POINT::*axis)
{
    const RECT visible = GetVisibleRect(dc);
    const SIZE spacings = GetGridSpacing(SceneOf(dc));
    const int spacing = POINT{spacings.cx, spacings.cy}.*axis;
    if (spacing <= 0)
        return {};

    std::vector<POINT> lines;
    int64_t line = LineAtOrBelow(TopLeft(visible).*axis, GetGridOrigin(SceneOf(dc)).*axis, spacing);
    while ((line += spacing) < BottomRight(visible).*axis)
        lines.emplace_back().*axis = static_cast<LONG>(line);
    LPtoDP(dc, lines.data(), static_cast<int>(lines.size()));

    std::vector<int> pixels;
    for (const POINT& at : lines) {
        if (pixels.empty() || pixels.back() != at.*axis)
            pixels.push_back(at.*axis);
    }
    return pixels;
}

} // namespace

bool GetShowGrid(const SceneHeader& scene)
{
    return scene.viewFlags & VIEW_SHOW_GRID;
}

void SetShowGrid(SceneHeader& scene, bool show)
{
    scene.SetViewFlag(VIEW_SHOW_GRID, show);
}

bool GetSnapToGrid(const SceneHeader& scene)
{
    return scene.viewFlags & VIEW_SNAP_TO_GRID;
}

void SetSnapToGrid(SceneHeader& scene, bool snap)
{
    scene.SetViewFlag(VIEW_SNAP_TO_GRID, snap);
}

POINT GetGridOrigin(const SceneHeader& scene)
{
    return {scene.gridOriginX, scene.gridOriginY};
}

void SetGridOrigin(SceneHeader& scene, POINT origin)
{
    scene.gridOriginX = origin.x;
    scene.gridOriginY = origin.y;
}

SIZE GetGridSpacing(const SceneHeader& scene)
{
    return {scene.gridSpacingX, scene.gridSpacingY};
}

void SetGridSpacing(SceneHeader& scene, SIZE spacing)
{
    scene.gridSpacingX = spacing.cx;
    scene.gridSpacingY = spacing.cy;
}

POINT SnapToGrid(const SceneHeader& scene, POINT point)
{
    if (!GetSnapToGrid(scene))
        return point;
    return {Snap(point.x, scene.gridOriginX, scene.gridSpacingX),
            Snap(point.y, scene.gridOriginY, scene.gridSpacingY)};
}

void DrawGrid(HDC dc)
{
    if (!GetShowGrid(SceneOf(dc)) || IsIconic(ZelWindowFromDC(dc)))
        return;
    const std::vector<int> columns = LinePixels(dc, &POINT::x);
    const std::vector<int> rows = LinePixels(dc, &POINT::y);
    if (columns.empty())
        return;

    // One row of dots serves them all: a transfer costs little more than a single pixel does.
    const DibSection dots{columns.back() - columns.front() + 1, 1};
    const MemoryDC source = OpenMemoryDC(dc, dots);
    if (!dots || !source)
        return;
    for (const int x : columns)
        dots.Row(0)[x - columns.front()] = SwapRedAndBlue(kDotColor);

    const HiddenCursor hidden;
    const InPixels inPixels{dc};
    for (const int y : rows)
        BitBlt(dc, columns.front(), y, dots.Width(), 1, source.Get(), 0, 0, SRCINVERT);
}
