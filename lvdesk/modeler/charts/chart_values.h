// The numbers and colours that the user chooses for a chart.
#pragma once

#include "common/win32.h"

#include <array>

enum ChartKind { CHART_BAR, CHART_BAR2, CHART_PIE, CHART_PIE3D, CHART_KIND_COUNT };

constexpr int kMinChartRows = 2;
constexpr int kMaxChartRows = 12;
constexpr int kChartColors = 8;

// The plain bar chart colours the faces of all its bars alike; these index its colours.
enum BarChartColor { BAR_FRONT, BAR_TOP, BAR_SIDE, BAR_BACKGROUND, BAR_COLOR_COUNT };

struct ChartValues {
    int count = 0;                               // bars or slices in use
    std::array<int, kMaxChartRows> values{};     // 0 to 100
    std::array<COLORREF, kChartColors> colors{}; // one per row, or indexed by BarChartColor
    int drop = 0;                                // thickness of the 3D pie, in percent of its half width
};

constexpr ChartValues DefaultChartValues(ChartKind kind)
{
    constexpr std::array<COLORREF, kChartColors> kRowColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                               0xFF00FF, 0xFFFF00, 0x7F7FFF, 0x00F7FF};
    switch (kind) {
    case CHART_BAR:
        return {
            12, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}, {0xFFC800, 0xFFFF00, 0xFF8200, 0x00327D}};
    case CHART_BAR2: return {8, {10, 20, 30, 40, 50, 60, 70, 80}, kRowColors};
    default: return {8, {50, 50, 50, 50, 50, 50, 50, 50}, kRowColors, 20};
    }
}
