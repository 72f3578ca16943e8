// The curve along which stepped operations speed up or slow down.
#include "ctlkit32/ctlkit32.h"

#include <cmath>

// Raises the even fraction position / length to a power that grows with the size of the
// acceleration; the step form leaves out both ends.
double WINAPI GetAccelerationDouble(double acceleration, double position, double length)
{
    constexpr double kExponentPerUnit = 0.04;
    const double t = position / length;
    if (acceleration == 0)
        return t;
    const double exponent = 1 + kExponentPerUnit * std::abs(acceleration);
    // At 25 the exponent is 2, so halfway gives 0.25; at -25 it gives 0.75.
    return acceleration > 0 ? std::pow(t, exponent) : 1 - std::pow(1 - t, exponent);
}

double WINAPI GetAcceleration(double acceleration, int index, int count)
{
    return GetAccelerationDouble(acceleration, index + 1.0, count + 1.0);
}
