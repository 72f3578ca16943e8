/*
 * Lets the user edit the background of a scene and stores the result in it. ChoiceOf spreads the
 * stored background into a choice with separate settings for each style, the form edits that
 * choice and paints its sample, and WithChoice folds the chosen style back into a background. The
 * picture's name takes a path of its own, as the scene holds it as an atom. The scene is marked as
 * modified only if the user typed something or a value differs.
 */
#include "lvdesk/dialogs/object/background.h"

#include "common/owner.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/object/background_ids.h"
#include "lvdesk/dialogs/object/fill_choice.h"
#include "lvdesk/pictures/scale_image.h"
#include "lvdesk/render/background.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"

namespace {

constexpr FillControls kFillControls{.list = IDC_BACKGROUND_STYLE,
                                     .colorChip = IDC_BACKGROUND_COLOR,
                                     .linearChips = IDC_BACKGROUND_LINEAR_CHIPS,
                                     .radialChips = IDC_BACKGROUND_RADIAL_CHIPS,
                                     .pictureName = IDC_BACKGROUND_PICTURE,
                                     .browse = IDC_BACKGROUND_BROWSE,
                                     .directory = IDC_BACKGROUND_DIRECTORY,
                                     .crop = IDC_BACKGROUND_CROP};

struct Repetition {
    int cycles;
    BOOL banded;
};

// Linear and radial repetitions are held apart, so that a change to one while trying out styles
// leaves the other alone.
struct BackgroundChoice {
    FillChoice fill;
    Repetition linear, radial;
    float angle;
    bool typed = false;

    // Every style but the radial one gets the linear values, even those that repeat nothing.
    const Repetition& Repeats() const { return fill.style == FillStyle::Radial ? radial : linear; }
};

FillStyle StyleOf(BackgroundKind kind)
{
    switch (kind) {
    case BACKGROUND_LINEAR: return FillStyle::Linear;
    case BACKGROUND_RADIAL: return FillStyle::Radial;
    case BACKGROUND_IMAGE: return FillStyle::Image;
    default: return FillStyle::Filled;
    }
}

BackgroundChoice ChoiceOf(const SceneBackground& background)
{
    const GradientColors gradient{std::to_array(background.colors), background.colorMask};
    const Repetition repetition{background.cycles, background.banded};
    // The scene stores a single set of colours and repetitions, so both gradients start out equal.
    // Its first colour doubles as the solid one.
    return {{StyleOf(background.kind), background.colors[0], gradient, gradient,
             AtomName(background.imageAtom), background.imageCrop},
            repetition,
            repetition,
            background.angle};
}

// All but the picture's name.
SceneBackground WithChoice(SceneBackground background, const BackgroundChoice& choice)
{
    // Values that the chosen style does not use stay as they were in the scene. A change to a
    // picture, for example, leaves the colours, mask and cycles alone, so they are there when the
    // dialog opens again. Only the angle is taken over for every style.
    const FillChoice& fill = choice.fill;
    background.angle = choice.angle;
    if (fill.IsGradient()) {
        background.kind = fill.style == FillStyle::Linear ? BACKGROUND_LINEAR : BACKGROUND_RADIAL;
        std::ranges::copy(fill.Gradient().colors, background.colors);
        background.colorMask = fill.Gradient().mask;
        background.cycles = choice.Repeats().cycles;
        background.banded = choice.Repeats().banded;
    } else if (fill.style == FillStyle::Image) {
        background.kind = BACKGROUND_IMAGE;
        background.imageCrop = fill.crop;
    } else {
        background.kind = BACKGROUND_SOLID;
        background.colors[0] = fill.color;
    }
    return background;
}

bool HaveSameValues(const SceneBackground& a, const SceneBackground& b)
{
    // The picture's atom is left out; EditBackground compares the names itself.
    return a.kind == b.kind && a.imageCrop == b.imageCrop && a.angle == b.angle && a.cycles == b.cycles &&
           a.colorMask == b.colorMask && std::ranges::equal(a.colors, b.colors) && a.banded == b.banded;
}

void DrawSample(HDC dc, const RECT& box, const BackgroundChoice& choice)
{
    const FillChoice& fill = choice.fill;
    const RECT area{box.left, box.top, box.right - 1, box.bottom - 1};
    // The ring sample always shows its bands: the box decides only how the scene paints them.
    const bool banded = fill.style == FillStyle::Radial || choice.Repeats().banded != FALSE;
    const Gradient gradient{ChosenColors(fill.Gradient().colors, fill.Gradient().mask),
                            choice.Repeats().cycles, choice.angle, banded};
    switch (fill.style) {
    case FillStyle::Linear: PaintGradLinear(dc, area, area, gradient, PaintQuality::Fast); break;
    case FillStyle::Radial: PaintGradRing(dc, area, area, gradient, PaintQuality::Fast); break;
    case FillStyle::Image:
        // Without a picture chosen, nothing is painted here.
        if (!fill.picture.empty())
            ScaleImage(dc, area, fill.picture.c_str(), &fill.crop);
        break;
    // The temporary brush lives until the end of the whole statement, and so outlasts the FillRect
    // call that uses it.
    default: FillRect(dc, &box, OwnedBrush{CreateSolidBrush(fill.color)}.Get());
    }
}

void BackgroundForm(Form& form, BackgroundChoice& choice)
{
    // This is a reference, not a copy, so the ShowRange calls below see the style that FillRows
    // may have changed.
    const FillStyle& style = choice.fill.style;
    if (style == FillStyle::Image)
        AskForMissingPicture(form, kFillControls);
    FillRows(form, kFillControls, choice.fill, {FillStyle::Filled, FillStyle::Image});

    FillAngleRow(form, IDC_BACKGROUND_ANGLE, choice.angle);
    form.Number(IDC_BACKGROUND_LINEAR_CYCLES, choice.linear.cycles, kCyclesFormat);
    form.Check(IDC_BACKGROUND_LINEAR_BANDED, choice.linear.banded);
    form.Number(IDC_BACKGROUND_RADIAL_CYCLES, choice.radial.cycles, kCyclesFormat);
    form.Check(IDC_BACKGROUND_RADIAL_BANDED, choice.radial.banded);
    // Kept in the choice because EditBackground needs it after the dialog has closed and has no
    // access to the form.
    choice.typed = form.Typed();

    // Each style has its own run of consecutive ids, and only the run of the current style is
    // shown. A new control needs an id within the run of its style, or it will not be switched
    // with the others.
    form.ShowRange(IDC_BACKGROUND_FILLED, IDC_BACKGROUND_COLOR, style == FillStyle::Filled);
    form.ShowRange(IDC_BACKGROUND_LINEAR, IDC_BACKGROUND_LINEAR_BANDED, style == FillStyle::Linear);
    form.ShowRange(IDC_BACKGROUND_RADIAL, IDC_BACKGROUND_RADIAL_BANDED, style == FillStyle::Radial);
    form.ShowRange(IDC_BACKGROUND_IMAGE, IDC_BACKGROUND_CROP, style == FillStyle::Image);
    form.Preview(IDC_BACKGROUND_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, choice); });
}

} // namespace

bool EditBackground(HDC dc)
{
    // A reference into the scene, so the assignment below changes the scene itself.
    SceneBackground& background = SceneOf(dc).background;
    BackgroundChoice choice = ChoiceOf(background);
    if (RunDialog("BACKGROUND", gApp.frame, BackgroundForm, choice) != IDOK)
        return false;

    const SceneBackground edited = WithChoice(background, choice);
    // The name counts only when the result is a picture; one that was picked before a change to
    // another style is dropped. The test has to come before SetAtomName, while the atom still
    // gives the old name.
    const bool newPicture =
        edited.kind == BACKGROUND_IMAGE && choice.fill.picture != AtomName(background.imageAtom);
    // OK without any effect answers false and leaves the scene unmodified. Typing counts as a
    // change even if the values come out equal.
    if (!choice.typed && !newPicture && HaveSameValues(edited, background))
        return false;
    // The edited background still carries the old atom. The new name must therefore be set after
    // this assignment, which would otherwise put the old atom back.
    background = edited;
    if (newPicture)
        SetAtomName(background.imageAtom, choice.fill.picture);
    SetSceneModified(dc);
    return true;
}
