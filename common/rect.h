// Arithmetic on the Windows point and rectangle records, without a call into the system.
#pragma once

#include "common/win32.h"

#include <algorithm>

constexpr bool operator==(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(SIZE a, SIZE b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr POINT operator+(POINT a, POINT b)
{
    return {a.x + b.x, a.y + b.y};
}

constexpr POINT operator-(POINT a, POINT b)
{
    return {a.x - b.x, a.y - b.y};
}

// Width and Height are differences of edges; the Inclusive forms count the right and bottom edge too.
constexpr LONG Width(const RECT& r)
{
    return r.right - r.left;
}

constexpr LONG Height(const RECT& r)
{
    return r.bottom - r.top;
}

constexpr LONG InclusiveWidth(const RECT& r)
{
    return Width(r) + 1;
}

constexpr LONG InclusiveHeight(const RECT& r)
{
    return Height(r) + 1;
}

constexpr POINT TopLeft(const RECT& r)
{
    return {r.left, r.top};
}

constexpr POINT BottomRight(const RECT& r)
{
    return {r.right, r.bottom};
}

constexpr POINT Center(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The rectangle between two opposite corners, given in any order.
constexpr RECT RectBetween(POINT a, POINT b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

constexpr RECT Inflated(const RECT& r, LONG dx, LONG dy)
{
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

constexpr RECT Offset(const RECT& r, POINT by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// The rest follow IsRectEmpty, PtInRect, IntersectRect and UnionRect: right and bottom lie outside.
constexpr bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

constexpr bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr RECT Intersection(const RECT& a, const RECT& b)
{
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{} : r;
}

constexpr bool Overlaps(const RECT& a, const RECT& b)
{
    return !IsEmpty(Intersection(a, b));
}

constexpr RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return IsEmpty(b) ? RECT{} : b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
