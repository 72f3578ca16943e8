/*
 * Takes the angle between two vectors as the difference of their atan2 directions, raised by
 * kStoredFullTurn when negative.
 */
#include "lvdesk/geometry/angles.h"

#include "common/numeric.h"

double Direction(POINT from, POINT to)
{
    return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
}

double AngleBetweenVectors(POINT first, POINT vertex, POINT second)
{
    const double angle = Direction(vertex, first) - Direction(vertex, second);
    return angle < 0 ? angle + kStoredFullTurn : angle;
}
