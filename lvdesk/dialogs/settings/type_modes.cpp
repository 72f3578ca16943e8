#include "lvdesk/dialogs/settings/type_modes.h"

#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/type_modes_ids.h"
#include "lvdesk/scene/type_modes.h"

#include <array>

namespace {

struct TypeRow {
    int firstId;
    GEType type;
};

// Only circles are built from a diameter.
constexpr TypeRow kCircleRow{IDC_DRAW_CIRCLE, GE_CIRCLE};
constexpr TypeRow kBoxRows[] = {
    {IDC_DRAW_ELLIPSE, GE_ELLIPSE},
    {IDC_DRAW_RECTANGLE, GE_RECT},
    {IDC_DRAW_REG_POLYGON, GE_REGPOLY},
    {IDC_DRAW_SQUARE, GE_SQUARE},
};

// The element types whose setting each row of Render Quality shows.
constexpr TypeRow kQualityRows[] = {
    {IDC_QUALITY_CURVES, GE_BEZIER},
    {IDC_QUALITY_GEOMETRICS, GE_CIRCLE},
    {IDC_QUALITY_IMAGES, GE_IMAGE},
    {IDC_QUALITY_TEXT, GE_TEXT},
};

struct DrawModes {
    BuildDrawMode circle;
    std::array<BuildDrawMode, std::size(kBoxRows)> boxes;
};

// A mode that another way of building left behind shows as the nearest choice that the dialog offers.
DrawModes ShownDrawModes()
{
    DrawModes modes{};
    const BuildDrawMode circle = GetDrawMode(kCircleRow.type);
    modes.circle = circle == BUILD_CORNERS || circle == BUILD_CENTER ? circle : BUILD_DIAMETER;
    for (size_t i = 0; i < std::size(kBoxRows); ++i)
        modes.boxes[i] = GetDrawMode(kBoxRows[i].type) == BUILD_CENTER ? BUILD_CENTER : BUILD_CORNERS;
    return modes;
}

void DrawModesForm(Form& form, DrawModes& modes)
{
    form.Radios(kCircleRow.firstId, modes.circle, {BUILD_CENTER, BUILD_CORNERS, BUILD_DIAMETER});
    for (size_t i = 0; i < std::size(kBoxRows); ++i)
        form.Radios(kBoxRows[i].firstId, modes.boxes[i], {BUILD_CENTER, BUILD_CORNERS});
}

using Qualities = std::array<AntiAliasMode, std::size(kQualityRows)>;

void RenderQualityForm(Form& form, Qualities& qualities)
{
    for (size_t i = 0; i < std::size(kQualityRows); ++i)
        form.Radios(kQualityRows[i].firstId, qualities[i], {AA_ON, AA_OFF, AA_OPTIONAL, AA_BELOW_2K});
}

} // namespace

void EditDrawModes()
{
    DrawModes modes = ShownDrawModes();
    if (RunDialog("DRAWMODE", gApp.frame, DrawModesForm, modes) != IDOK)
        return;
    SetDrawMode(kCircleRow.type, modes.circle);
    for (size_t i = 0; i < std::size(kBoxRows); ++i)
        SetDrawMode(kBoxRows[i].type, modes.boxes[i]);
}

void EditRenderQuality()
{
    Qualities qualities{};
    for (size_t i = 0; i < std::size(kQualityRows); ++i)
        qualities[i] = GetAntiAliasMode(kQualityRows[i].type);
    if (RunDialog("RENDERQUALITY", gApp.frame, RenderQualityForm, qualities) != IDOK)
        return;
    for (size_t i = 0; i < std::size(kQualityRows); ++i)
        SetAntiAliasMode(kQualityRows[i].type, qualities[i]);
}
