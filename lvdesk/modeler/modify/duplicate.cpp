#include "lvdesk/modeler/modify/duplicate.h"

#include "common/numeric.h"
#include "lvdesk/base/outcome.h"
#include "lvdesk/base/stop_request.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

namespace {

// The size of the last copy, with that of the source as 1.
double GetLastScale(const DuplicateParams& params)
{
    const double size = params.size.amount / 100.0;
    if (params.effect == DUP_SPREAD)
        return size;
    return size < 1 ? size / params.count : 1 + (size - 1) * params.count;
}

void ChangeCopy(GE* copy, const DuplicateParams& params, int index)
{
    const auto portion = [&](const DuplicateChange& change) {
        return params.Share(change, index, params.count) * params.Total(change, params.count);
    };
    RotateGE(copy, static_cast<float>(portion(params.rotation) * kPi / 180));
    MoveGE(copy, {RoundHalfUp(portion(params.xOffset)), RoundHalfUp(portion(params.yOffset))});
    if (!params.size.on)
        return;

    const double scale = std::lerp(1.0, GetLastScale(params), params.Share(params.size, index, params.count));
    copy->scaleX = static_cast<float>(copy->scaleX * scale);
    copy->scaleY = static_cast<float>(copy->scaleY * scale);
    POINT& penWidth = copy->attr.pen.lopnWidth;
    penWidth = {RoundHalfUp(penWidth.x * scale), RoundHalfUp(penWidth.y * scale)};
}

Outcome AddCopies(HDC dc, Operation& operation, const DuplicateParams& params, GE* source,
                  std::vector<GE*>& copies)
{
    if (!PullToFrontGE(dc, source))
        return Outcome::Failed;
    for (int i = 1; i <= params.count; ++i) {
        if (operation.Report("Duplicating", i, i * 100 / params.count) && CheckStopRequest("Duplicate"))
            return Outcome::Stopped;
        GE* copy = CloneGE(dc, source);
        if (!copy)
            return Outcome::Failed;
        ChangeCopy(copy, params, i - 1);
        UpdateGE(dc, copy);
        copies.push_back(copy);
    }
    return Outcome::Done;
}

bool AddAllCopies(HDC dc, const DuplicateParams& params, Elements elements)
{
    Operation operation{dc, elements};
    std::vector<GE*> selection;
    Outcome outcome = Outcome::Done;
    for (GE* source : elements) {
        selection.push_back(source);
        if (outcome == Outcome::Done)
            outcome = AddCopies(dc, operation, params, source, selection);
    }
    if (outcome == Outcome::Failed)
        return false;
    operation.Finish(UNDO_DUPLICATE, selection);
    return true;
}

} // namespace

bool DuplicateGE(HDC dc, const DuplicateParams& params, Elements elements)
{
    if (!RunWithUndoQuestion(dc, [&] { return AddAllCopies(dc, params, elements); }))
        return false;
    // Deselects the copies that have landed out of view.
    UpdateAllGE(dc);
    return true;
}
