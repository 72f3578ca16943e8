#include "lvdesk/dialogs/settings/type_modes.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/type_modes_ids.h"

namespace {

void DrawModesForm(Form& form, UserDefaults& user)
{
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

void EditUserDefaults(const char* templateName, void (*describe)(Form&, UserDefaults&))
{
    UserDefaults edited = gUserDefaults;
    if (RunDialog(templateName, gApp.frame, describe, edited) == IDOK)
        gUserDefaults = edited;
}

} // namespace

void EditDrawModes()
{
    EditUserDefaults("DRAWMODE", DrawModesForm);
}

void EditRenderQuality()
{
    EditUserDefaults("RENDERQUALITY", RenderQualityForm);
}
