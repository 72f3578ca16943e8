// The polygons of the four charts, worked out from the page rectangle alone.
#pragma once

#include "lvdesk/modeler/charts/chart_values.h"

#include <vector>

struct ChartFace {
    POINT position;
    std::vector<POINT> points; // relative to the position; the last repeats the first
    COLORREF color;
};

// The faces that belong together: a bar's front, side and top, or a slice's top and its rim.
using ChartItem = std::vector<ChartFace>;

// The central half of the page. Both rectangles include their right and bottom edges.
RECT GetChartArea(const RECT& page);

// One item per bar or slice, in drawing order. A pie whose values are all zero has none.
std::vector<ChartItem> GetChartItems(ChartKind kind, const ChartValues& values, const RECT& page);

// The cosine and sine, times 1024, of an angle in hundredths of a degree.
int CosHundredths(int angle);
int SinHundredths(int angle);
