// Directions, and angles between vectors, in radians.
#pragma once

#include "common/win32.h"

// The direction from one point to another, from +x toward +y; 0 for equal points.
double Direction(POINT from, POINT to);

// The angle in [0, 2 pi) from the vector `vertex` -> `second` to the vector `vertex` -> `first`.
double AngleBetweenVectors(POINT first, POINT vertex, POINT second);
