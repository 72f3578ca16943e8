// Inside the library: a context's world transform, and coordinates mapped through it.
#pragma once

#include "common/numeric.h"
#include "common/win32.h"

// Null when the context is not registered.
const XFORM* FindTransform(HDC dc);

// Both builds compute in double precision, so that both draw the same pixels.
inline POINT MapPoint(const XFORM& m, double x, double y)
{
    return {AddHalfAndTruncate(x * m.eM11 + y * m.eM21 + m.eDx),
            AddHalfAndTruncate(x * m.eM12 + y * m.eM22 + m.eDy)};
}

inline POINT MapPoint(const XFORM& m, POINT point)
{
    return MapPoint(m, point.x, point.y);
}

// A context that is not registered keeps the point.
inline POINT MapPoint(HDC dc, int x, int y)
{
    const XFORM* const transform = FindTransform(dc);
    return transform ? MapPoint(*transform, x, y) : POINT{x, y};
}
