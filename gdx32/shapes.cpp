// Pixels, lines, polygons and elliptic arcs through the world transform.
#include "common/rect.h"
#include "gdx32/gdx32.h"
#include "gdx32/scratch_array.h"
#include "gdx32/transform.h"

#include <array>
#include <cmath>

namespace {

using PolyCall = BOOL(WINAPI*)(HDC, const POINT*, int);

BOOL DrawMapped(PolyCall draw, HDC dc, const POINT* points, int count)
{
    const XFORM* const transform = FindTransform(dc);
    if (!transform || !points || count < 0)
        return FALSE;
    const ScratchPoints mapped(count);
    if (!mapped) {
        draw(dc, points, count);
        return FALSE;
    }
    for (int i = 0; i < count; ++i)
        mapped[i] = MapPoint(*transform, points[i]);
    return draw(dc, mapped, count);
}

// Callers learn from the result whether the transform was applied.
template <class Result>
Result IfRegistered(HDC dc, Result result)
{
    return FindTransform(dc) ? result : Result{};
}

constexpr double kArcStep = 0.01; // radians
constexpr int kStepsPerTurn = 629;

struct Direction {
    double cos;
    double sin;
};

// Whole ellipses are the commonest curves by far, and all of them use the same angles.
const std::array<Direction, kStepsPerTurn>& WholeTurn()
{
    static const auto directions = [] {
        std::array<Direction, kStepsPerTurn> turn;
        double angle = 0;
        for (Direction& direction : turn) {
            direction = {std::cos(angle), std::sin(angle)};
            angle += kArcStep;
        }
        return turn;
    }();
    return directions;
}

struct Oval {
    double radiusX;
    double radiusY;
    POINT center;

    POINT At(Direction direction) const
    {
        return {Saturate(std::int64_t{center.x} + RoundToNearest(radiusX * direction.cos)),
                Saturate(std::int64_t{center.y} + RoundToNearest(radiusY * direction.sin))};
    }

    // The parametric angle, in [0, 2 pi). Only the point's x and its side of the centre count, and a point
    // beyond the left or right end stands for that end.
    double AngleOf(POINT point) const
    {
        if (point == center)
            return 0;
        const double dx = static_cast<double>(point.x) - center.x;
        const int rise = RoundToNearest(std::sqrt(std::max(radiusX * radiusX - dx * dx, 0.0)));
        const double angle = std::atan2(point.y < center.y ? -rise : rise, dx);
        return angle < 0 ? angle + 2 * kPi : angle;
    }
};

Oval OvalIn(const RECT& box)
{
    const double radiusX = (static_cast<double>(box.right) - box.left) / 2;
    const double radiusY = (static_cast<double>(box.bottom) - box.top) / 2;
    return {radiusX, radiusY, {box.left + Truncate(radiusX), box.top + Truncate(radiusY)}};
}

enum class ArcKind { Open, Pie };

BOOL DrawArc(HDC dc, ArcKind kind, const Oval& oval, double start, double end)
{
    const bool wholeTurn = start == end;
    const bool throughCenter = kind == ArcKind::Pie && !wholeTurn;
    if (end <= start)
        end += 2 * kPi;

    std::array<POINT, kStepsPerTurn + 2> points;
    int count = 0;
    if (throughCenter)
        points[count++] = oval.center;
    if (wholeTurn && start == 0) {
        for (const Direction direction : WholeTurn())
            points[count++] = oval.At(direction);
    } else {
        for (double angle = start; angle <= end; angle += kArcStep)
            points[count++] = oval.At({std::cos(angle), std::sin(angle)});
    }
    if (wholeTurn || throughCenter)
        points[count++] = points[0];
    return DrawMapped(kind == ArcKind::Pie ? Polygon : Polyline, dc, points.data(), count);
}

} // namespace

BOOL WINAPI ZelMoveToEx(HDC dc, int x, int y, POINT* previous)
{
    const POINT to = MapPoint(dc, x, y);
    return IfRegistered(dc, MoveToEx(dc, to.x, to.y, previous));
}

BOOL WINAPI ZelLineTo(HDC dc, int x, int y)
{
    const POINT to = MapPoint(dc, x, y);
    return IfRegistered(dc, LineTo(dc, to.x, to.y));
}

COLORREF WINAPI ZelSetPixel(HDC dc, int x, int y, COLORREF color)
{
    const POINT at = MapPoint(dc, x, y);
    return IfRegistered(dc, SetPixel(dc, at.x, at.y, color));
}

BOOL WINAPI ZelSetPixelV(HDC dc, int x, int y, COLORREF color)
{
    ZelSetPixel(dc, x, y, color);
    return TRUE;
}

COLORREF WINAPI ZelGetPixel(HDC dc, int x, int y)
{
    const POINT at = MapPoint(dc, x, y);
    return GetPixel(dc, at.x, at.y);
}

BOOL WINAPI ZelRectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (!FindTransform(dc)) {
        Rectangle(dc, left, top, right, bottom);
        return FALSE;
    }
    const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return DrawMapped(Polygon, dc, corners, std::size(corners));
}

BOOL WINAPI ZelPolyline(HDC dc, const POINT* points, int count)
{
    return DrawMapped(Polyline, dc, points, count);
}

BOOL WINAPI ZelPolygon(HDC dc, const POINT* points, int count)
{
    return DrawMapped(Polygon, dc, points, count);
}

BOOL WINAPI ZelArc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY)
{
    const Oval oval = OvalIn({left, top, right, bottom});
    return DrawArc(dc, ArcKind::Open, oval, oval.AngleOf({startX, startY}), oval.AngleOf({endX, endY}));
}

BOOL WINAPI ZelPie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY)
{
    const Oval oval = OvalIn({left, top, right, bottom});
    return DrawArc(dc, ArcKind::Pie, oval, oval.AngleOf({startX, startY}), oval.AngleOf({endX, endY}));
}

BOOL WINAPI ZelEllipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawArc(dc, ArcKind::Pie, OvalIn({left, top, right, bottom}), 0, 0);
}
