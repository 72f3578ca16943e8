#include "lvdesk/modeler/modify/series.h"

#include "common/numeric.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/update.h"

namespace {

bool IsFilled(const GEAttributes& style)
{
    return style.fillKind != FILL_PLAIN || style.brush.lbStyle != BS_HOLLOW;
}

} // namespace

COLORREF BlendColor(COLORREF from, COLORREF to, double t)
{
    return RGB(StepToward(GetRValue(from), GetRValue(to), t), StepToward(GetGValue(from), GetGValue(to), t),
               StepToward(GetBValue(from), GetBValue(to), t));
}

std::vector<GE*> CreateSeries(HDC dc, Operation& operation, GE* first, GE* last, int count,
                              const std::function<GE*()>& create)
{
    if (!PullToFrontGE(dc, first))
        return {};
    std::vector<GE*> members{first};
    for (int i = 1; i <= count; ++i) {
        operation.Report("Creating", i, i * 100 / count);
        members.push_back(create());
        if (!members.back())
            return {};
    }
    if (!PullToFrontGE(dc, last))
        return {};
    members.push_back(last);
    return members;
}

Series::Series(HDC dc, const SpaceMorphRequest& request, Elements members, const GE* path)
    : dc_{dc}, request_{request}, members_{members}, turnsWithPath_{path && request.rotateOnPath}
{
    if (path)
        track_.emplace(path);
}

double Series::Fraction(int index, int acceleration) const
{
    return GetAcceleration(acceleration, index, static_cast<int>(Inner().size()));
}

bool Series::HasFills() const
{
    return IsFilled(First()->attr) && IsFilled(Last()->attr);
}

void Series::BlendColors(GEAttributes& style, double t) const
{
    const GEAttributes& from = First()->attr;
    const GEAttributes& to = Last()->attr;
    if (from.pen.lopnStyle != PS_NULL && to.pen.lopnStyle != PS_NULL)
        style.pen.lopnColor = BlendColor(from.pen.lopnColor, to.pen.lopnColor, t);
    if (!HasFills())
        return;
    style.brush.lbColor = BlendColor(from.brush.lbColor, to.brush.lbColor, t);
    for (int i = 0; i < kFillColorCount; ++i)
        style.colors[i] = BlendColor(from.colors[i], to.colors[i], t);
}

bool Series::PlaceEnds()
{
    if (!track_)
        return true;
    for (const auto& [end, fraction] : {std::pair{First(), 0}, {Last(), 1}}) {
        if (!RecordUndo(dc_, end, UNDO_SPACE))
            return false;
        const PathPosition place = track_->At(fraction);
        if (turnsWithPath_ && !request_.rotation.on)
            TurnGETo(dc_, end, place.angle);
        MoveRefPointTo(dc_, end, request_.reference, place.point);
    }
    return true;
}

void Series::PlaceInner(int index) const
{
    GE* ge = Inner()[index];
    if (request_.rotation.on && !turnsWithPath_) {
        const double t = Fraction(index, request_.rotation.acceleration);
        TurnGETo(dc_, ge, std::lerp(GetTotalAngle(First()), GetTotalAngle(Last()), t));
    }
    if (track_)
        PlaceOnPath(ge, Fraction(index, request_.horizontalAcceleration));
    else
        PlaceOnLine(index);
}

void Series::PlaceOnPath(GE* ge, double t) const
{
    const PathPosition place = track_->At(t);
    if (turnsWithPath_) {
        // What is blended is the angle at which the ends stand to the path.
        const auto slant = [&](GE* end, double at) { return GetTotalAngle(end) - track_->At(at).angle; };
        const double extra = request_.rotation.on ? std::lerp(slant(First(), 0), slant(Last(), 1), t) : 0;
        TurnGETo(dc_, ge, place.angle + extra);
    }
    MoveRefPointTo(dc_, ge, request_.reference, place.point);
}

void Series::PlaceOnLine(int index) const
{
    const POINT from = GetGERefPoint(dc_, First(), request_.reference);
    const POINT to = GetGERefPoint(dc_, Last(), request_.reference);
    MoveRefPointTo(dc_, Inner()[index], request_.reference,
                   {StepToward(from.x, to.x, Fraction(index, request_.horizontalAcceleration)),
                    StepToward(from.y, to.y, Fraction(index, request_.verticalAcceleration))});
}

void Series::Finish(Operation& operation, UndoOp name, int firstNumber) const
{
    const int total = static_cast<int>(members_.size());
    for (int i = 0; i < total; ++i) {
        operation.Report("Updating", firstNumber + i, (i + 1) * 100 / total);
        UpdateGE(dc_, members_[i]);
    }
    operation.Finish(name, members_);
}
