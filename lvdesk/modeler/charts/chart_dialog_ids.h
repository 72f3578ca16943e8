/*
 * Numbers the chart dialogs' controls: row 3 has its value at 301, its colour at 303.
 */
#pragma once

#define IDC_CHART_FRONT 13
#define IDC_CHART_TOP 14
#define IDC_CHART_SIDE 15
#define IDC_CHART_BACKGROUND 16
#define IDC_CHART_COUNT 91
#define IDC_CHART_DROP 96

// Rows count from 1.
#define IDC_CHART_VALUE(row) (100 * (row) + 1)
#define IDC_CHART_COLOR(row) (100 * (row) + 3)
