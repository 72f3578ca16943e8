/*
 * Draws the marks of the mouse tools in XOR and computes the square in which the cursor counts as
 * on a point. The drawing functions hold an XorPen for as long as they draw, and it restores the
 * raster operation when it goes. Sizes in pixels are converted to logical units at each call, so a
 * mark is erased exactly only while the mapping and the size preferences are still those it was
 * drawn with.
 */
#include "lvdesk/render/xor_feedback.h"

#include "common/rect.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/view.h"

#include <vector>

namespace {

constexpr COLORREF kPivotCrossColor = 0xFFFFFF;
constexpr int kPivotRadius = 8; // pixels

// The square about a point whose side is that many pixels.
RECT SquareAbout(HDC dc, POINT center, int pixels)
{
    const SIZE size = LengthsDPtoLP(dc, {pixels, pixels});
    // Half the side, rounded up: 5 units become 3 on either side of the centre, 4 become 2.
    return Inflated(RectBetween(center, center), (size.cx + 1) / 2, (size.cy + 1) / 2);
}

void DrawEllipse(HDC dc, const RECT& box)
{
    ZelEllipse(dc, box.left, box.top, box.right, box.bottom);
}

void DrawLine(HDC dc, POINT from, POINT to)
{
    const POINT ends[] = {from, to};
    ZelPolyline(dc, ends, std::size(ends));
}

void XorCircle(HDC dc, POINT at, COLORREF color, bool filled, int shrink)
{
    const BezierEditSettings sizes = GetBezierEditSettings();
    const RECT box = SquareAbout(dc, at, (filled ? sizes.vertexSize : sizes.selectSize) - shrink);
    ZelSetGraphicsMode(dc, GM_ADVANCED);
    // A filled marker gets a null pen, so that the brush alone inks it.
    const XorPen pen{dc, color, filled ? PS_NULL : PS_SOLID};
    if (!filled)
        return DrawEllipse(dc, box);
    const OwnedBrush brush{CreateSolidBrush(color)};
    const Selected selected{dc, brush.Get()};
    DrawEllipse(dc, box);
}

} // namespace

// The order of the members matters: the pen must exist before it is selected, and must be
// deselected before it is deleted.
XorPen::XorPen(HDC dc, COLORREF color, int style)
    : dc_{dc}, pen_{CreatePen(style, 0, color)}, selectedPen_{dc, pen_.Get()},
      selectedBrush_{dc, GetStockObject(NULL_BRUSH)}, previousMode_{SetROP2(dc, R2_XORPEN)}
{
}

XorPen::~XorPen()
{
    SetROP2(dc_, previousMode_);
}

RECT GetHandleRect(HDC dc, POINT point, bool exact)
{
    RECT handle = SquareAbout(dc, exact ? point : point - POINT{1, 1}, GetBezierEditSettings().proximity);
    // Right and bottom lie outside a RECT. About x = 100 with a half side of 3, 97 to 103 becomes
    // 97 to 104, which takes in 103 and is even on both sides.
    ++handle.right;
    ++handle.bottom;
    return handle;
}

void XorPolyline(HDC dc, std::span<const POINT> points)
{
    if (points.size() < 2)
        return;
    const XorPen pen{dc, kXorPolylineColor};
    ZelPolyline(dc, points.data(), static_cast<int>(points.size()));
}

void XorBezierPath(HDC dc, const PolyDrawPath& path)
{
    if (path.count < 2)
        return;
    // A closed subpath already ends at its start, and a section must not be closed back to its own.
    std::vector<BYTE> types(path.count);
    std::ranges::transform(path.Types(), types.begin(), PointKind);
    // Only the local copy is changed; the path keeps its own types.
    types.front() = PT_MOVETO;
    const XorPen pen{dc, kXorPathColor};
    ZelPolydraw(dc, path.points, types.data(), path.count);
}

void XorTangent(HDC dc, POINT node, POINT control)
{
    const XorPen pen{dc, kXorTangentColor};
    DrawLine(dc, node, control);
}

void XorMarker(HDC dc, POINT at, COLORREF color)
{
    XorCircle(dc, at, color, color == kXorVertexColor || color == kXorSelectedColor, 0);
}

void XorControlPoint(HDC dc, POINT at, COLORREF color)
{
    XorCircle(dc, at, color, color == kXorVertexColor, 1);
}

void XorPivotMarker(HDC dc, POINT at)
{
    const auto length = [&](int pixels) { return LengthsDPtoLP(dc, {pixels, pixels}).cx; };
    const LONG pixel = length(1);
    const LONG radius = length(kPivotRadius);
    const auto circle = [&](LONG r) { DrawEllipse(dc, Inflated(RectBetween(at, at), r, r)); };
    const auto cross = [&](LONG aside) {
        // With one unit to the pixel this runs from -6 to 7. GDI lines leave out their last pixel,
        // so the arm shows evenly from -6 to 6.
        DrawLine(dc, at + POINT{2 * pixel - radius, aside}, at + POINT{radius - pixel, aside});
        DrawLine(dc, at + POINT{aside, 2 * pixel - radius}, at + POINT{aside, radius - pixel});
    };
    {
        const XorPen pen{dc, kPivotCrossColor};
        circle(radius);
        cross(0);
    }
    const XorPen pen{dc, kXorVertexColor};
    circle(length(kPivotRadius + 1));
    circle(length(kPivotRadius - 1));
    cross(-pixel);
    cross(pixel);
}

void XorRectangle(HDC dc, const RECT& rect, int penStyle)
{
    const HiddenCursor hidden;
    const XorPen pen{dc, kXorRectangleColor, penStyle};
    // XorPen's null brush leaves the inside untouched.
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}
