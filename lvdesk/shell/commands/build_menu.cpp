/*
 * Ties the drawing commands to single calls on the active document: the element commands start
 * building one type of element, the chart commands run one kind of chart. Nothing is checked here,
 * because the dispatcher calls a handler only when its command applies.
 */
#include "lvdesk/modeler/build/build_ge.h"
#include "lvdesk/modeler/charts/chart.h"
#include "lvdesk/shell/commands/command.h"

namespace {

// The type is a template argument, so each row has a handler of its own.
constexpr CommandRow kRows[] = {
    {CMD_BUILD_ARC, OnDocument<BeginBuildGE, GE_ARC>},
    {CMD_BUILD_BEZIER, OnDocument<BeginBuildGE, GE_BEZIER>},
    {CMD_BUILD_CIRCLE, OnDocument<BeginBuildGE, GE_CIRCLE>},
    {CMD_BUILD_ELLIPSE, OnDocument<BeginBuildGE, GE_ELLIPSE>},
    {CMD_BUILD_LINE, OnDocument<BeginBuildGE, GE_LINE>},
    {CMD_BUILD_POLYGON, OnDocument<BeginBuildGE, GE_POLY>},
    {CMD_BUILD_RECTANGLE, OnDocument<BeginBuildGE, GE_RECT>},
    {CMD_BUILD_REG_POLYGON, OnDocument<BeginBuildGE, GE_REGPOLY>},
    {CMD_BUILD_SQUARE, OnDocument<BeginBuildGE, GE_SQUARE>},
    {CMD_BUILD_TEXT, OnDocument<BeginBuildGE, GE_TEXT>},
    {CMD_BUILD_IMAGE, OnDocument<BeginBuildGE, GE_IMAGE>},
    {CMD_BUILD_BAR_CHART, OnDocument<RunChartCommand, CHART_BAR>},
    {CMD_BUILD_BAR_CHART_2, OnDocument<RunChartCommand, CHART_BAR2>},
    {CMD_BUILD_PIE_CHART, OnDocument<RunChartCommand, CHART_PIE>},
    {CMD_BUILD_PIE_CHART_3D, OnDocument<RunChartCommand, CHART_PIE3D>},
};

} // namespace

const CommandTable kBuildCommands{kRows};
