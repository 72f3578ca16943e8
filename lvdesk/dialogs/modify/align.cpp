/*
 * Runs the dialog for aligning elements and paints its sample. The form description binds the
 * controls to a copy of the parameters and enables those that the chosen target uses. The sample
 * first settles a target box, then draws random shapes and moves their centres onto the reference
 * point of that box, except in a direction that the reference keeps.
 */
#include "lvdesk/dialogs/modify/align.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/align_ids.h"

#include <cstdlib>

namespace {

constexpr int kPageMargin = 6;
constexpr int kMarkRadius = 20;
constexpr int kSampleShapes = 7;

// Answers the rectangle that stands for the page.
RECT DrawPage(HDC dc, const RECT& box, SIZE page)
{
    const RECT room = Inflated(box, -kPageMargin, -kPageMargin);
    const double scale = std::min(1.0 * Width(room) / page.cx, 1.0 * Height(room) / page.cy);
    // Half of what the scaled page leaves free, so that the sheet is centred. In a room of 100 by
    // 100, a page of 200 by 100 gets the scale 0.5, a sheet of 100 by 50 and insets of 0 and 25. A
    // very narrow page still counts as kPageMargin wide.
    const auto inset = [&](LONG available, LONG length) {
        return (available - std::max(Truncate(length * scale), kPageMargin)) / 2;
    };
    const RECT sheet = Inflated(room, -inset(Width(room), page.cx), -inset(Height(room), page.cy));
    FillHatched(dc, sheet);
    FrameRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return sheet;
}

// Answers the box of the mark that stands for the first or the last element.
RECT DrawTargetMark(HDC dc, POINT center)
{
    const auto around = [&](int radius) { return Inflated(RectBetween(center, center), radius, radius); };
    // The largest disc must come first: each smaller one covers its middle and leaves a ring.
    constexpr std::pair<int, int> kDiscs[] = {
        {kMarkRadius, WHITE_BRUSH}, {15, BLACK_BRUSH}, {9, WHITE_BRUSH}, {4, BLACK_BRUSH}};
    const Selected pen{dc, GetStockObject(BLACK_PEN)};
    for (const auto& [radius, stockBrush] : kDiscs) {
        const Selected brush{dc, GetStockObject(stockBrush)};
        const RECT disc = around(radius);
        Ellipse(dc, disc.left, disc.top, disc.right, disc.bottom);
    }
    return around(kMarkRadius);
}

// Later shapes tend to be smaller, so that they hide less of the earlier ones.
void DrawRandomShape(HDC dc, const RECT& box, int index, POINT anchor, Reference reference)
{
    // This gives 3 to 6 sides, and a radius of 10 to 23 for the first shape but 10 to 17 for the
    // last. The box must not be empty, because its width and height are divisors here.
    const int sides = std::rand() % 4 + 3;
    const int radius = std::rand() % (2 * kSampleShapes - index) + 10;
    const POINT scattered{box.left + std::rand() % Width(box), box.top + std::rand() % Height(box)};
    const int degrees = std::rand() % 90;
    // The range stops at 6 because 7 would darken all three channels and give black. 5 darkens red
    // and blue, which leaves pure green.
    const int darkChannels = std::rand() % 7;

    const POINT center = AlignedPoint(scattered, anchor, reference);
    std::vector<POINT> corners;
    for (int i = 0; i < sides; ++i) {
        const double angle = degrees * kPi / 180 + 2 * kPi * i / sides - kPi / 2;
        corners.push_back(center +
                          POINT{Truncate(radius * std::cos(angle)), Truncate(radius * std::sin(angle))});
    }
    const auto channel = [&](int bit) { return darkChannels >> bit & 1 ? 0 : 255; };
    FillPolygon(dc, corners, RGB(channel(0), channel(1), channel(2)));
}

bool FollowsALine(AlignTarget target)
{
    return target == ALIGN_TO_POLYGON || target == ALIGN_TO_PATH;
}

void DrawSample(HDC dc, const RECT& box, const AlignParams& params, SIZE page)
{
    RECT target = box;
    if (params.target == ALIGN_TO_PAGE)
        target = DrawPage(dc, box, page);
    else
        FillHatched(dc, box);
    if (params.target == ALIGN_TO_FIRST || params.target == ALIGN_TO_LAST)
        target = DrawTargetMark(dc, Center(box));

    // With both directions kept, AlignedPoint answers the scattered point itself, so the shapes
    // stay unaligned and the target box has no effect.
    const Reference reference =
        FollowsALine(params.target) ? Reference{REF_KEEP_X, REF_KEEP_Y} : params.reference;
    for (int i = 0; i < kSampleShapes; ++i)
        DrawRandomShape(dc, box, i, GetBoxRefPoint(target, reference), reference);
}

void JustifyObjects(Form& form, AlignParams& params, SIZE page, bool defaultPath)
{
    form.List(IDC_ALIGN_TARGET, params.target, LoadTexts(IDS_ALIGN_TO_FIRST, IDS_ALIGN_TO_PATH));
    ReferenceLists(form, IDC_ALIGN_HORIZONTAL, params.reference);
    form.Check(IDC_ALIGN_PROPORTIONAL, params.proportional);
    form.Check(IDC_ALIGN_REVERSE, params.reverse);
    form.Check(IDC_ALIGN_ROTATE, params.rotate);
    form.Number(IDC_ALIGN_ROTATION, params.addedDegrees, Whole(-360, 360));
    PathButton(form, IDC_ALIGN_EDIT_PATH, PathDialogResult::EditPath);
    PathButton(form, IDC_ALIGN_RESET_PATH, PathDialogResult::ResetPath);
    PathButton(form, IDC_ALIGN_GET_PATH, PathDialogResult::GetPath);

    // These follow the rows above because they depend on the target and the check box that those
    // rows bind.
    form.Enable({IDC_ALIGN_PROPORTIONAL, IDC_ALIGN_REVERSE, IDC_ALIGN_ROTATE}, FollowsALine(params.target));
    form.Enable({IDC_ALIGN_ROTATION}, FollowsALine(params.target) && params.rotate);
    form.Enable({IDC_ALIGN_EDIT_PATH, IDC_ALIGN_GET_PATH}, params.target == ALIGN_TO_PATH);
    form.Enable({IDC_ALIGN_RESET_PATH}, params.target == ALIGN_TO_PATH && !defaultPath);
    form.Preview(IDC_ALIGN_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, params, page); });
}

} // namespace

PathDialogResult EditAlignParams(HWND owner, AlignParams& params, SIZE page, bool defaultPath)
{
    AlignParams edited = params;
    // Ok and Cancel equal IDOK and IDCANCEL, so the cast suits the standard buttons as well as
    // those of PathButton.
    const auto result = static_cast<PathDialogResult>(RunDialog(
        "JUSTIFYOBJECTS", owner, [&](Form& form) { JustifyObjects(form, edited, page, defaultPath); }));
    // The path buttons end the dialog too, but keep the edits made so far.
    if (result != PathDialogResult::Cancel)
        params = edited;
    return result;
}
