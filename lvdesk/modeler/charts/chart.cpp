/*
 * Turns chart values into a group of filled polygons on the page, with a background rectangle
 * behind bar charts. RunChartCommand asks for the values and passes them to BuildChartGE, which
 * computes all faces before it touches the scene. BuildChart then opens one undo step and commits
 * the faces from the bottom up through ChartGroup. A null element stops the work at once and comes
 * back to the caller as a null chart.
 */
#include "lvdesk/modeler/charts/chart.h"

#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/charts/chart_dialog.h"
#include "lvdesk/modeler/charts/chart_geometry.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/scene_view.h"

namespace {

constexpr COLORREF kGradientStart = RGB(128, 128, 128);
constexpr COLORREF kGradientEnd = RGB(255, 255, 255);

// In one colour, without an outline.
OwnedGE CreateChartShape(HDC dc, GEType type, POINT position, COLORREF color)
{
    OwnedGE ge = CreateGE(type);
    if (!ge)
        return nullptr;
    ge->SetPosition(position);
    ge->layer = SceneOf(dc).layers.activeLayer;
    ge->attr.pen.lopnStyle = PS_NULL;
    ge->attr.brush.lbColor = ge->attr.colors[0] = color;
    // One bit for each entry of `colors` in use: here the first alone, in the gradient background
    // the first two.
    ge->attr.colorMask = 0b1;
    ge->attr.antiAlias = TRUE;
    return ge;
}

OwnedGE CreatePolygonGE(HDC dc, const ChartFace& face)
{
    OwnedGE ge = CreateChartShape(dc, GE_POLY, face.position, face.color);
    ZelPtr<POINT[]> points = ZelAllocArray<POINT>(face.points.size());
    if (!ge || !points)
        return nullptr;
    std::ranges::copy(face.points, points.get());
    // The points are stored as they come, so a face must give them relative to its position. The
    // array is released only here, after both allocations are known to have worked, and so is not
    // lost on the early return.
    ge->data.poly = {TRUE, static_cast<int32_t>(face.points.size()), points.release()};
    return ge;
}

OwnedGE CreateBackground(HDC dc, ChartKind kind, const ChartValues& values)
{
    const RECT area = GetChartArea(GetPageRect(dc));
    OwnedGE ge = CreateChartShape(dc, GE_RECT, Center(area), values.colors[BAR_BACKGROUND]);
    if (!ge)
        return nullptr;
    ge->data.box = {InclusiveWidth(area), InclusiveHeight(area)};
    ge->attr.antiAlias = kind == CHART_BAR2;
    // The gradient replaces the colour set above, so the background colour among the values shows
    // only in a CHART_BAR chart.
    if (kind == CHART_BAR2) {
        GEAttributes& style = ge->attr;
        style.fillKind = FILL_LINEAR;
        style.brush.lbColor = 0;
        style.colors[0] = kGradientStart;
        style.colors[1] = kGradientEnd;
        style.colorMask = 0b11;
        style.cycles = 1;
    }
    return ge;
}

// Gathers the elements of one group, from the bottom up. A failure has rolled the undo step back.
class ChartGroup {
public:
    explicit ChartGroup(HDC dc) : dc_{dc} {}

    bool Add(GE* ge)
    {
        // Elements arrive bottom first, so each goes to the front. A null is inserted too, but the
        // false answer makes BuildChart give up before the group is closed.
        members_.insert(members_.begin(), ge);
        return ge != nullptr;
    }
    bool Add(OwnedGE ge) { return Add(CommitGE(dc_, std::move(ge), GetLastGE(dc_, kAnyGE))); }
    bool Add(const ChartItem& item)
    {
        // Stops at the first face that fails, so no later one is committed after the rollback.
        return std::ranges::all_of(item,
                                   [&](const ChartFace& face) { return Add(CreatePolygonGE(dc_, face)); });
    }

    GE* Close() const { return GroupGE(dc_, members_); }

private:
    HDC dc_;
    std::vector<GE*> members_; // top-most first
};

GE* BuildChart(HDC dc, ChartKind kind, const std::vector<ChartItem>& items, const ChartValues& values)
{
    BeginUndoStep(dc);
    ChartGroup chart{dc};
    const bool bars = kind == CHART_BAR || kind == CHART_BAR2;
    if (bars && !chart.Add(CreateBackground(dc, kind, values)))
        return nullptr;
    for (const ChartItem& item : items) {
        // A slice stays with its rim when the chart is ungrouped.
        ChartGroup slice{dc};
        // Three slices of two faces each become three groups inside the chart's group. Bars, and
        // slices of a single face, put their faces straight into the chart, and the slice group
        // stays unused.
        const bool added =
            !bars && item.size() > 1 ? slice.Add(item) && chart.Add(slice.Close()) : chart.Add(item);
        if (!added)
            return nullptr;
    }
    GE* group = chart.Close();
    if (group)
        InvalidateSceneRect(dc, group->fullBounds);
    return group;
}

} // namespace

GE* BuildChartGE(HDC dc, ChartKind kind, const ChartValues& values)
{
    const std::vector<ChartItem> items = GetChartItems(kind, values, GetPageRect(dc));
    // Leaves before an undo step is opened, so values that yield no items do not touch the
    // history.
    if (items.empty())
        return nullptr;
    return RunWithUndoQuestion(dc, [&] { return BuildChart(dc, kind, items, values); });
}

void RunChartCommand(HDC dc, ChartKind kind)
{
    // Keeps one set of values per kind between calls, so the dialog opens with what was entered
    // last. A count of 0 marks a set not filled yet, which then gets the defaults.
    static std::array<ChartValues, CHART_KIND_COUNT> kept;
    ChartValues& values = kept[kind];
    if (values.count == 0)
        values = DefaultChartValues(kind);
    if (EditChartValues(gApp.frame, kind, values))
        BuildChartGE(dc, kind, values);
}
