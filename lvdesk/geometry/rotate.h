// Turning integer points. Positive angles turn +x toward -y, and results are truncated toward zero.
#pragma once

#include "common/numeric.h"
#include "common/rect.h"

[[nodiscard]] inline POINT RotatePoint(double radians, POINT point)
{
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {Truncate(point.x * cosine + point.y * sine), Truncate(point.y * cosine - point.x * sine)};
}
