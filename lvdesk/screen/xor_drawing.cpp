/*
 * Draws feedback in XOR, where drawing a thing a second time takes it off, and remembers what is
 * shown so that it can be repeated exactly. A figure's strokes are sorted and compared with those
 * on the screen, and just the difference is drawn; a painter is run whole, to show and again to
 * hide. Shown drawings are linked from gFirstShown, the list LiftedFeedback walks to lift a
 * context's pictures and put them back.
 */
#include "lvdesk/screen/xor_drawing.h"

#include "common/rect.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

XorDrawing* gFirstShown = nullptr;

} // namespace

void XorFigure::AddPolyline(std::span<const POINT> points)
{
    for (size_t end = 1; end < points.size(); ++end)
        strokes_.push_back({Shape::PolylineSide, {points[end - 1], points[end]}});
}

void XorFigure::AddPath(const PolyDrawPath& path)
{
    for (int start = 0; start + 1 < path.count; start = path.SegmentEnd(start)) {
        const POINT* const p = path.points + start;
        // p[0] is the point where the segment starts. A cubic needs three more; one that the end
        // of the path cuts short adds no stroke.
        if (path.IsLine(start + 1))
            strokes_.push_back({Shape::PathLine, {p[0], p[1]}});
        else if (path.IsBezier(start + 1) && start + kCubicPoints < path.count)
            strokes_.push_back({Shape::PathCubic, {p[0], p[1], p[2], p[3]}});
    }
}

void XorFigure::AddTangent(POINT node, POINT control, bool dotted)
{
    strokes_.push_back({Shape::Tangent, {node, control}});
    if (dotted)
        AddControlPoint(control);
}

void XorFigure::AddMarker(POINT at, COLORREF color)
{
    strokes_.push_back({Shape::Marker, {at}, color});
}

void XorFigure::AddControlPoint(POINT at, COLORREF color)
{
    strokes_.push_back({Shape::ControlPoint, {at}, color});
}

// Any order will do that brings equal strokes together.
bool XorFigure::Stroke::operator<(const Stroke& other) const
{
    // Padding bytes could make equal strokes compare as different, and Show would then draw again
    // what is already there and so erase it.
    static_assert(std::has_unique_object_representations_v<Stroke>);
    return std::memcmp(this, &other, sizeof(Stroke)) < 0;
}

void XorFigure::Stroke::Draw(HDC dc) const
{
    const auto segment = [&](int count, BYTE type) {
        std::array copy = points;
        BYTE types[] = {PT_MOVETO, type, type, type};
        XorBezierPath(dc, {count, copy.data(), types, nullptr});
    };
    switch (shape) {
    case Shape::PolylineSide: return XorPolyline(dc, std::span{points}.first(2));
    case Shape::PathLine: return segment(2, PT_LINETO);
    case Shape::PathCubic: return segment(1 + kCubicPoints, PT_BEZIERTO);
    case Shape::Tangent: return XorTangent(dc, points[0], points[1]);
    case Shape::Marker: return XorMarker(dc, points[0], color);
    case Shape::ControlPoint: return XorControlPoint(dc, points[0], color);
    }
}

void XorDrawing::Show(HDC dc, XorFigure figure)
{
    // A difference means something only against strokes on the same context. A hidden drawing has
    // a null dc_, so it is attached here too.
    if (dc != dc_ || painter_) {
        Hide();
        Attach(dc);
    }
    std::sort(figure.strokes_.begin(), figure.strokes_.end());
    std::vector<XorFigure::Stroke> changes;
    // With A and B on the screen and B and C wanted, the changes are A and C: drawing A erases it,
    // drawing C shows it, and B is not touched.
    std::set_symmetric_difference(strokes_.begin(), strokes_.end(), figure.strokes_.begin(),
                                  figure.strokes_.end(), std::back_inserter(changes));
    strokes_ = std::move(changes);
    Invert();
    strokes_ = std::move(figure.strokes_);
}

void XorDrawing::Show(HDC dc, Painter painter)
{
    const HiddenCursor hidden;
    Hide();
    Attach(dc);
    painter_ = std::move(painter);
    Invert();
}

void XorDrawing::Hide()
{
    if (!IsShown())
        return;
    Invert();
    strokes_.clear();
    painter_ = nullptr;
    dc_ = nullptr;

    // The walk has no end test: it relies on Attach having linked each drawing whose dc_ is set.
    XorDrawing** link = &gFirstShown;
    while (*link != this)
        link = &(*link)->nextShown_;
    *link = nextShown_;
}

void XorDrawing::Attach(HDC dc)
{
    dc_ = dc;
    nextShown_ = std::exchange(gFirstShown, this);
}

void XorDrawing::Invert() const
{
    if (strokes_.empty() && !painter_)
        return;
    const HiddenCursor hidden;
    for (const XorFigure::Stroke& stroke : strokes_)
        stroke.Draw(dc_);
    if (painter_)
        painter_(dc_);
}

void LiftedFeedback::InvertAll() const
{
    // One pass lifts the pictures and the next restores them, so what is shown on the context must
    // not change in between.
    for (const XorDrawing* drawing = gFirstShown; drawing; drawing = drawing->nextShown_) {
        if (drawing->dc_ == dc_)
            drawing->Invert();
    }
}

void RubberRectangle::Start(HDC dc, POINT anchor)
{
    anchor_ = anchor;
    DragTo(dc, anchor);
}

void RubberRectangle::DragTo(HDC dc, POINT corner)
{
    // The band is captured by value, so erasing repeats the same rectangle even after anchor_ has
    // moved.
    drawing_.Show(dc, [band = RectBetween(anchor_, corner)](HDC on) { XorRectangle(on, band); });
}

RECT RubberRectangle::Finish(POINT corner)
{
    Hide();
    return RectBetween(anchor_, corner);
}
