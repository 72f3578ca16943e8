#include "lvdesk/screen/scene_view.h"

#include "common/owner.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/render/scene_render.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/rulers.h"
#include "lvdesk/screen/wait_cursor.h"

namespace {

constexpr COLORREF kSurroundGrey = 0x808080;
constexpr int kStripPixels = (1 << 20) / sizeof(Pixel);

RECT VisiblePixels(HDC dc)
{
    return PixelsUnder(DeviceMapping(dc), GetVisibleRect(dc));
}

// Draws a scene on a device in strips of `rows` rows, the bottom one first. Slow work is shown as it grows.
Outcome ScreenPrintStrips(HDC dc, const RECT& pixels, int rows, const SceneRenderer::Options& options,
                          const std::function<bool()>& stopRequested)
{
    const bool seeThrough = SceneOf(dc).background.kind == BACKGROUND_NONE;
    const Offscreen* current = nullptr;
    SceneRenderer renderer{dc, options, [&](int percent) {
                               if (percent > 0)
                                   current->Present();
                               return !stopRequested();
                           }};
    const ProgressTexts texts{options.quality == PaintQuality::Final ? ProgressTexts::AtEnd::Keep
                                                                     : ProgressTexts::AtEnd::Clear};
    Outcome outcome = Outcome::Done;
    for (int bottom = pixels.bottom; bottom > pixels.top && outcome == Outcome::Done; bottom -= rows) {
        const Offscreen strip{dc,
                              {pixels.left, std::max<int>(bottom - rows, pixels.top), pixels.right, bottom},
                              seeThrough ? Offscreen::Start::AsDevice : Offscreen::Start::Black,
                              "ScreenPrintStrips"};
        if (!strip)
            return Outcome::Failed;
        if (IsEmpty(strip.GetSurface().area))
            continue;
        current = &strip;
        outcome = renderer.Render(strip.GetSurface());
        if (!strip.Present())
            return Outcome::Failed;
    }
    return outcome;
}

Outcome RenderFinal(HDC dc, const RECT& pixels, int rows)
{
    const Outcome outcome = ScreenPrintStrips(dc, pixels, rows, {.width = Width(pixels)}, AskToStopRender);
    if (outcome == Outcome::Done)
        SetStatusText(PANE_MESSAGE, "Updating...");
    return outcome;
}

bool ShowsLargeElement(HDC dc)
{
    const Affine toDevice = DeviceMapping(dc);
    const RECT visible = VisiblePixels(dc);
    for (const GE* ge : BottomUp(dc, kDrawnGE)) {
        const RECT pixels = Intersection(PixelsUnder(toDevice, ge->bounds), visible);
        if (ge->type != GE_GROUP && std::int64_t{Width(pixels)} * Height(pixels) > kStripPixels)
            return true;
    }
    return false;
}

Outcome Repaint(HDC dc, const RECT& update)
{
    const bool active = GetActiveWindow() && dc == GetActiveDocDC();
    const SceneRenderer::Options options{.quality = PaintQuality::Fast,
                                         .elements = active || gUserDefaults.redrawInactiveWindows,
                                         .minimized = IsIconic(ZelWindowFromDC(dc)) != FALSE};
    if (!options.elements)
        ViewOf(dc).repaintPending = true;

    const WaitCursor waiting{dc};
    const RECT pixels = Intersection(PixelsUnder(DeviceMapping(dc), update), VisiblePixels(dc));
    return ScreenPrintStrips(dc, pixels, Height(pixels), options, [] { return CheckStopRequest("Redraw"); });
}

} // namespace

bool RedrawSceneRect(HDC dc, const RECT& update)
{
    DisableViewZoom(dc);
    const Outcome outcome = Repaint(dc, update);
    SelectClipRgn(dc, nullptr);
    DrawRulers(dc);
    DrawGrid(dc);
    EnableViewZoom(dc);

    const HWND window = ZelWindowFromDC(dc);
    if (outcome == Outcome::Stopped && window)
        ValidateRect(window, nullptr);
    return outcome != Outcome::Failed;
}

void PaintPageSurround(HDC dc)
{
    RECT client{};
    GetClientRect(ZelWindowFromDC(dc), &client);
    const RECT page = VisiblePixels(dc);
    const OwnedBrush grey{CreateSolidBrush(kSurroundGrey)};
    const InPixels inPixels{dc};
    ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
    FillRect(dc, &client, grey.Get());
}

bool RenderAreaToWindow(HWND window, HDC dc, const RECT& area)
{
    const RECT visible = VisiblePixels(dc);
    const RECT pixels = Intersection(PixelsUnder(DeviceMapping(dc), area), visible);
    SelectClipRgn(dc, OwnedRegion{CreateRectRgnIndirect(&pixels)}.Get());
    {
        const InPixels inPixels{dc};
        PatBlt(dc, pixels.left, pixels.top, Width(pixels), Height(pixels), BLACKNESS);
    }
    const Outcome outcome = ShowsLargeElement(dc)
                                ? RenderFinal(dc, visible, std::max<int>(kStripPixels / Width(visible), 1))
                                : RenderFinal(dc, pixels, Height(pixels));
    SelectClipRgn(dc, nullptr);
    if (outcome == Outcome::Stopped)
        InvalidateRect(window, nullptr, FALSE);
    return outcome != Outcome::Failed;
}

bool RenderSceneArea(HDC dc, const RECT& area)
{
    const RECT pixels = PixelsUnder(DeviceMapping(dc), area);
    return RenderFinal(dc, pixels, Height(pixels)) != Outcome::Failed;
}

void InvalidateSceneRect(HDC dc, const RECT& logical, int marginPixels)
{
    const HWND window = ZelWindowFromDC(dc);
    if (!window || IsEmpty(logical))
        return;
    const RECT pixels = Inflated(ToDevice(dc, logical), marginPixels, marginPixels);
    InvalidateRect(window, &pixels, FALSE);
}
