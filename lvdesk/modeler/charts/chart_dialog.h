// The dialogs of the four charts.
#pragma once

#include "lvdesk/modeler/charts/chart_values.h"

// True for OK. What the user has changed stays in the values after Cancel too.
bool EditChartValues(HWND owner, ChartKind kind, ChartValues& values);
