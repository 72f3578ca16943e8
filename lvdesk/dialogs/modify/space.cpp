/*
 * Runs the Space and the Morph dialog from one form description, which picks the rows by the kind
 * of the request. With exactly two elements selected, new ones are created between them; otherwise
 * the count follows from the selection. An active path changes the placement rows, where one
 * acceleration then serves both directions. The sample draws a first star, the stars between and a
 * last star, each property with its own acceleration. The request changes only when the dialog
 * ends with something other than Cancel.
 */
#include "lvdesk/dialogs/modify/space.h"

#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/note_template.h"
#include "lvdesk/dialogs/modify/space_ids.h"
#include "lvdesk/dialogs/modify/star_sample.h"

namespace {

// The last star differs from the first in size and angle, so that blends of both can be seen.
constexpr int kLastStarRadius = 15;
constexpr int kLastStarDegrees = 90;

// On a path one acceleration serves both directions, so its field moves to between their rows.
constexpr int kSharedFieldDrop = 14;

void DrawSample(HDC dc, const RECT& box, const SpaceMorphRequest& request)
{
    const bool morph = request.kind == SpaceKind::Morph;
    const int count = std::min(request.count, kMostSampleStars);
    // The box shrinks by a full star radius, so that stars centred on its corners still fit
    // inside.
    const RECT span = Inflated(box, -kStarRadius, -kStarRadius);

    FillHatched(dc, box);
    DrawStar(dc, {TopLeft(span), kStarRadius, kFirstStarColor});
    for (int i = 0; i < count; ++i) {
        // A property that is off keeps the first star's value. The count covers only the stars
        // between the two ends, so none of them is meant to reach the last value; the last star is
        // drawn after the loop.
        const auto step = [&](bool on, int acceleration, int from, int to) {
            return on ? StepToward(from, to, GetAcceleration(acceleration, i, count)) : from;
        };
        // Red is the complement of green, so a green of 51 gives RGB(204, 51, 0). With the blend
        // off green stays 0 and the stars keep the first one's red.
        const int green = step(request.color.on, request.color.acceleration, 0, 255);
        DrawStar(dc,
                 {.center = {step(request.reference.horizontal != REF_KEEP_X, request.horizontalAcceleration,
                                  span.left, span.right),
                             step(request.reference.vertical != REF_KEEP_Y, request.verticalAcceleration,
                                  span.top, span.bottom)},
                  .radius =
                      step(request.size.on || morph, request.size.acceleration, kStarRadius, kLastStarRadius),
                  .color = RGB(255 - green, green, 0),
                  .degrees = step(request.rotation.on, request.rotation.acceleration, 0, kLastStarDegrees),
                  .fullness = morph ? GetAcceleration(request.shapeAcceleration, i, count) : 0});
    }
    DrawStar(dc, {BottomRight(span), kLastStarRadius, kLastStarColor, kLastStarDegrees, morph ? 1.0 : 0.0});
}

// The acceleration field must have the id after that of the check box.
void BlendRow(Form& form, int checkId, Blend& blend)
{
    form.Check(checkId, blend.on);
    form.Number(checkId + 1, blend.acceleration, kAccelerationFormat);
    form.Enable({checkId + 1}, blend.on);
}

void LowerField(HWND dialog, int fieldId)
{
    // The spin has the id after that of its field and has to move along with it.
    for (const int id : {fieldId, fieldId + 1}) {
        const HWND control = GetDlgItem(dialog, id);
        RECT place;
        GetWindowRect(control, &place);
        // GetWindowRect answers screen coordinates, but MoveWindow places a child within the
        // client area of its parent.
        ScreenToClientRect(dialog, &place);
        MoveWindow(control, place.left, place.top + kSharedFieldDrop, Width(place), Height(place), FALSE);
    }
}

void PlacementRows(Form& form, SpaceMorphRequest& request, bool pathActive)
{
    // Only on opening: the shift starts from the current place, so a second one would lower the
    // field by another 14 pixels.
    if (form.Opening() && pathActive)
        LowerField(form.Window(), IDC_SPACE_HORIZONTAL_ACCELERATION);

    ReferenceLists(form, IDC_SPACE_HORIZONTAL, request.reference);
    // Along a path only the horizontal value counts; the vertical one follows the user's changes of it and
    // otherwise keeps what it was for the next use without the path.
    if (form.Number(IDC_SPACE_HORIZONTAL_ACCELERATION, request.horizontalAcceleration, kAccelerationFormat) &&
        pathActive)
        request.verticalAcceleration = request.horizontalAcceleration;
    form.Number(IDC_SPACE_VERTICAL_ACCELERATION, request.verticalAcceleration, kAccelerationFormat);
    form.Enable({IDC_SPACE_HORIZONTAL_ACCELERATION}, request.reference.horizontal != REF_KEEP_X);
    form.Enable({IDC_SPACE_VERTICAL_ACCELERATION}, request.reference.vertical != REF_KEEP_Y && !pathActive);
    form.Show({IDC_SPACE_VERTICAL_ACCELERATION}, !pathActive);

    form.Check(IDC_SPACE_ROTATE_ON_PATH, request.rotateOnPath);
    form.Enable({IDC_SPACE_ROTATE_ON_PATH, IDC_SPACE_RESET_PATH}, pathActive);
    // The lines of a note have consecutive ids, so five lines end at the first id plus 4.
    form.Note(IDC_SPACE_PATH_NOTE, IDC_SPACE_PATH_NOTE + NOTE_LINES - 1, pathActive);
    PathButton(form, IDC_SPACE_EDIT_PATH, PathDialogResult::EditPath);
    PathButton(form, IDC_SPACE_RESET_PATH, PathDialogResult::ResetPath);
}

void SpaceObjects(Form& form, SpaceMorphRequest& request, bool creates, bool pathActive)
{
    form.Number(IDC_SPACE_COUNT, request.count, kCountFormat);
    // When nothing is created the count comes from the selection, and the user cannot change it.
    form.Enable({IDC_SPACE_COUNT}, creates);
    BlendRow(form, IDC_SPACE_COLOR, request.color);
    BlendRow(form, IDC_SPACE_TRANSPARENCY, request.transparency);
    // The size and rotation rows belong to the Space dialog, the shape acceleration to the Morph
    // dialog.
    if (request.kind == SpaceKind::Morph) {
        form.Number(IDC_SPACE_SHAPE_ACCELERATION, request.shapeAcceleration, kAccelerationFormat);
    } else {
        BlendRow(form, IDC_SPACE_SIZE, request.size);
        BlendRow(form, IDC_SPACE_ROTATION, request.rotation);
    }
    PlacementRows(form, request, pathActive);
    SampleNote(form, IDC_SPACE_SAMPLE_NOTE, request.count);
    form.Preview(IDC_SPACE_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, request); });
}

} // namespace

PathDialogResult EditSpaceMorphRequest(HWND owner, SpaceMorphRequest& request, int selectedCount,
                                       bool pathActive)
{
    // The first and the last element stay out of the count: 7 selected ones give 5 between them. A
    // selection of 2 leaves the count to the user, starting from the stored one. The clamp keeps a
    // huge selection within the field's range, so 600 elements show as 500.
    constexpr int kEnds = 2;
    const bool creates = selectedCount == kEnds;
    SpaceMorphRequest edited = request;
    if (!creates)
        edited.count =
            std::clamp(selectedCount - kEnds, kCountFormat.range.minimum, kCountFormat.range.maximum);

    const auto result = static_cast<PathDialogResult>(
        RunDialog(request.kind == SpaceKind::Morph ? "MORPHOBJECTS" : "SPACEOBJECTS", owner,
                  [&](Form& form) { SpaceObjects(form, edited, creates, pathActive); }));
    if (result != PathDialogResult::Cancel)
        request = edited;
    return result;
}
