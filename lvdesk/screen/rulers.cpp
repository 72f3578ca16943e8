#include "lvdesk/screen/rulers.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "common/text.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/scene/view.h"

#include <limits>
#include <span>
#include <vector>

namespace {

constexpr int kNoMarker = -1;
constexpr COLORREF kMarkerColor = 0xFFFF00;
// A level whose ticks would lie this close or closer is left out.
constexpr int kCrowdedPixels = 10;
// From here on pixel labels would not fit into the left ruler, and count in tens.
constexpr int kLongPixelLabel = 1000;
constexpr int kLabelInset = 2;

// In page units, finest first.
constexpr double kInchSteps[] = {0.125, 0.25, 0.5, 1, 2, 4, 8, 16, 32, 64};
constexpr double kMillimetreSteps[] = {1, 5, 10, 50, 100, 500, 1000, 5000};
constexpr double kPixelSteps[] = {5, 10, 50, 100, 500, 1000, 5000, 10000};

struct RulerScale {
    std::span<const double> steps;
    const char* cornerLabel;
    int fontHeight;
    int labelDivisor = 1;
    int cornerIndent = kLabelInset;
    int topLabelInset = kLabelInset;
};

// One ruler, described along and across its length so that the same code draws both.
struct Ruler {
    bool horizontal;
    RECT band;          // pixels, all edges included
    double first, last; // the page units at its two ends
    double pixelsPerUnit;

    int Outer() const { return horizontal ? band.top : band.left; }
    int Inner() const { return horizontal ? band.bottom : band.right; }
    POINT At(int along, int across) const { return horizontal ? POINT{along, across} : POINT{across, along}; }
    int PixelOf(double value) const
    {
        return (horizontal ? band.left : band.top) + RoundHalfUp((value - first) * pixelsPerUnit);
    }

    // The multiples of the step that lie on it.
    std::vector<double> Multiples(double step) const
    {
        std::vector<double> values;
        for (int k = Truncate(std::ceil(first / step)); k * step <= last; ++k)
            values.push_back(k * step);
        return values;
    }
};

RulerScale ScaleOf(HDC dc)
{
    constexpr int kInchFont = kRulerBand * 6 / 12;
    constexpr int kOtherFont = kRulerBand * 6 / 10;
    switch (GetPageUnits(dc)) {
    case UNIT_INCHES:
        return {.steps = kInchSteps,
                .cornerLabel = "In",
                .fontHeight = kInchFont,
                .cornerIndent = 4,
                .topLabelInset = 1};
    case UNIT_MILLIMETRES: return {kMillimetreSteps, "MM", kOtherFont};
    default: break;
    }
    const RECT visible = GetVisibleRect(dc);
    if (std::max(visible.right, visible.bottom) / GetUnitScale(dc, UNIT_PIXELS) >= kLongPixelLabel)
        return {kPixelSteps, "10X", kOtherFont, 10};
    return {kPixelSteps, "", kOtherFont};
}

// Fills a box whose edges are all included.
void Fill(HDC dc, const RECT& box, COLORREF color)
{
    const RECT area{box.left, box.top, box.right + 1, box.bottom + 1};
    SetDCBrushColor(dc, color);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawRaisedBox(HDC dc, const RECT& box)
{
    const RECT inside = Inflated(box, -1, -1);
    Fill(dc, box, GetSysColor(COLOR_BTNTEXT));
    Fill(dc, inside, GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, {inside.left, inside.top, inside.right - 1, inside.bottom - 1}, RGB(255, 255, 255));
    Fill(dc, Inflated(inside, -1, -1), GetSysColor(COLOR_BTNFACE));
}

// The white line before each dark one gives the etched look.
void DrawRulerTicks(HDC dc, const Ruler& ruler, double step, int length)
{
    for (const double value : ruler.Multiples(step)) {
        const int at = ruler.PixelOf(value);
        const RECT tick = RectBetween(ruler.At(at, ruler.Inner() - length), ruler.At(at, ruler.Inner() - 1));
        if (value > ruler.first)
            Fill(dc, Offset(tick, ruler.At(-1, 0)), RGB(255, 255, 255));
        Fill(dc, tick, GetSysColor(COLOR_BTNTEXT));
    }
}

void DrawLabel(HDC dc, POINT at, const RECT& box, const std::string& text)
{
    ExtTextOutA(dc, at.x, at.y, ETO_CLIPPED, &box, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

// Every step gets its label. The finest ticks start a quarter of the way in and would run through the digits,
// so a label stands on the ruler's face colour, which covers the ticks only where it stands and leaves the
// ruler's frame and highlight alone. Where labels grow longer than their step, that cell would cover the end
// of the label before and leave neither readable: such a label is left out.
void DrawLabels(HDC dc, const Ruler& ruler, const RulerScale& scale, double step)
{
    const RECT face{ruler.band.left + 2, ruler.band.top + 2, ruler.band.right - 1, ruler.band.bottom - 1};
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    const int across = ruler.Outer() + (ruler.horizontal ? scale.topLabelInset : kLabelInset);
    int free = std::numeric_limits<int>::min(); // along the ruler, from the end of the last label's cell
    for (const double value : ruler.Multiples(step)) {
        const std::string text = Format(step < 1 ? "%.2f" : "%.0f", value / scale.labelDivisor);
        const int along = ruler.PixelOf(value) + kLabelInset;
        if (along < free)
            continue;
        SIZE cell{}; // a failed measure takes no room
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &cell);
        DrawLabel(dc, ruler.At(along, across), face, text);
        free = along + (ruler.horizontal ? cell.cx : cell.cy);
    }
    SetBkMode(dc, TRANSPARENT);
}

void DrawRuler(HDC dc, const Ruler& ruler, const RulerScale& scale)
{
    DrawRaisedBox(dc, ruler.band);
    const RECT face = Inflated(ruler.band, -2, -2);
    const POINT faceEnd = BottomRight(face);
    const POINT faceStart = ruler.horizontal ? POINT{face.left, face.bottom} : POINT{face.right, face.top};
    Fill(dc, RectBetween(faceStart, faceEnd), GetSysColor(COLOR_BTNSHADOW));

    // How far from the outer edge the ticks of the first two levels drawn start; every later level starts
    // one pixel inside it.
    constexpr int kFirstTickStarts[] = {kRulerBand / 4, kRulerBand / 2};
    size_t level = 0;
    double labelStep = 0;
    for (const double step : scale.steps) {
        if (RoundHalfUp(step * ruler.pixelsPerUnit) <= kCrowdedPixels)
            continue;
        const bool amongFirstTwo = level < std::size(kFirstTickStarts);
        const int start = amongFirstTwo && step != scale.steps.back() ? kFirstTickStarts[level] : 1;
        DrawRulerTicks(dc, ruler, step, kRulerBand - start);
        if (amongFirstTwo)
            labelStep = step;
        ++level;
    }
    if (level > 0)
        DrawLabels(dc, ruler, scale, labelStep);
}

// The two bands in pixels, which lie just outside the viewport.
RECT TopBand(const RECT& viewport)
{
    return {viewport.left, viewport.top - 1 - kRulerBand, viewport.right, viewport.top - 1};
}

RECT LeftBand(const RECT& viewport)
{
    return {viewport.left - 1 - kRulerBand, viewport.top, viewport.left - 1, viewport.bottom};
}

void InvertMarkers(HDC dc, const RECT& viewport)
{
    const ViewRecord& view = ViewOf(dc);
    if (view.rulerMarkerX == kNoMarker || view.rulerMarkerY == kNoMarker)
        return;
    const POINT marked = ToDevice(dc, POINT{view.rulerMarkerX, view.rulerMarkerY});
    const POINT at{std::clamp(marked.x, viewport.left, viewport.right),
                   std::clamp(marked.y, viewport.top, viewport.bottom)};

    const InPixels inPixels{dc};
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, kMarkerColor);
    PatBlt(dc, at.x, viewport.top - kRulerBand, 1, kRulerBand, PATINVERT);
    PatBlt(dc, viewport.left - kRulerBand, at.y, kRulerBand, 1, PATINVERT);
}

void DrawBands(HDC dc, const RECT& viewport)
{
    const RECT visible = GetVisibleRect(dc);
    const double unit = GetUnitScale(dc, GetPageUnits(dc));
    const Ruler top{true, TopBand(viewport), visible.left / unit, visible.right / unit,
                    unit * InclusiveWidth(viewport) / InclusiveWidth(visible)};
    const Ruler left{false, LeftBand(viewport), visible.top / unit, visible.bottom / unit,
                     unit * InclusiveHeight(viewport) / InclusiveHeight(visible)};
    const RECT corner{left.band.left, top.band.top, left.band.right, top.band.bottom};
    const RulerScale scale = ScaleOf(dc);

    LOGFONTA description{.lfHeight = scale.fontHeight};
    const OwnedFont font{CreateFontIndirectA(&description)};
    const HiddenCursor hidden;
    const InPixels inPixels{dc};
    SelectObject(dc, font.Get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, TRANSPARENT);

    DrawRuler(dc, top, scale);
    DrawRuler(dc, left, scale);
    DrawRaisedBox(dc, corner);
    DrawLabel(dc, TopLeft(corner) + POINT{scale.cornerIndent, kLabelInset}, corner, scale.cornerLabel);
}

// Most repaints are of an element or two, far from the rulers.
bool ClipReachesRulers(HDC dc, const RECT& viewport)
{
    const InPixels inPixels{dc};
    RECT clip;
    return GetClipBox(dc, &clip) != NULLREGION && (clip.left < viewport.left || clip.top < viewport.top);
}

} // namespace

bool GetRulers(const SceneHeader& scene)
{
    return scene.viewFlags & VIEW_RULERS;
}

void SetRulers(SceneHeader& scene, bool show)
{
    scene.SetViewFlag(VIEW_RULERS, show);
}

void DrawRulers(HDC dc)
{
    const std::optional<RECT> viewport = GetRulers(SceneOf(dc)) ? ComputeViewportRect(dc) : std::nullopt;
    if (!viewport)
        return;
    ViewOf(dc).rulerMarkerSuspend = 0;
    if (!ClipReachesRulers(dc, *viewport))
        return;
    DrawBands(dc, *viewport);
    // The markers are drawn again rather than forgotten. A repaint may cover only part of a ruler, and a
    // marker outside it stays on the screen: forgotten, it would never be erased. Drawn under the same
    // clipping as the bands, every marker is whole again, and the next move erases it.
    InvertMarkers(dc, *viewport);
}

void TrackCursorPosition(HDC dc, POINT position)
{
    ViewRecord& view = ViewOf(dc);
    const RECT& visible = view.visibleRect;
    const POINT inside{std::clamp(position.x, visible.left, visible.right),
                       std::clamp(position.y, visible.top, visible.bottom)};
    if (inside == position)
        SetStatusText(PANE_POSITION, FormatSizeText(dc, position.x, position.y));
    else
        ClearStatusText(PANE_POSITION);

    if (!GetRulers(SceneOf(dc)) || view.rulerMarkerSuspend > 0)
        return;
    if (const std::optional<RECT> viewport = ComputeViewportRect(dc)) {
        InvertMarkers(dc, *viewport);
        view.rulerMarkerX = inside.x;
        view.rulerMarkerY = inside.y;
        InvertMarkers(dc, *viewport);
    }
}

void SuspendRulerMarkers(HDC dc)
{
    ++ViewOf(dc).rulerMarkerSuspend;
}

void ResumeRulerMarkers(HDC dc)
{
    int& suspensions = ViewOf(dc).rulerMarkerSuspend;
    suspensions = std::max(suspensions - 1, 0);
}

void EnableViewZoom(HDC dc)
{
    ViewOf(dc).zoomEnabled = true;
}

void DisableViewZoom(HDC dc)
{
    ViewOf(dc).zoomEnabled = false;
}
