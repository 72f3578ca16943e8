#include "lvdesk/render/hit_test.h"

#include "lvdesk/render/drawers.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/scene/list.h"

#include <array>

namespace {

constexpr int kProbeReach = 3;
constexpr int kProbeSide = 2 * kProbeReach + 1;

template <class Accept>
GE* FindAt(HDC dc, POINT point, PickLevel level, Accept accept)
{
    for (GE* ge : TopDown(dc, kPickableGE)) {
        if (accept(ge) && Contains(ge->markRect, point) && HitTestGE(dc, point, ge))
            return level == PickLevel::TopGroup ? TopGroupOf(ge) : ge;
    }
    return nullptr;
}

} // namespace

bool HitTestGE(HDC dc, POINT point, GE* ge)
{
    if (ge->type == GE_GROUP)
        return false;

    // A mouse position stands for the corner of its pixel, give or take a rounding.
    const Affine toDevice = DeviceMapping(dc);
    const Vec center = toDevice(ToVec(point)) + Vec{0.5, 0.5};
    const POINT corner = TopLeft(PixelsOf({center, center})) - POINT{kProbeReach, kProbeReach};
    std::array<Pixel, kProbeSide * kProbeSide> probe{};
    const Surface surface{Offset({0, 0, kProbeSide, kProbeSide}, corner), probe.data(), kProbeSide, toDevice};

    DrawContext context{dc, CurrentPreviewLevel()};
    DrawElement(context, surface, ge, DRAW_MASK_FILLED);
    return std::ranges::any_of(probe, [](Pixel pixel) { return pixel != 0; });
}

GE* FindGEAt(HDC dc, POINT point, PickLevel level)
{
    return FindAt(dc, point, level, [](const GE*) { return true; });
}

GE* FindBezierGEAt(HDC dc, POINT point, PickLevel level)
{
    return FindAt(dc, point, level, [](const GE* ge) { return ge->type == GE_BEZIER; });
}
