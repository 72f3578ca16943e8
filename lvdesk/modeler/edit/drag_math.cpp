#include "lvdesk/modeler/edit/drag_math.h"

#include "common/numeric.h"
#include "lvdesk/geometry/angles.h"

namespace {

constexpr float kShearPerPixel = 1.0f / 95;
// Beyond these an element is a dot or outside the coordinate range, unless it is flat on that axis.
constexpr double kLeastScale = 1e-5;
constexpr double kGreatestScale = 1e5;

// The element is flipped after it is sheared and turned, so one mirror reverses both on the screen.
float Sense(GEFlags flags)
{
    const GEFlags flips = flags & kFlipFlags;
    return flips == GEF_FLIPH || flips == GEF_FLIPV ? -1 : 1;
}

double AxisRatio(LONG press, LONG cursor)
{
    return press == 0 ? 1 : std::max<double>(std::abs(cursor), 1) / std::abs(press);
}

float Scaled(float scale, double ratio)
{
    const double size = std::clamp(std::abs(scale) * ratio, kLeastScale, kGreatestScale);
    return static_cast<float>(std::copysign(size, scale));
}

} // namespace

POINT ConstrainToAxes(POINT press, POINT cursor)
{
    const LONG dx = std::abs(press.x - cursor.x);
    const LONG dy = std::abs(press.y - cursor.y);
    if (std::max(dx, dy) / 2 > std::abs(dx - dy))
        return {cursor.x, cursor.y < press.y ? press.y - dx : press.y + dx};
    return dy < dx ? POINT{cursor.x, press.y} : POINT{press.x, cursor.y};
}

FloatPair StretchedScale(const GEPlacement& start, POINT press, POINT cursor, bool uniform)
{
    const double angle = start.baseAngle + start.angle;
    // The shares add up to one, or a turned element would jump in size as soon as the cursor stirs.
    const double along = std::abs(std::cos(angle)) / (std::abs(std::cos(angle)) + std::abs(std::sin(angle)));
    const double across = 1 - along;
    const double horizontal = AxisRatio(press.x, cursor.x);
    const double vertical = AxisRatio(press.y, cursor.y);
    double ratioX = horizontal * along + vertical * across;
    double ratioY = vertical * along + horizontal * across;
    if (uniform)
        ratioX = ratioY = std::max(ratioX, ratioY);
    return {Scaled(start.scaleX, ratioX), Scaled(start.scaleY, ratioY)};
}

FloatPair ShearChange(POINT pixels, GEFlags flags)
{
    const float perPixel = Sense(flags) * kShearPerPixel;
    return {static_cast<float>(pixels.x) * perPixel, static_cast<float>(pixels.y) * perPixel};
}

float AngleChange(POINT center, POINT press, POINT cursor, GEFlags flags)
{
    const double turn = AngleBetweenVectors(cursor, center, press);
    return Sense(flags) * static_cast<float>(turn > kPi ? turn - 2 * kPi : turn);
}
