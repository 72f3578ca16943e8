#include "lvdesk/modeler/modify/space.h"

#include "common/numeric.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/modeler/modify/series.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/update.h"

namespace {

struct Extent {
    double width, height;
};

// The size that the element has at a scale of 1.
Extent GetUnscaledExtent(HDC dc, GE* ge)
{
    const RECT box = GetGEBaseBounds(dc, ge).value_or(RECT{});
    return {1.0 * InclusiveWidth(box) * ge->baseScaleX, 1.0 * InclusiveHeight(box) * ge->baseScaleY};
}

Extent GetExtent(HDC dc, GE* ge)
{
    const Extent unscaled = GetUnscaledExtent(dc, ge);
    return {unscaled.width * ge->scaleX, unscaled.height * ge->scaleY};
}

// A scale of 0 could never be stretched again.
void ScaleToLength(float& scale, double unscaled, double length)
{
    if (unscaled != 0 && length != 0)
        scale = static_cast<float>(length / unscaled);
}

void BlendExtent(HDC dc, GE* ge, Extent from, Extent to, double t)
{
    const Extent unscaled = GetUnscaledExtent(dc, ge);
    ScaleToLength(ge->scaleX, unscaled.width, std::lerp(from.width, to.width, t));
    ScaleToLength(ge->scaleY, unscaled.height, std::lerp(from.height, to.height, t));
}

void BlendStyle(const Series& series, const SpaceMorphRequest& request, int index)
{
    const GEAttributes& from = series.First()->attr;
    const GEAttributes& to = series.Last()->attr;
    GEAttributes& style = series.Inner()[index]->attr;
    if (request.color.on) {
        const double t = series.Fraction(index, request.color.acceleration);
        series.BlendColors(style, t);
        if (series.HasFills())
            style.shadowColor = BlendColor(from.shadowColor, to.shadowColor, t);
    }
    if (request.transparency.on) {
        const double t = series.Fraction(index, request.transparency.acceleration);
        style.transparency = StepToward(from.transparency, to.transparency, t);
        style.shadowTransparency = StepToward(from.shadowTransparency, to.shadowTransparency, t);
    }
    if (request.size.on) {
        const double t = series.Fraction(index, request.size.acceleration);
        style.pen.lopnWidth = {StepToward(from.pen.lopnWidth.x, to.pen.lopnWidth.x, t),
                               StepToward(from.pen.lopnWidth.y, to.pen.lopnWidth.y, t)};
        style.shadowDrop = StepToward(from.shadowDrop, to.shadowDrop, t);
    }
}

// Empty after a failure.
std::vector<GE*> GatherMembers(HDC dc, Operation& operation, Elements elements, int copies)
{
    if (elements.size() == 2)
        return CreateSeries(dc, operation, elements.front(), elements.back(), copies,
                            [&] { return CloneGE(dc, elements.front()); });
    if (elements.size() < 2 || !RecordAll(dc, elements, UNDO_SPACE))
        return {};
    return {elements.begin(), elements.end()};
}

} // namespace

namespace {

bool Space(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path)
{
    Operation operation{dc, elements};
    const std::vector<GE*> members = GatherMembers(dc, operation, elements, request.count);
    if (members.empty())
        return false;
    Series series{dc, request, members, path};
    if (!series.PlaceEnds())
        return false;

    const Extent firstExtent = GetExtent(dc, series.First());
    const Extent lastExtent = GetExtent(dc, series.Last());
    const int count = static_cast<int>(series.Inner().size());
    for (int i = 0; i < count; ++i) {
        operation.Report("Modifying", i, (i + 1) * 100 / count);
        GE* ge = series.Inner()[i];
        BlendStyle(series, request, i);
        if (request.size.on)
            BlendExtent(dc, ge, firstExtent, lastExtent, series.Fraction(i, request.size.acceleration));
        UpdateGE(dc, ge);
        series.PlaceInner(i);
    }
    series.Finish(operation, UNDO_SPACE, 1);
    return true;
}

} // namespace

bool SpaceObjectsGE(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path)
{
    return RunWithUndoQuestion(dc, [&] { return Space(dc, request, elements, path); });
}
