// The info records: the geometry of each type of object.
#include "lvdesk/base/debug_log.h"
#include "lvdesk/files/dos/dos_curves.h"
#include "lvdesk/files/dos/dos_decoder.h"
#include "lvdesk/files/dos/dos_spline.h"
#include "lvdesk/geometry/curve_fit.h"

namespace {

// ReadPolygon refuses a record that counts more points than this.
constexpr int kMostPolygonPoints = 512;
// Bounds the points that smoothing may produce: 512 points get at most two levels, since 512 << 2
// is 2048 and a third would make 4096.
constexpr size_t kMostSplinePoints = 2048;
constexpr double kFitError = 9;

// A row of lengths, in the form of the file's generation.
struct LengthRow {
    // Must be declared before the record, whose initializer already uses it.
    DosField first;
    DosRecord record;

    // The offset of the field just past the last one is the length of the record, whichever field
    // size the generation has.
    LengthRow(DosInput& input, size_t count)
        : first{input.generation == DOS_EARLY ? CoarseAt(0) : LongAt(0)}, record{input.in,
                                                                                 (first + count).offset}
    {
    }
    double operator[](size_t index) const { return record.Get(first + index); }
};

// Stored as sx1, sy1, sx2, sy2: the size now and the size at first.
Vec ScaleOf(const DosRecord& record, DosField first)
{
    // The first size lies two fields behind the present one. A zero in either gives 1, which
    // avoids a division by zero and a scale of nothing: 300, 100, 200, 100 yields 1.5 and 1.
    const auto ratio = [&](DosField now) {
        const double numerator = record.Get(now), denominator = record.Get(now + 2);
        return numerator == 0 || denominator == 0 ? 1 : numerator / denominator;
    };
    return {ratio(first), ratio(first + 1)};
}

void SetScale(GE& ge, Vec scale)
{
    ge.scaleX = static_cast<float>(scale.x);
    ge.scaleY = static_cast<float>(scale.y);
}

// `factor` is 2 where radii are stored.
void ReadBox(DosInput& input, int factor, GE& ge)
{
    const LengthRow size{input, 2};
    ge.data.box = {input.units.Logical(std::abs(size[0]) * factor),
                   input.units.Logical(std::abs(size[1]) * factor)};
}

void ReadLine(DosInput& input, GE& ge)
{
    const LengthRow extent{input, 2};
    // Half the extent to either side keeps the line centred on the position of its object.
    const POINT end = input.units.Offset(extent[0] / 2, extent[1] / 2);
    ge.data.line = {-end.x, -end.y, end.x, end.y};
}

// An arc has the same record. It tells neither size nor angles, so the arc stays empty.
void ReadGroup(DosInput& input, GE& ge)
{
    // Read before the type is looked at, so that the record of an arc is consumed too. The first
    // two values are the move, the other four the sizes for ScaleOf.
    const LengthRow values{input, 6};
    if (ge.type != GE_GROUP)
        return;
    const POINT moved = input.units.Offset(values[0], values[1]);
    ge.groupMoveX = moved.x;
    ge.groupMoveY = moved.y;
    SetScale(ge, ScaleOf(values.record, values.first + 2));
}

void ReadText(DosInput& input, DosObject& object)
{
    object.text = input.Name(input.in.I16());
    // Only the late generation has sizes behind the text. LengthRow uses long fields there, so
    // LongAt(0) is its first field.
    if (input.generation == DOS_LATE)
        SetScale(*object.ge, ScaleOf(LengthRow{input, 4}.record, LongAt(0)));
}

// ---- Polygons ----

CurveList FitWithProgress(DosInput& input, const std::vector<SplinePoint>& points)
{
    constexpr std::string_view kActivity = "Creating Curve";
    constexpr size_t kLongestText = 40;
    std::vector<Vec> real;
    for (const SplinePoint& point : points)
        real.push_back(ToVec({point.x, point.y}));
    std::string text{kActivity};
    return FitCurve(real, kFitError, [&] {
        // The activity has 14 characters and each call adds two, so the thirteenth shows 40 and
        // the fourteenth starts again at 16.
        if (text.size() >= kLongestText)
            text = kActivity;
        input.showProgress(text += " .");
    });
}

// Works the scale into the points themselves instead of storing it in the element, then smooths,
// thins and fits them. False when smoothing leaves nothing or the curve cannot be stored.
bool ConvertSplinePolygonToBezier(DosInput& input, std::vector<SplinePoint> points, SplineShape shape,
                                  Vec scale, GE& ge)
{
    // Clamped before rounding, so that a large scale cannot push a coordinate out of the range
    // that smoothing relies on.
    const auto scaled = [](LONG value, double factor) {
        return RoundToNearest(std::clamp(value * factor, -DosUnits::kLongest, DosUnits::kLongest));
    };
    for (SplinePoint& point : points)
        point = {scaled(point.x, scale.x), scaled(point.y, scale.y), point.flag};
    // Takes as many of the wanted levels as the limit allows, reckoning that each doubles every
    // point. Without the test for no points the size would stay 0 and the shift could grow past
    // the width of its type.
    int levelsThatFit = 0;
    while (levelsThatFit < shape.levels && !points.empty() &&
           points.size() << (levelsThatFit + 1) <= kMostSplinePoints)
        ++levelsThatFit;
    shape.levels = levelsThatFit;
    // The last point repeats the first, and CutCorners goes round by itself; left in, it would
    // count as a second corner at the same place.
    if (shape.closed)
        points.pop_back();

    points = RemoveRedundantPoints(SmoothSplinePolygon(std::move(points), shape));
    if (points.empty()) {
        AuxDebugPrint("ConvertSplinePolygonToBezier failed \n");
        return false;
    }
    CurveList curve = FitWithProgress(input, points);
    if (shape.closed || ge.attr.pen.lopnStyle == PS_SOLID)
        CloseCurveList(curve);

    // The element came as a polygon, but it is the bezier data that gets filled.
    ge.type = GE_BEZIER;
    if (ConvertZelCurveGroupToData({curve}, StraightSegments::StayCubics, input.units, ge.data.bezier))
        return true;
    AuxDebugPrint("ConvertZelCurveGroupToData failed \n");
    return false;
}

bool MakePolygon(const std::vector<SplinePoint>& points, bool closed, Vec scale, const DosUnits& units,
                 PolyData& poly)
{
    if (!ZelResizeArray(poly.points, points.size()))
        return false;
    poly.closed = closed;
    for (const SplinePoint& point : points) {
        // The scale is applied between the two conversions, and y changes its sign with it: a
        // vertical scale of 1.5 multiplies by -1.5.
        poly.points[poly.count++] = {units.FromFile(units.ToFile(point.x) * scale.x),
                                     units.FromFile(units.ToFile(point.y) * -scale.y)};
    }
    return true;
}

bool ReadPolygon(DosInput& input, GE& ge)
{
    ByteReader& in = input.in;
    const int count = in.I16();
    const bool isSpline = in.I16() != 0;
    // Braced initializers run from left to right, so the three values are read in the order in
    // which they are written here.
    SplineShape shape{.cut = in.I16(), .tension = in.I16(), .levels = in.I16()};
    const LengthRow sizes{input, 4};
    const Vec scale = ScaleOf(sizes.record, sizes.first);
    // Must come before the count is cast to size_t, where a negative one would turn into a huge
    // length.
    if (count < 0 || count > kMostPolygonPoints)
        return false;

    const LengthRow stored{input, 2 * static_cast<size_t>(count)};
    std::vector<SplinePoint> points;
    // The coordinates stand together as x, y pairs, and the flags follow them, one byte for each
    // point.
    for (int i = 0; i < count; ++i)
        points.push_back({Truncate(stored[2 * i]), Truncate(stored[2 * i + 1]), in.U8()});
    if (!in.Ok())
        return false;
    // A single point would always equal itself, and an empty list has no front, hence the test of
    // the count first.
    shape.closed = count > 1 && points.front().x == points.back().x && points.front().y == points.back().y;
    return isSpline ? ConvertSplinePolygonToBezier(input, std::move(points), shape, scale, ge)
                    : MakePolygon(points, shape.closed, scale, input.units, ge.data.poly);
}

// Its record is the same in every generation.
bool ReadCurve(DosInput& input, GE& ge)
{
    // Built directly on long fields, because LengthRow would take coarse ones in an early file.
    SetScale(ge, ScaleOf({input.in, (LongAt(0) + 4).offset}, LongAt(0)));
    const std::optional<CurveGroup> group = ReadCurveGroup(input.in);
    if (!group || !ConvertZelCurveGroupToData(group->curves, StraightSegments::BecomeLines, input.units,
                                              ge.data.bezier))
        return false;
    // Alternate filling leaves a hole where one curve lies inside another.
    if (!group->hasSubgroups && group->curves.size() > 1)
        ge.data.bezier.fillMode = ALTERNATE;
    return true;
}

} // namespace

// The element must already have its type and pen, since ReadGroup and the spline branch look at
// them. A spline polygon comes back as GE_BEZIER.
bool ReadDosInfo(DosInput& input, DosType type, DosObject& object)
{
    GE& ge = *object.ge;
    switch (type) {
    case DOS_IMAGE:
    case DOS_RECTANGLE:
    case DOS_SQUARE: ReadBox(input, 1, ge); break;
    case DOS_ELLIPSE:
    case DOS_CIRCLE:
    case DOS_REGULAR_POLYGON: ReadBox(input, 2, ge); break;
    case DOS_LINE: ReadLine(input, ge); break;
    case DOS_ARC:
    case DOS_GROUP: ReadGroup(input, ge); break;
    case DOS_TEXT: ReadText(input, object); break;
    case DOS_POLYGON: return ReadPolygon(input, ge);
    case DOS_CURVE: return ReadCurve(input, ge);
    }
    return true;
}
