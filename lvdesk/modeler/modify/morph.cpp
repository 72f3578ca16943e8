#include "lvdesk/modeler/modify/morph.h"

#include "common/numeric.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/modify/curves.h"
#include "lvdesk/modeler/modify/morph_shapes.h"
#include "lvdesk/modeler/modify/series.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/update.h"

namespace {

RECT CenteredBounds(const GE* ge)
{
    return Offset(ge->bounds, POINT{} - Center(ge->bounds));
}

// Gives `model`, a bezier of the first element, the matched path to start from.
std::optional<MorphShapes> MatchBeziers(GE* model, GE* goal)
{
    const RECT box = Union(CenteredBounds(model), CenteredBounds(goal));
    const auto takeOutline = [](GE* bezier) {
        return Outline{OwnedPath{std::exchange(bezier->data.bezier.path, {})},
                       bezier->data.bezier.closed != 0};
    };
    std::optional<MorphShapes> shapes = MatchOutlines(takeOutline(model), takeOutline(goal), box);
    if (!shapes || !AppendPath(model->data.bezier.path, *shapes->from)) {
        AuxDebugPrint("Out of Memory \n");
        return std::nullopt;
    }
    return shapes;
}

void BlendStyle(const Series& series, const SpaceMorphRequest& request, int index)
{
    GEAttributes& style = series.Inner()[index]->attr;
    if (request.color.on)
        series.BlendColors(style, series.Fraction(index, request.color.acceleration));
    if (request.transparency.on)
        style.transparency =
            AddHalfAndTruncate(std::lerp(series.First()->attr.transparency, series.Last()->attr.transparency,
                                         series.Fraction(index, request.transparency.acceleration)));
}

} // namespace

namespace {

bool Morph(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path)
{
    if (elements.size() != 2)
        return false;
    const OwnedGE model = ConvertGEToBezier(dc, elements.front(), Bake::Yes);
    const OwnedGE goal = ConvertGEToBezier(dc, elements.back(), Bake::Yes);
    if (!model || !goal)
        return false;
    const std::optional<MorphShapes> shapes = MatchBeziers(model.get(), goal.get());
    if (!shapes || shapes->from->count == 0)
        return false;

    Operation operation{dc, elements};
    const std::vector<GE*> members =
        CreateSeries(dc, operation, elements.front(), elements.back(), request.count,
                     [&] { return CommitGE(dc, CopyGE(model.get()), GetLastGE(dc, kAnyGE), UNDO_COPY); });
    if (members.empty())
        return false;
    Series series{dc, request, members, path};
    if (!series.PlaceEnds())
        return false;

    for (int i = 0; i < request.count; ++i) {
        operation.Report("Morphing", i, (i + 1) * 100 / request.count);
        GE* ge = series.Inner()[i];
        InterpolateMorphPoints(*shapes, series.Fraction(i, request.shapeAcceleration),
                               ge->data.bezier.path.Points());
        BlendStyle(series, request, i);
        UpdateGE(dc, ge);
        MoveRefPointTo(dc, ge, {}, Center(model->bounds));
        series.PlaceInner(i);
    }
    series.Finish(operation, UNDO_MORPH, 0);
    return true;
}

} // namespace

bool MorphGE(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path)
{
    return RunWithUndoQuestion(dc, [&] { return Morph(dc, request, elements, path); });
}
