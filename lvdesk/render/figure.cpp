/*
 * Turns an element into device-pixel contours for its fill and its pen. PlaceFigure combines the
 * transforms, TraceFigure maps the element's path through them, and TracePen widens that path to
 * the area that the pen covers. TraceSilhouette runs the last two for one style and decides which
 * paths are closed, and when. For anything but a Bezier or a text, TraceFigure returns exactly one
 * contour, though it may have no points, and the code that reads path[0] relies on that.
 */
#include "lvdesk/render/figure.h"

#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/transform.h"

#include <climits>

namespace {

constexpr int kStepsPerPreviewLevel = 5;

// A preview gives a cubic as many pieces as the graphics layer does at that level.
int MostCurveSteps(int previewLevel)
{
    // Without a preview the count has no cap. Otherwise the fastest level allows 5 pieces, and
    // each level below it 5 more.
    if (previewLevel == kNoPreview)
        return INT_MAX;
    return (kFastestPreviewLevel + 1 - previewLevel) * kStepsPerPreviewLevel;
}

Vec HalfSize(const BoxData& box)
{
    // The division is between whole numbers, so a width of 101 gives a half of 50 and a traced
    // shape 100 units wide.
    return ToVec({box.width / 2, box.height / 2});
}

Box CenteredBox(Vec halfSize)
{
    return {halfSize * -1, halfSize};
}

Affine UnitCircleTo(Vec radius, const Affine& toDevice)
{
    return Affine{{radius.x, 0}, {0, radius.y}, {}}.Then(toDevice);
}

Contour TraceEllipse(Vec radius, const Affine& toDevice, double start = 0, double sweep = 2 * kPi)
{
    Contour contour{.closed = sweep >= 2 * kPi};
    AppendArc(contour.points, UnitCircleTo(radius, toDevice), start, sweep);
    // A full turn ends on the point where it began. The closed flag already joins the two, so the
    // duplicate is dropped.
    if (contour.closed)
        contour.points.pop_back();
    return contour;
}

// The end of an arc is fixed by its x; its y only chooses the half.
double ArcAngle(double radius, double x, double y)
{
    if (x == 0 && y == 0)
        return 0;
    // The angle is measured on a circle with the horizontal radius; UnitCircleTo flattens it into
    // the ellipse later. With radius 50, x 30 and y -1 the height is 40 and the angle 0.927, which
    // the negative y turns into 5.356. The inner maximum keeps the root real when x lies beyond
    // the radius.
    const double height = std::round(std::sqrt(std::max(radius * radius - x * x, 0.0)));
    const double angle = std::atan2(height, x);
    return y < 0 && height > 0 ? 2 * kPi - angle : angle;
}

Contour TraceArc(const ArcData& arc, const Affine& toDevice)
{
    const Vec radius = HalfSize({arc.width, arc.height});
    const double start = ArcAngle(radius.x, arc.startX, arc.startY);
    const double end = ArcAngle(radius.x, arc.endX, arc.endY);
    // The sweep must be positive. From 5.356 to 0.927 the difference is -4.429, so a turn is added
    // and 1.854 remains. Equal angles give a full turn, hence a closed ellipse.
    return TraceEllipse(radius, toDevice, start, end > start ? end - start : end - start + 2 * kPi);
}

Contour TraceRegPoly(const RegPolyData& polygon, const Affine& toDevice)
{
    const int sides = polygon.sides;
    const Vec turn = Direction(2 * kPi / sides);
    Contour contour{.closed = true};
    Vec corner = ToVec({polygon.width / 2, 0});
    for (int side = 0; side < sides; ++side, corner = Turned(corner, turn))
        contour.points.push_back(toDevice(corner));
    return contour;
}

Contour TracePoints(std::span<const POINT> points, bool closed, const Affine& toDevice)
{
    Contour contour{.closed = closed};
    contour.points.reserve(points.size());
    for (const POINT point : points)
        contour.points.push_back(toDevice(ToVec(point)));
    return contour;
}

Contour TraceSimpleShape(const GE* ge, const Affine& toDevice)
{
    const GETypeData& data = ge->data;
    switch (ge->type) {
    case GE_ARC: return TraceArc(data.arc, toDevice);
    case GE_CIRCLE:
    case GE_ELLIPSE: return TraceEllipse(HalfSize(data.box), toDevice);
    case GE_RECT:
    case GE_SQUARE: return TraceBox(CenteredBox(HalfSize(data.box)), toDevice);
    case GE_REGPOLY: return TraceRegPoly(data.regPoly, toDevice);
    case GE_POLY: return TracePoints(data.poly.Points(), data.poly.closed, toDevice);
    case GE_LINE:
        return {
            {toDevice(ToVec({data.line.x1, data.line.y1})), toDevice(ToVec({data.line.x2, data.line.y2}))}};
    case GE_IMAGE: return TraceBox(FramedBox(ge), toDevice);
    case GE_GROUP: {
        // The bounds include their right and bottom edges; the halves are whole units, as for any shape.
        const RECT& bounds = data.group.groupBounds;
        return TraceBox(CenteredBox(HalfSize({InclusiveWidth(bounds), InclusiveHeight(bounds)})), toDevice);
    }
    default: return {};
    }
}

// In pen widths, drawn and left out in turn; the round ends add one to each dash.
std::span<const int> DashPattern(UINT style)
{
    // The tables are static because the returned span only points at them.
    static constexpr int kDash[] = {17, 7};
    static constexpr int kDot[] = {2, 4};
    static constexpr int kDashDot[] = {8, 7, 2, 7};
    static constexpr int kDashDotDot[] = {8, 4, 2, 4, 2, 4};
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
    }
}

// With one sample to the pixel, only a whole width is the same all the way round a shape.
double SampledWidth(double pixels, Sampling sampling)
{
    if (sampling == Sampling::Center)
        return std::max(std::round(pixels), 1.0);
    return std::max(pixels, 1.0 / (1 << static_cast<int>(sampling)));
}

} // namespace

Figure PlaceFigure(GE* ge, const Affine& logicalToDevice)
{
    // This has to run before the matrix is read, or the figure would be placed by a stale
    // worldXform.
    const float angle = ComposeWorldTransform(ge).angle;
    const XFORM& world = ge->worldXform;
    const Affine toLogical{{world.eM11, world.eM12}, {world.eM21, world.eM22}, {world.eDx, world.eDy}};
    return {ge, logicalToDevice, toLogical.Then(logicalToDevice), angle};
}

double Overhang(const GE* ge)
{
    if (ge->type != GE_TEXT)
        return 0;
    // The stored matrix is read as it is, so the element must have been placed since it last
    // changed.
    const XFORM& world = ge->worldXform;
    const double scale = std::max(Length({world.eM11, world.eM12}), Length({world.eM21, world.eM22}));
    return std::abs(ge->data.text.fontHeight * scale);
}

Box PictureBox(const GE* image)
{
    return CenteredBox(HalfSize({image->data.image.width, image->data.image.height}));
}

Box FramedBox(const GE* image)
{
    // The frame lies wholly outside the picture: a pen of 3 makes a picture 100 wide into a box
    // 106 wide.
    return PictureBox(image).Grown(HasOutline(image->attr) ? image->attr.pen.lopnWidth.x : 0);
}

Contour TraceBox(const Box& box, const Affine& toDevice)
{
    return {{toDevice(box.min), toDevice(Vec{box.max.x, box.min.y}), toDevice(box.max),
             toDevice(Vec{box.min.x, box.max.y})},
            true};
}

Contours TraceFigure(DrawContext& context, const Figure& figure)
{
    GE* const ge = figure.ge;
    if (ge->type == GE_BEZIER || ge->type == GE_TEXT) {
        const PolyDrawPath* path = ge->type == GE_TEXT ? context.GlyphsOf(ge) : &ge->data.bezier.path;
        if (!path)
            return {};
        return FlattenPath(path->Points(), path->Types(), figure.toDevice,
                           MostCurveSteps(context.PreviewLevel()));
    }
    Contours path;
    path.push_back(TraceSimpleShape(ge, figure.toDevice));
    return path;
}

void CloseIntoPie(const Figure& figure, Contours& path)
{
    // An arc that makes a full turn is already closed and gets no centre point, which would cut a
    // notch into the ellipse. The origin of toDevice is where the arc's centre lands.
    if (figure.ge->type == GE_ARC && !std::exchange(path[0].closed, true))
        path[0].points.push_back(figure.toDevice.origin);
}

int FillModeOf(const GE* ge)
{
    return ge->type == GE_BEZIER ? ge->data.bezier.fillMode : WINDING;
}

Contours TracePen(const Figure& figure, const Contours& path, const LOGPEN& pen, Sampling sampling)
{
    const Vec pixels = figure.logicalToDevice.Scale() * std::abs(static_cast<double>(pen.lopnWidth.x));
    const Vec width{SampledWidth(pixels.x, sampling), SampledWidth(pixels.y, sampling)};
    const std::span<const int> pattern = DashPattern(pen.lopnStyle);
    // The dash unit is held at one pixel even where finer sampling allows a thinner pen.
    if (figure.ge->type == GE_LINE && !pattern.empty())
        return Stroke(Dash(path[0].points[0], path[0].points[1], pattern, std::max(width.x, 1.0)), width);
    return Stroke(path, width);
}

Silhouette TraceSilhouette(DrawContext& context, const Figure& figure, const GEAttributes& style,
                           Sampling sampling)
{
    Contours path = TraceFigure(context, figure);
    if (figure.ge->type == GE_IMAGE)
        return {std::move(path)};

    const bool filled = HasFill(style) && figure.ge->type != GE_LINE;
    // A filled polygon is closed before its pen is traced, so the pen also draws the closing edge.
    // An arc becomes a pie only after that, so its pen follows the curve and not the two radii.
    if (filled && figure.ge->type == GE_POLY)
        path[0].closed = true;
    Silhouette silhouette{.fillMode = FillModeOf(figure.ge)};
    if (HasOutline(style))
        silhouette.outline = TracePen(figure, path, style.pen, sampling);
    if (filled) {
        CloseIntoPie(figure, path);
        silhouette.fill = std::move(path);
    }
    return silhouette;
}
