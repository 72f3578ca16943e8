/*
 * Lets the user edit the scene's lights and, on OK, writes them back and has the elements updated.
 * EditLights turns the lights into rows of whole numbers, and LightsForm describes the dialog from
 * a working copy of them, so that Cancel leaves the scene untouched. The light picked in the list,
 * held in gView, decides which row the fields edit and, unless all are shown, which shadow the
 * sample draws. OK without a change or a typed number counts as no edit.
 */
#include "lvdesk/dialogs/settings/lights.h"

#include "common/numeric.h"
#include "common/owner.h"
#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/lights_ids.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/update.h"

namespace {

constexpr UINT kSampleDelay = 333;
// Ten corner radii, 25 and 10 in turn, make a star with five points.
constexpr StarRadii kStar{25, 10, 25, 10, 25, 10, 25, 10, 25, 10};
constexpr double kPixelsPerDropPercent = 0.15;
constexpr COLORREF kObjectColor = RGB(200, 200, 200);
constexpr COLORREF kObjectHatch = RGB(50, 50, 50);

// A light as the dialog shows it.
struct LightRow {
    bool active;
    int degrees, drop, density, combine;
    COLORREF tint;

    bool operator==(const LightRow&) const = default;
};

using LightRows = std::array<LightRow, kLightCount>;

// Kept from one opening to the next.
struct {
    int current = 0;
    bool showAll = true;
} gView;

// The angle is rounded to whole degrees, so a row may differ slightly from its light; EditLights
// therefore compares rows with rows.
LightRow RowOf(const Light& light)
{
    return {light.active != FALSE,
            AddHalfAndTruncate(RadiansToDegrees(light.angle)),
            light.drop,
            light.density,
            light.combine,
            light.tint};
}

Light LightOf(const LightRow& row)
{
    return {.active = row.active,
            .angle = DegreesToRadians(static_cast<float>(row.degrees)),
            .density = row.density,
            .combine = row.combine,
            .tint = row.tint,
            .drop = row.drop};
}

void DrawShadow(HDC dc, POINT center, const LightRow& light)
{
    const double distance = light.drop * kPixelsPerDropPercent;
    const double angle = light.degrees * kPi / 180;
    // The shadow falls away from the light, and y grows downward: with a drop of 200, which is 30
    // pixels, angle 0 gives (-30, 0) and angle 90 gives (0, 30), below the center.
    const POINT offset{RoundToNearest(-distance * std::cos(angle)),
                       RoundToNearest(distance * std::sin(angle))};
    // Scales a tint level by a percentage in whole numbers: 200 at a combine of 50 gives 100, and
    // a combine of 0 gives black.
    const auto part = [&](int level) { return level * light.combine / 100; };
    const COLORREF color =
        RGB(part(GetRValue(light.tint)), part(GetGValue(light.tint)), part(GetBValue(light.tint)));
    FillPolygon(dc, StarCorners(center + offset, kStar), color, color);
}

void DrawSample(HDC dc, const RECT& box, const LightRows& lights)
{
    const POINT center{box.right / 2, box.bottom / 2};
    FillHatched(dc, box);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Shadows are filled solid, so a later light covers an earlier one where they overlap, and the
    // star drawn last lies on top.
    for (int k = 0; k < kLightCount; ++k) {
        if (lights[k].active && (gView.showAll || k == gView.current))
            DrawShadow(dc, center, lights[k]);
    }

    const OwnedBrush hatch{CreateHatchBrush(HS_DIAGCROSS, kObjectHatch)};
    const Selected selectedBrush{dc, hatch.Get()};
    // While the background mode is opaque, a hatch brush fills the gaps between its lines with
    // this color.
    SetBkColor(dc, kObjectColor);
    Polygon(dc, StarCorners(center, kStar).data(), kStar.size());
}

std::vector<std::string> ListEntries(const LightRows& lights)
{
    std::vector<std::string> entries;
    for (int k = 0; k < kLightCount; ++k) {
        const std::string state = LoadText(lights[k].active ? IDS_LIGHT_ACTIVE : IDS_LIGHT_OFF);
        entries.push_back(Format("%d - %s", k + 1, state.c_str()));
    }
    return entries;
}

void CurrentLightRows(Form& form, LightRow& light)
{
    form.Label(IDC_LIGHT_FRAME, Format("Light  %d  Attributes", gView.current + 1));
    form.Check(IDC_LIGHT_ACTIVE, light.active);
    form.Number(IDC_LIGHT_ANGLE, light.degrees, Whole(0, 360));
    form.Number(IDC_LIGHT_DROP, light.drop, Whole(10, 200));
    form.Number(IDC_LIGHT_DENSITY, light.density, Whole(10, 100));
    form.Number(IDC_LIGHT_COMBINE, light.combine, Whole(0, 100));
    form.Chip(IDC_LIGHT_TINT, light.tint);
    form.Enable({IDC_LIGHT_ANGLE, IDC_LIGHT_DROP, IDC_LIGHT_DENSITY, IDC_LIGHT_COMBINE, IDC_LIGHT_TINT},
                light.active);
}

void LightsForm(Form& form, LightRows& lights)
{
    // The list comes first, as a new pick in it changes the row that the next line edits.
    form.List(IDC_LIGHTS_CURRENT, gView.current, ListEntries(lights));
    CurrentLightRows(form, lights[gView.current]);
    form.Label(IDC_LIGHTS_COUNT, std::to_string(std::ranges::count(lights, true, &LightRow::active)));

    if (form.Button(IDC_LIGHTS_RESET_CURRENT))
        lights[gView.current] = RowOf(BuiltInLight(gView.current));
    if (form.Button(IDC_LIGHTS_RESET_ALL)) {
        for (int k = 0; k < kLightCount; ++k)
            lights[k] = RowOf(BuiltInLight(k));
    }

    form.Radios(IDC_LIGHTS_SHOW_ALL, gView.showAll, {true, false});
    form.Preview(IDC_LIGHTS_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, lights); });
}

} // namespace

bool EditLights(HDC dc)
{
    // The span refers to the scene's own lights, so the transform after OK writes straight into
    // them.
    const std::span lights{SceneOf(dc).lights};
    LightRows before;
    std::ranges::transform(lights, before.begin(), RowOf);

    LightRows rows = before;
    bool typed = false;
    const auto describe = [&](Form& form) {
        LightsForm(form, rows);
        typed = form.Typed();
    };
    if (RunDialog("SHADOWS", gApp.frame, describe, {.previewDelay = kSampleDelay}) != IDOK ||
        (!typed && rows == before))
        return false;

    std::ranges::transform(rows, lights.begin(), LightOf);
    UpdateAllGE(dc);
    SetSceneModified(dc);
    return true;
}
