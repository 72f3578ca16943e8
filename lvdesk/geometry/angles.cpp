#include "lvdesk/geometry/angles.h"

#include "common/numeric.h"

double Direction(POINT from, POINT to)
{
    return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
}

double AngleBetweenVectors(POINT first, POINT vertex, POINT second)
{
    const double angle = Direction(vertex, first) - Direction(vertex, second);
    return angle < 0 ? angle + 2 * kPi : angle;
}

POINT RotatePointAbout(double angle, POINT point, POINT center)
{
    const double x = static_cast<double>(point.x) - center.x;
    const double y = static_cast<double>(point.y) - center.y;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {Truncate(center.x + std::trunc(x * cosine + y * sine)),
            Truncate(center.y + std::trunc(y * cosine - x * sine))};
}
