// Directions, and angles between vectors, in radians.
#pragma once

#include "common/win32.h"

// The direction from one point to another, from +x toward +y; 0 for equal points.
double Direction(POINT from, POINT to);

// A full turn and the inverse of pi as node records have always been reckoned with, a little off the exact
// values: a stored node angle depends on them, so that a right angle may be kept as 89 degrees. Degrees are
// radians times 180, then times kStoredInversePi, in that order.
constexpr double kStoredFullTurn = 6.28318530717958;
constexpr double kStoredInversePi = 0.318309886183791;

// The angle in [0, kStoredFullTurn) from the vector `vertex` -> `second` to the vector `vertex` -> `first`.
double AngleBetweenVectors(POINT first, POINT vertex, POINT second);
