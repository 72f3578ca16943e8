/*
 * Turns chart values into closed polygons, using integer arithmetic but for the cosine of whole
 * degrees. The chart area is cut from the page first; bars are then laid out across it, each as
 * three faces, while pies are built slice by slice from a fan of rim points. A 3D slice reuses the
 * rim points of its top for its side, so the two meet exactly. Nothing is kept between calls.
 */
#include "lvdesk/modeler/charts/chart_geometry.h"

#include "common/numeric.h"
#include "common/rect.h"

#include <numeric>

namespace {

constexpr int kDegree = 100;
constexpr int kHalfTurn = 180 * kDegree;
constexpr int kFullTurn = 360 * kDegree;
constexpr int kUnitLength = 1024;

// Bars take this share of the chart's width and height, and a front this share of its bar.
constexpr int kBarPercent = 68;
constexpr int kBarSideShade = 70;
constexpr int kBarTopShade = 50;
constexpr int kPieRimShade = 85;

SIZE InclusiveSize(const RECT& rect)
{
    return {InclusiveWidth(rect), InclusiveHeight(rect)};
}

COLORREF Shade(COLORREF color, int percent)
{
    return RGB(GetRValue(color) * percent / 100, GetGValue(color) * percent / 100,
               GetBValue(color) * percent / 100);
}

int CosDegrees(int degrees)
{
    return RoundToNearest(std::cos(degrees * kPi / 180) * kUnitLength);
}

// A closed face through four corners, positioned midway between two points.
ChartFace Quadrilateral(const std::array<POINT, 4>& corners, POINT from, POINT to, COLORREF color)
{
    // An odd distance rounds up: from 10 to 15 the middle is 10 + 6 / 2 = 13.
    ChartFace face{{from.x + (to.x - from.x + 1) / 2, from.y + (to.y - from.y + 1) / 2}, {}, color};
    for (const POINT corner : corners)
        face.points.push_back(corner - face.position);
    face.points.push_back(face.points.front());
    return face;
}

// The depth shifts the back edges equally right and up; y grows downwards, so it is subtracted
// there. The faces come out as front, side, top.
ChartItem Bar(const RECT& front, int depth, COLORREF frontColor, COLORREF sideColor, COLORREF topColor)
{
    const auto [left, top, right, base] = front;
    const LONG backRight = right + depth;
    const LONG backTop = top - depth;
    return {
        Quadrilateral({{{left, base}, {right, base}, {right, top}, {left, top}}}, {left, base}, {right, top},
                      frontColor),
        Quadrilateral({{{right, base}, {backRight, base - depth}, {backRight, backTop}, {right, top}}},
                      {right, base}, {backRight, backTop}, sideColor),
        Quadrilateral({{{right, top}, {backRight, backTop}, {left + depth, backTop}, {left, top}}},
                      {left, top}, {backRight, backTop}, topColor),
    };
}

// The count must not be zero. With an area 500 wide and 4 bars, the slots share 340 and are 85
// each, and the 5 gaps share 160 and are 32 each; a front takes 57 of its slot and the remaining
// 28 become the depth.
std::vector<ChartItem> Bars(ChartKind kind, const ChartValues& chart, const RECT& area)
{
    const SIZE size = InclusiveSize(area);
    const int slot = size.cx * kBarPercent / 100 / chart.count;
    const int gap = size.cx * (100 - kBarPercent) / 100 / (chart.count + 1);
    const int width = slot * kBarPercent / 100;
    const int fullHeight = size.cy * kBarPercent / 100;
    // Centres the tallest possible front: in a height of 400 it is 272 tall, and the base lies 64
    // above the bottom edge.
    const int base = area.bottom + (fullHeight - size.cy) / 2;

    std::vector<ChartItem> bars;
    for (int i = 0; i < chart.count; ++i) {
        const int left = area.left + gap * (i + 1) + slot * i;
        const RECT front{left, base - chart.values[i] * fullHeight / 100, left + width, base};
        const auto& colors = chart.colors;
        bars.push_back(kind == CHART_BAR
                           ? Bar(front, slot - width, colors[BAR_FRONT], colors[BAR_SIDE], colors[BAR_TOP])
                           : Bar(front, slot - width, colors[i], Shade(colors[i], kBarSideShade),
                                 Shade(colors[i], kBarTopShade)));
    }
    return bars;
}

// The centre, a point on the rim for every degree, and the centre again.
ChartFace BuildPieTopFace(POINT center, SIZE radius, int start, int end, COLORREF color)
{
    ChartFace face{center, {{0, 0}}, color};
    // Both angles are whole degrees, so the loop ends exactly on the end angle and neighbouring
    // slices share a rim point.
    for (int angle = start; angle <= end; angle += kDegree)
        face.points.push_back(
            {radius.cx * CosHundredths(angle) / kUnitLength, radius.cy * SinHundredths(angle) / kUnitLength});
    face.points.push_back({0, 0});
    return face;
}

// Only the first half turn of the rim faces the viewer.
ChartFace BuildPieSideFace(const ChartFace& top, int depth, int start, int end)
{
    // The caller passes only slices that start before the half turn. From 170 to 190 degrees the
    // rim stops at 180 and has 11 points; index 0 of the top is the centre and is skipped.
    const int rimPoints = (std::min(end, kHalfTurn) - start) / kDegree + 1;
    ChartFace face{top.position, {}, Shade(top.color, kPieRimShade)};
    for (int i = 1; i <= rimPoints; ++i)
        face.points.push_back(top.points[i]);
    for (int i = rimPoints; i >= 1; --i)
        face.points.push_back({top.points[i].x, top.points[i].y + depth});
    face.points.push_back(top.points[1]);
    return face;
}

std::vector<ChartItem> Slices(const ChartValues& chart, POINT center, SIZE radius, int depth)
{
    const int sum = std::accumulate(chart.values.begin(), chart.values.begin() + chart.count, 0);
    if (sum <= 0 || radius.cx <= 0 || radius.cy <= 0)
        return {};

    std::vector<ChartItem> slices;
    int start = 0;
    for (int i = 0; i < chart.count; ++i) {
        // Rounded down to whole degrees; the last slice takes what is left. Seven equal values
        // give six slices of 51 degrees and a last one of 54.
        const int sweep = chart.values[i] * kFullTurn / sum / kDegree * kDegree;
        const int end = i == chart.count - 1 ? kFullTurn : start + sweep;
        ChartItem slice{BuildPieTopFace(center, radius, start, end, chart.colors[i])};
        if (depth > 0 && start < kHalfTurn)
            slice.push_back(BuildPieSideFace(slice.front(), depth, start, end));
        slices.push_back(std::move(slice));
        start = end;
    }
    return slices;
}

} // namespace

RECT GetChartArea(const RECT& page)
{
    const SIZE size = InclusiveSize(page);
    const LONG left = page.left + size.cx / 4;
    const LONG top = page.top + size.cy / 4;
    // Less one because the edges are inclusive: a page from 0 to 799 gives 200 to 599, which is
    // 400 wide.
    return {left, top, left + size.cx / 2 - 1, top + size.cy / 2 - 1};
}

std::vector<ChartItem> GetChartItems(ChartKind kind, const ChartValues& values, const RECT& page)
{
    const RECT area = GetChartArea(page);
    const SIZE size = InclusiveSize(area);
    const SIZE half{size.cx / 2, size.cy / 2};
    switch (kind) {
    case CHART_PIE:
        return Slices(values, {page.left + 2 * half.cx, area.top + half.cx}, {half.cx, half.cx}, 0);
    case CHART_PIE3D:
        return Slices(values, {area.left + half.cx, area.top + half.cy}, half, values.drop * half.cx / 100);
    default: return Bars(kind, values, area);
    }
}

int CosHundredths(int angle)
{
    // The remainder of a negative angle is negative, so a full turn is added: -9000 becomes 27000.
    angle = (angle % kFullTurn + kFullTurn) % kFullTurn;
    const int degrees = angle / kDegree;
    const int below = CosDegrees(degrees);
    // Linear between whole degrees: 6050 lies between 512 and 496 and gives 504.
    return below + (CosDegrees(degrees + 1) - below) * (angle % kDegree) / kDegree;
}

int SinHundredths(int angle)
{
    return CosHundredths(angle - kHalfTurn / 2);
}
