// The shapes of the mouse tools' feedback. All are drawn in XOR, so drawing one again erases it. Positions
// are logical units. Tools seldom pair these calls themselves: XorDrawing (screen/xor_drawing.h) does that
// for them. These stay beside the element drawer, whose outline mode and pivot markers draw with them.
#pragma once

#include "common/guards.h"
#include "common/owner.h"
#include "lvdesk/geometry/path.h"

#include <span>

// Markers in the first two colours are filled and have the preferences' vertex size; those in any other
// colour are rings of the select size.
constexpr COLORREF kXorVertexColor = 0xAAAAAA;
constexpr COLORREF kXorSelectedColor = 0x0000AA;
constexpr COLORREF kXorPathColor = 0x00AAAA;    // also the ring around a hovered vertex
constexpr COLORREF kXorTangentColor = 0xAAAA00; // also the ring around a hovered control point
constexpr COLORREF kXorPolylineColor = 0x555555;
constexpr COLORREF kXorRectangleColor = 0x646464; // also the alignment guides

// Pixels around a changed element that are repainted with it, so that its marks go too.
constexpr int kRepaintMargin = 10;

// Keeps a hairline pen, no brush and the XOR mode selected. The background mode stays the context's own, so
// on an opaque context the gaps of a styled pen are inverted by the background colour.
class [[nodiscard]] XorPen : Pinned {
public:
    XorPen(HDC dc, COLORREF color, int style = PS_SOLID);
    ~XorPen();

private:
    HDC dc_;
    OwnedPen pen_;
    Selected selectedPen_;
    Selected selectedBrush_;
    int previousMode_;
};

// The square in which the cursor counts as being on a point, by the preferences' proximity size. That of a
// control point (not `exact`) lies one unit further toward the origin.
RECT GetHandleRect(HDC dc, POINT point, bool exact = true);

void XorPolyline(HDC dc, std::span<const POINT> points);
// Also takes a PolyDrawPath::Section, which need not start with a move. Reads no node records.
void XorBezierPath(HDC dc, const PolyDrawPath& path);
// The line from a node to one of its control points.
void XorTangent(HDC dc, POINT node, POINT control);

void XorMarker(HDC dc, POINT at, COLORREF color = kXorVertexColor);
// One pixel smaller than a marker, and filled only in kXorVertexColor.
void XorControlPoint(HDC dc, POINT at, COLORREF color = kXorVertexColor);
// The ringed cross of a transform centre.
void XorPivotMarker(HDC dc, POINT at);

// Ignores the world transform, and needs no registered context.
void XorRectangle(HDC dc, const RECT& rect, int penStyle = PS_SOLID);
