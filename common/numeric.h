// Conversions from real to integer that are defined for every input, named by how they round.
// Values beyond 32 bits saturate and NaN gives 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

constexpr double kPi = std::numbers::pi;

// Toward zero.
constexpr int32_t Truncate(double value)
{
    if (value >= INT32_MAX)
        return INT32_MAX;
    if (value > INT32_MIN)
        return static_cast<int32_t>(value);
    return value < 0 ? INT32_MIN : 0;
}

// Adds a half and truncates: nearest for positive values, biased toward zero for negative ones.
constexpr int32_t AddHalfAndTruncate(double value)
{
    return Truncate(value + 0.5);
}

// Nearest; halves go up.
inline int32_t RoundHalfUp(double value)
{
    return Truncate(std::floor(value + 0.5));
}

// Nearest; halves go away from zero, so that both signs behave alike.
constexpr int32_t RoundToNearest(double value)
{
    return Truncate(value < 0 ? value - 0.5 : value + 0.5);
}

// The value the fraction `t` of the way; the step is cut short toward `from`.
constexpr int32_t StepToward(int32_t from, int32_t to, double t)
{
    return Truncate(0.0 + from + Truncate(t * (0.0 + to - from)));
}

constexpr int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Angles are stored in single precision, and these factors with them.
constexpr float RadiansToDegrees(float radians)
{
    return radians * 57.295776f;
}

constexpr float DegreesToRadians(float degrees)
{
    return degrees * 0.017453292f;
}
