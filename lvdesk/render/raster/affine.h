// Boxes and transforms in real coordinates. Pixel (x, y) is the square from there to (x + 1, y + 1).
#pragma once

#include "common/numeric.h"
#include "common/rect.h"
#include "lvdesk/geometry/vec.h"

struct Box {
    Vec min;
    Vec max;

    constexpr Vec Size() const { return max - min; }
    constexpr Vec Center() const { return (min + max) * 0.5; }
    constexpr Box Grown(Vec by) const { return {min - by, max + by}; }
    constexpr Box Grown(double by) const { return Grown({by, by}); }
};

// The box between the coordinates of a rectangle's corners.
constexpr Box ToBox(const RECT& rect)
{
    return {ToVec(TopLeft(rect)), ToVec(BottomRight(rect))};
}

// All that a rectangle covers when its right and bottom edges belong to it.
constexpr Box InclusiveBox(const RECT& rect)
{
    return {ToVec(TopLeft(rect)), ToVec(BottomRight(rect)) + Vec{1, 1}};
}

// Within this distance from the origin, sizes, margins and subpixel positions cannot overflow.
constexpr int kFarthestPixel = 1 << 26;

// The pixels that a box touches, right and bottom excluded, as far as kFarthestPixel.
inline RECT PixelsOf(const Box& box)
{
    const auto held = [](double value) {
        return std::clamp(Truncate(value), -kFarthestPixel, kFarthestPixel);
    };
    return {held(std::floor(box.min.x)), held(std::floor(box.min.y)), held(std::ceil(box.max.x)),
            held(std::ceil(box.max.y))};
}

struct Affine {
    Vec xAxis{1, 0}; // where a step along x leads
    Vec yAxis{0, 1};
    Vec origin;

    constexpr Vec Step(Vec by) const { return xAxis * by.x + yAxis * by.y; }
    constexpr Vec operator()(Vec point) const { return Step(point) + origin; }

    // The upright box around the transformed one.
    Box operator()(const Box& box) const
    {
        const Vec a = (*this)(box.min);
        const Vec b = (*this)(Vec{box.max.x, box.min.y});
        const Vec c = (*this)(box.max);
        const Vec d = (*this)(Vec{box.min.x, box.max.y});
        return {{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})},
                {std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})}};
    }

    constexpr Affine Then(const Affine& next) const
    {
        return {next.Step(xAxis), next.Step(yAxis), next(origin)};
    }

    // The lengths of the transformed unit steps.
    Vec Scale() const { return {Length(xAxis), Length(yAxis)}; }

    // A transform that flattens the plane has no inverse; everything then goes to (0, 0).
    Affine Inverse() const
    {
        const double determinant = Cross(xAxis, yAxis);
        if (!std::isnormal(determinant))
            return {{}, {}, {}};
        Affine inverse{
            Vec{yAxis.y, -xAxis.y} * (1 / determinant), Vec{-yAxis.x, xAxis.x} * (1 / determinant), {}};
        inverse.origin = inverse.Step(origin) * -1;
        return inverse;
    }
};

constexpr Affine Translation(Vec by)
{
    return {{1, 0}, {0, 1}, by};
}

// Lays one box onto another. A side of `from` without length goes to the near edge of `to`.
constexpr Affine BoxOnto(const Box& from, const Box& to)
{
    const auto ratio = [](double a, double b) { return b != 0 ? a / b : 0; };
    Affine result{{ratio(to.Size().x, from.Size().x), 0}, {0, ratio(to.Size().y, from.Size().y)}, {}};
    result.origin = to.min - result.Step(from.min);
    return result;
}
