#include "lvdesk/render/lights.h"

#include "lvdesk/base/app.h"
#include "lvdesk/render/raster/blend.h"
#include "lvdesk/scene/registry.h"

namespace {

constexpr float kDefaultAngle = 5 * kPi / 4;

// For a preview, which belongs to no scene.
Light DefaultLight()
{
    Light light{.active = TRUE, .angle = kDefaultAngle, .density = 100, .drop = 100};
    const HDC active = GetActiveDocDC();
    if (const SceneHeader* const scene = active ? GetSceneHeader(active) : nullptr) {
        const auto first = std::ranges::find_if(scene->lights, &Light::active);
        if (first != std::end(scene->lights))
            light.angle = first->angle;
    }
    return light;
}

COLORREF Tinted(COLORREF color, const Light& light)
{
    COLORREF tinted = 0;
    for (const int shift : kChannelShifts) {
        const int sum =
            light.combine * Channel(light.tint, shift) + (100 - light.combine) * Channel(color, shift);
        tinted |= sum / 100 << shift;
    }
    return tinted;
}

CastShadow Cast(const Light& light, const GEAttributes& style)
{
    const Vec toLight =
        Direction(light.angle) * static_cast<double>(std::int64_t{light.drop} * style.shadowDrop / 100);
    return {{-std::trunc(toLight.x), std::trunc(toLight.y)},
            Tinted(style.shadowColor, light),
            100 - light.density * (100 - style.shadowTransparency) / 100};
}

} // namespace

std::vector<CastShadow> CastShadows(const SceneHeader* scene, const GEAttributes& style)
{
    if (!scene)
        return {Cast(DefaultLight(), style)};

    std::vector<CastShadow> shadows;
    for (const Light& light : scene->lights) {
        if (light.active)
            shadows.push_back(Cast(light, style));
    }
    return shadows;
}
