/*
 * Runs two dialogs of radio buttons on a copy of gUserDefaults, so that Cancel leaves the settings
 * as they were. Draw modes are confirmed by copying the whole structure back, while render quality
 * goes through SetAntiAliasMode, once for each category.
 */
#include "lvdesk/dialogs/settings/type_modes.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/type_modes_ids.h"
#include "lvdesk/scene/type_modes.h"

namespace {

void DrawModesForm(Form& form, UserDefaults& user)
{
    // The order of the values is that of the buttons from the group's first id, so for a rectangle
    // 401 is BUILD_CENTER and 402 is BUILD_CORNERS.
    const auto boxModes = {BUILD_CENTER, BUILD_CORNERS};
    form.Radios(IDC_DRAW_CIRCLE, user.circleMode, {BUILD_CENTER, BUILD_CORNERS, BUILD_DIAMETER});
    form.Radios(IDC_DRAW_ELLIPSE, user.ellipseMode, boxModes);
    form.Radios(IDC_DRAW_RECTANGLE, user.rectMode, boxModes);
    form.Radios(IDC_DRAW_REG_POLYGON, user.regPolyMode, boxModes);
    form.Radios(IDC_DRAW_SQUARE, user.squareMode, boxModes);
}

void RenderQualityForm(Form& form, UserDefaults& user)
{
    const auto modes = {AA_ON, AA_OFF, AA_OPTIONAL, AA_BELOW_2K};
    form.Radios(IDC_QUALITY_CURVES, user.antiAliasCurves, modes);
    form.Radios(IDC_QUALITY_GEOMETRICS, user.antiAliasGeometrics, modes);
    form.Radios(IDC_QUALITY_IMAGES, user.antiAliasImages, modes);
    form.Radios(IDC_QUALITY_TEXT, user.antiAliasText, modes);
}

} // namespace

void EditDrawModes()
{
    UserDefaults edited = gUserDefaults;
    if (RunDialog("DRAWMODE", gApp.frame, DrawModesForm, edited) == IDOK)
        gUserDefaults = edited;
}

void EditRenderQuality()
{
    // Only the four anti-alias fields of this copy are used after OK.
    UserDefaults edited = gUserDefaults;
    if (RunDialog("RENDERQUALITY", gApp.frame, RenderQualityForm, edited) != IDOK)
        return;
    // One element type of each category.
    SetAntiAliasMode(GE_BEZIER, edited.antiAliasCurves);
    SetAntiAliasMode(GE_RECT, edited.antiAliasGeometrics);
    SetAntiAliasMode(GE_IMAGE, edited.antiAliasImages);
    SetAntiAliasMode(GE_TEXT, edited.antiAliasText);
}
