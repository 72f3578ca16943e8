// The choice of a fill, which Object Preferences and Background offer alike.
#pragma once

#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/scene/element.h"

#include <array>

// In the order of the list.
enum class FillStyle { OutlineOnly, Filled, Linear, Radial, Image };

struct GradientColors {
    std::array<COLORREF, kFillColorCount> colors;
    uint32_t mask;
};

// Every style keeps its own values, so that trying another one loses nothing.
struct FillChoice {
    FillStyle style;
    COLORREF color;
    GradientColors linear, radial;
    std::string picture;
    RECT crop;

    bool IsGradient() const { return style == FillStyle::Linear || style == FillStyle::Radial; }
    const GradientColors& Gradient() const { return style == FillStyle::Radial ? radial : linear; }
};

// The ids of a template's controls. The chips of a gradient have consecutive ones.
struct FillControls {
    int list;
    int colorChip;
    int linearChips, radialChips;
    int pictureName, browse, directory, crop;
    // Whether a picture that was chosen before and can no longer be read is named before the user is asked
    // for another.
    bool namesLostPicture = true;
};

// The entries of the list: these two and all between them.
struct FillStyles {
    FillStyle first, last;
};

constexpr NumberFormat kCyclesFormat = Whole(1, 10);

// The rows of all those controls. Which of them are shown is the dialog's business.
void FillRows(Form& form, const FillControls& ids, FillChoice& fill, FillStyles offered);

// For a dialog that opens on the Image style: once it is up, asks for a picture unless there is a readable
// one.
void AskForMissingPicture(Form& form, const FillControls& ids);

// The angle of a gradient in whole degrees.
void FillAngleRow(Form& form, int id, float& radians);
