/*
 * Runs the dialog for duplicating elements and paints its result as a row of stars. An amount is
 * either the step from copy to copy or the whole change, and Total and Share turn both readings
 * into one total and a fraction of it for each copy. The sample interpolates position, radius and
 * angle with these fractions, after scaling the travel to the room in the box. Edits go to a copy
 * of the record, which is stored back on OK.
 */
#include "lvdesk/dialogs/modify/duplicate.h"

#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/duplicate_ids.h"
#include "lvdesk/dialogs/modify/star_sample.h"

namespace {

constexpr COLORREF kInnerStarColor = RGB(255, 255, 255);

// The larger of the two has the full radius.
std::pair<int, int> FirstAndLastRadius(const DuplicateParams& params, int copies)
{
    // Size is a percentage where 100 means no change, so only the excess over 100 is totalled. At
    // 110 per object, 5 copies give 50, a factor of 1.5 and the radii 14 and 22. Strong shrinking
    // can make the factor negative; the smaller radius then stays at 1.
    DuplicateChange growth = params.size;
    growth.amount -= 100;
    const double factor = 1 + params.Total(growth, copies) / 100.0;
    if (factor < 1)
        return {kStarRadius, std::max(Truncate(kStarRadius * factor), 1)};
    return {std::max(Truncate(kStarRadius / factor), 1), kStarRadius};
}

// Where the stars begin between two edges, so that they have room to travel.
LONG StartBetween(LONG low, LONG high, int travel)
{
    if (travel == 0)
        return (low + high) / 2;
    // A negative travel starts at the high edge, so that it runs into the box and not out of it.
    return travel < 0 ? high : low;
}

void DrawSample(HDC dc, const RECT& box, const DuplicateParams& params)
{
    const int copies = std::min(params.count, kMostSampleStars);
    const auto [firstRadius, lastRadius] = FirstAndLastRadius(params, copies);
    const RECT room = Inflated(box, -kStarRadius, -kStarRadius);
    const POINT travel{params.Total(params.xOffset, copies), params.Total(params.yOffset, copies)};
    const LONG reach = std::min(Width(room), Height(room));
    // The longer of the two travels is stretched or shrunk to the reach, and the other keeps its
    // proportion to it. With a reach of 60, a travel of 200 by -50 becomes 60 by -15. The 1
    // prevents a division by zero when nothing moves.
    const LONG longest = std::max({std::abs(travel.x), std::abs(travel.y), 1L});
    const POINT start{StartBetween(room.left, room.right, travel.x),
                      StartBetween(room.top, room.bottom, travel.y)};
    const POINT end = start + POINT{travel.x * reach / longest, travel.y * reach / longest};

    FillHatched(dc, box);
    DrawStar(dc, {start, firstRadius, kFirstStarColor});
    for (int i = 0; i < copies; ++i) {
        // A change that is off has a total of 0, so its two ends are equal and each copy gets the
        // same value.
        const auto step = [&](const DuplicateChange& change, int from, int to) {
            return StepToward(from, to, params.Share(change, i, copies));
        };
        DrawStar(dc, {.center = {step(params.xOffset, start.x, end.x), step(params.yOffset, start.y, end.y)},
                      .radius = step(params.size, firstRadius, lastRadius),
                      .color = i == copies - 1 ? kLastStarColor : kInnerStarColor,
                      .degrees = step(params.rotation, 0, params.Total(params.rotation, copies))});
    }
}

void DuplicateObjects(Form& form, DuplicateParams& params, const SceneUnits& units, PageUnit unit)
{
    // The number field of a row must have the id after that of its check box; the acceleration has
    // an id of its own.
    const auto row = [&](int checkId, int accelerationId, DuplicateChange& change,
                         const NumberFormat& format) {
        // The offsets may have been chosen for a larger page.
        change.amount = std::clamp(change.amount, format.range.minimum, format.range.maximum);
        form.Check(checkId, change.on);
        form.Number(checkId + 1, change.amount, format);
        form.Number(accelerationId, change.acceleration, kAccelerationFormat);
        form.Enable({checkId + 1}, change.on);
        form.Enable({accelerationId}, change.on && params.effect == DUP_SPREAD);
    };
    const SIZE page = units.page;
    form.Number(IDC_DUPLICATE_COUNT, params.count, kCountFormat);
    row(IDC_DUPLICATE_SIZE, IDC_DUPLICATE_SIZE_ACCELERATION, params.size, Whole(1, 1000));
    row(IDC_DUPLICATE_X, IDC_DUPLICATE_X_ACCELERATION, params.xOffset,
        Length(units, unit, -page.cx, page.cx));
    row(IDC_DUPLICATE_Y, IDC_DUPLICATE_Y_ACCELERATION, params.yOffset,
        Length(units, unit, -page.cy, page.cy));
    row(IDC_DUPLICATE_ROTATION, IDC_DUPLICATE_ROTATION_ACCELERATION, params.rotation, Whole(-360, 360));
    form.UnitLabel(IDC_DUPLICATE_X_UNIT, unit);
    form.UnitLabel(IDC_DUPLICATE_Y_UNIT, unit);
    form.Radios(IDC_DUPLICATE_PER_OBJECT, params.effect, {DUP_PER_OBJECT, DUP_SPREAD});
    SampleNote(form, IDC_DUPLICATE_SAMPLE_NOTE, params.count);
    form.Preview(IDC_DUPLICATE_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, params); });
}

} // namespace

double DuplicateParams::Share(const DuplicateChange& change, int index, int copies) const
{
    // The count passed is that of the copies before the last, so the last index equals it and gets
    // the whole change. Per object the acceleration is ignored, even if one is still stored.
    return GetAcceleration(effect == DUP_SPREAD ? change.acceleration : 0, index, copies - 1);
}

bool EditDuplicateParams(HWND owner, DuplicateParams& params, const SceneUnits& units, PageUnit unit)
{
    DuplicateParams edited = params;
    const auto describe = [&](Form& form) { DuplicateObjects(form, edited, units, unit); };
    if (RunDialog("DUPLICATEOBJECTS", owner, describe) != IDOK)
        return false;
    params = edited;
    return true;
}
