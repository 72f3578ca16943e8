// Charts: groups of plain polygons, which the user edits like any others once they are built.
#pragma once

#include "lvdesk/modeler/charts/chart_values.h"

struct GE;

// Adds a chart in the middle of the page, on the active layer, in one undo step, and answers its group. Null,
// with nothing changed, for a pie of nothing and when memory runs out.
GE* BuildChartGE(HDC dc, ChartKind kind, const ChartValues& values);

// The menu command: asks for the values, which are kept for the next time, and builds the chart.
void RunChartCommand(HDC dc, ChartKind kind);
