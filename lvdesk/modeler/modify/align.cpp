#include "lvdesk/modeler/modify/align.h"

#include "common/numeric.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/geometry/subpath.h"
#include "lvdesk/modeler/modify/placing.h"
#include "lvdesk/scene/outline.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"

#include <numeric>
#include <ranges>

namespace {

// How a track is travelled.
struct Route {
    const Track& track;
    bool loop = false;      // its end is its start, so the last element stays a step short of it
    bool backwards = false; // from its end, with the elements still facing its own way
};

bool AlignToPoint(HDC dc, const AlignParams& params, Elements elements)
{
    POINT anchor;
    if (params.target == ALIGN_TO_PAGE) {
        const SIZE page = GetSceneUnits(dc).page;
        anchor = GetBoxRefPoint({0, 0, page.cx, page.cy}, params.reference);
    } else {
        const bool toFirst = params.target == ALIGN_TO_FIRST;
        anchor = GetGERefPoint(dc, toFirst ? elements.front() : elements.back(), params.reference);
        elements = elements.subspan(toFirst ? 1 : 0, elements.size() - 1);
    }
    if (!RecordAll(dc, elements, UNDO_JUSTIFY))
        return false;
    for (GE* ge : elements)
        MoveRefPointTo(dc, ge, params.reference, anchor);
    return true;
}

int GetUprightWidth(HDC dc, GE* ge)
{
    const OnExit update{[&] { UpdateGE(dc, ge); }};
    const Restore angle{ge->angle, static_cast<float>(ge->angle - GetTotalAngle(ge))};
    UpdateGE(dc, ge);
    return InclusiveWidth(ge->bounds);
}

// How much of the track's length each element takes up. Those at its ends overhang it.
std::vector<double> GetWidthsOnTrack(HDC dc, Elements elements, HorizontalReference reference, bool loop)
{
    std::vector<double> widths;
    for (GE* ge : elements)
        widths.push_back(GetUprightWidth(dc, ge));

    const bool leftEdge = reference == REF_LEFT || reference == REF_ORIGIN;
    const double ahead = leftEdge ? 1 : reference == REF_RIGHT ? 0 : 0.5;
    widths.front() = std::trunc(ahead * widths.front());
    if (!loop)
        widths.back() = std::trunc((1 - ahead) * widths.back());
    return widths;
}

// The fraction of the track at which each element stands.
std::vector<double> GetStations(HDC dc, const AlignParams& params, Elements elements, const Route& route)
{
    const size_t steps = route.loop ? elements.size() : elements.size() - 1;
    const double length = route.track.Length();
    std::vector<double> stations(elements.size());
    if (steps == 0 || length <= 0)
        return stations;

    const std::vector<double> widths =
        params.proportional ? GetWidthsOnTrack(dc, elements, params.reference.horizontal, route.loop)
                            : std::vector<double>(elements.size());
    const double gap = (length - std::accumulate(widths.begin(), widths.end(), 0.0)) / steps;
    for (size_t i = 1; i < stations.size(); ++i)
        stations[i] = i == steps ? 1 : stations[i - 1] + (widths[i - 1] + gap) / length;
    return stations;
}

bool AlignAlong(HDC dc, const AlignParams& params, Elements elements, const Route& route)
{
    if (elements.empty() || !RecordAll(dc, elements, UNDO_JUSTIFY))
        return false;
    const std::vector<double> stations = GetStations(dc, params, elements, route);
    for (size_t i = 0; i < elements.size(); ++i) {
        const PathPosition place = route.track.At(route.backwards ? 1 - stations[i] : stations[i]);
        if (params.rotate)
            TurnGETo(dc, elements[i], params.addedDegrees * kPi / 180 + place.angle);
        MoveRefPointTo(dc, elements[i], params.reference, place.point);
    }
    return true;
}

// The last selected polygon, or null.
GE* FindPolygon(Elements elements)
{
    const auto newestFirst = std::views::reverse(elements);
    const auto polygon = std::ranges::find(newestFirst, GE_POLY, &GE::type);
    return polygon == newestFirst.end() ? nullptr : *polygon;
}

bool AlignToPolygon(HDC dc, const AlignParams& params, Elements elements)
{
    GE* polygon = FindPolygon(elements);
    if (!polygon)
        return false;
    const std::optional<Outline> outline = GetGEPath(dc, polygon, OutlineSpace::Scene);
    if (!outline || outline->path->count == 0)
        return false;

    std::vector<GE*> others{elements.begin(), elements.end()};
    std::erase(others, polygon);
    return AlignAlong(dc, params, others, {Track{*outline->path, {}}, outline->closed, params.reverse});
}

bool AlignToPath(HDC dc, const AlignParams& params, Elements elements, const GE* path)
{
    std::optional<OwnedPath> copy = CopyPath(path->data.bezier.path);
    if (!copy)
        return false;
    BezierData bezier = path->data.bezier;
    bezier.path = **copy;
    if (params.reverse)
        ReversePath(bezier);
    return AlignAlong(dc, params, elements, {Track{bezier.path, path->Position()}});
}

bool Align(HDC dc, const AlignParams& params, Elements elements, const GE* path)
{
    switch (params.target) {
    case ALIGN_TO_POLYGON: return AlignToPolygon(dc, params, elements);
    case ALIGN_TO_PATH: return AlignToPath(dc, params, elements, path);
    default: return AlignToPoint(dc, params, elements);
    }
}

} // namespace

bool AlignObjectsGE(HDC dc, const AlignParams& params, Elements elements, const GE* path)
{
    return RunWithUndoQuestion(dc, [&] {
        Operation operation{dc, elements};
        // Nothing to line up along: the user sees that by the selection having gone.
        if (params.target == ALIGN_TO_POLYGON && !FindPolygon(elements)) {
            operation.LeaveDeselected();
            return false;
        }
        if (elements.empty() || !Align(dc, params, elements, path))
            return false;
        operation.Finish(UNDO_JUSTIFY, elements);
        return true;
    });
}

void ReversePath(BezierData& bezier)
{
    for (const SubpathInfo& subpath : BuildSubpathTable(bezier.path, bezier.closed)) {
        const PolyDrawPath part = bezier.path.Section(subpath.first, subpath.last);
        BYTE& lastType = part.Types().back();
        lastType &= ~PT_CLOSEFIGURE;
        std::ranges::reverse(part.Points());
        std::ranges::reverse(part.Nodes());
        // A type describes the segment that arrives at its point, and the move stays in front.
        std::ranges::reverse(part.Types().subspan(1));
        for (int i = 1; i < part.count; ++i) {
            NodeKind& kind = part.nodes[i].kind;
            if (kind == NODE_CUSP || kind == NODE_LINE)
                kind = part.IsLine(i) ? NODE_LINE : NODE_CUSP;
        }
        if (subpath.closed)
            lastType |= PT_CLOSEFIGURE;
    }
}
