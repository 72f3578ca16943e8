/*
 * Lets the user edit a chart's numbers and colours. A table entry for the chart kind gives the
 * template, its number of rows and the controls it has, and one form function serves all the
 * kinds. That function reads and writes the caller's values directly, so there is no copy to hand
 * back when the dialog closes.
 */
#include "lvdesk/modeler/charts/chart_dialog.h"

#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/modeler/charts/chart_dialog_ids.h"

namespace {

struct ChartDialog {
    const char* templateName;
    int rows;
    bool coloredRows;
    bool hasDrop;
};

// In the order of ChartKind, which indexes it.
constexpr ChartDialog kDialogs[CHART_KIND_COUNT] = {
    {"BARCHART", kMaxChartRows, false, false},
    {"BARCHART2", kChartColors, true, false},
    {"PIECHART", kChartColors, true, false},
    {"PIECHART3D", kChartColors, true, true},
};

// Where other dialogs drop a bad character or clamp a number, these take the previous number back.
void StrictNumber(Form& form, int id, int& value, int minimum, int maximum)
{
    int typed = value;
    // Lets numbers beyond the limits through to the test below, which refuses them with a tone: 13
    // rows where 12 fit leaves the old count.
    if (!form.Number(id, typed,
                     {.range = {0, INT_MAX}, .spinRange = {{minimum, maximum}}, .revertsBadText = true}))
        return;
    if (typed >= minimum && typed <= maximum)
        value = typed;
    else
        PlayErrorTone();
}

void ChartForm(Form& form, const ChartDialog& dialog, ChartValues& chart)
{
    StrictNumber(form, IDC_CHART_COUNT, chart.count, kMinChartRows, dialog.rows);
    if (dialog.hasDrop)
        StrictNumber(form, IDC_CHART_DROP, chart.drop, 0, 100);

    // The count is read first, since it decides which rows are enabled.
    for (int row = 1; row <= dialog.rows; ++row) {
        const bool used = row <= chart.count;
        StrictNumber(form, IDC_CHART_VALUE(row), chart.values[row - 1], 0, 100);
        form.Enable({IDC_CHART_VALUE(row)}, used);
        if (dialog.coloredRows) {
            ChipInfo chip{used, chart.colors[row - 1]};
            form.Chip(IDC_CHART_COLOR(row), chip);
            form.Enable({IDC_CHART_COLOR(row)}, used);
            chart.colors[row - 1] = chip.color;
        }
    }
    // The ids from IDC_CHART_FRONT, 13 to 16, run in the order of BarChartColor.
    if (!dialog.coloredRows)
        for (int face = 0; face < BAR_COLOR_COUNT; ++face)
            form.Chip(IDC_CHART_FRONT + face, chart.colors[face]);
}

} // namespace

bool EditChartValues(HWND owner, ChartKind kind, ChartValues& values)
{
    const ChartDialog& dialog = kDialogs[kind];
    return RunDialog(dialog.templateName, owner, [&](Form& form) { ChartForm(form, dialog, values); }) ==
           IDOK;
}
