// Paths of lines and beziers: flattened in software, then stroked or filled with plain GDI.
#include "common/export.h"
#include "common/guards.h"
#include "gdx32/scratch_array.h"
#include "gdx32/state.h"
#include "gdx32/transform.h"

#include <array>

namespace {

// The most points that a figure, and where glyphs allow it a batch of figures, is flattened into.
constexpr int kBatchPoints = 8192;
constexpr int kFewestCurveSteps = 4;
constexpr int kCubicPoints = 3;

struct Path {
    const POINT* points;
    const BYTE* types;
    int count;

    int TypeAt(int index) const { return types[index] & ~PT_GLYPHSTART; }
};

// One coordinate of a cubic, stepped by forward differences.
class CubicStepper {
public:
    CubicStepper(double p0, double p1, double p2, double p3, int steps) : value_{p0}
    {
        const double h = 1.0 / steps;
        const double a = (p3 - p0 + 3 * (p1 - p2)) * h * h * h;
        const double b = (3 * (p0 + p2) - 6 * p1) * h * h;
        const double c = 3 * (p1 - p0) * h;
        first_ = a + b + c;
        second_ = 6 * a + 2 * b;
        third_ = 6 * a;
    }

    LONG Next()
    {
        value_ += first_;
        first_ += second_;
        second_ += third_;
        return Truncate(value_);
    }

private:
    double value_;
    double first_;
    double second_;
    double third_;
};

template <class Sink>
void FlattenCubic(POINT from, const std::array<POINT, kCubicPoints>& to, int steps, Sink& sink)
{
    CubicStepper x(from.x, to[0].x, to[1].x, to[2].x, steps);
    CubicStepper y(from.y, to[0].y, to[1].y, to[2].y, steps);
    sink.Line(from);
    for (int step = 1; step < steps; ++step)
        sink.Line({x.Next(), y.Next()});
    // The summed differences can fall a hair short of the anchor, which truncation would make a whole unit.
    sink.Line(to[2]);
}

// Hands the mapped path to the sink's Move, Line and Close, and answers the position at its end. A path
// that does not begin with a move begins at the context's current position.
template <class Sink>
POINT Flatten(HDC dc, const XFORM& transform, const Path& path, int steps, Sink& sink)
{
    POINT position{};
    if (path.TypeAt(0) != PT_MOVETO) {
        GetCurrentPositionEx(dc, &position);
        sink.Move(position, false);
    }
    std::array<POINT, kCubicPoints> cubic{};
    int collected = 0;
    for (int i = 0; i < path.count; ++i) {
        const POINT point = MapPoint(transform, path.points[i]);
        const int type = path.TypeAt(i);
        switch (type) {
        case PT_MOVETO: sink.Move(position = point, path.types[i] & PT_GLYPHSTART); break;
        case PT_LINETO:
        case PT_LINETO | PT_CLOSEFIGURE: sink.Line(position = point); break;
        case PT_BEZIERTO:
        case PT_BEZIERTO | PT_CLOSEFIGURE:
            cubic[collected] = point;
            collected = (collected + 1) % kCubicPoints;
            if (collected != 0)
                continue;
            FlattenCubic(std::exchange(position, point), cubic, steps, sink);
            break;
        case PT_CLOSEFIGURE: break;
        default: continue;
        }
        if (type & PT_CLOSEFIGURE)
            sink.Close(point);
    }
    return position;
}

// Draws lines in short runs: a call per line is slow, and so is a long polyline under a wide pen.
class Stroker : Pinned {
public:
    explicit Stroker(HDC dc) : dc_{dc} {}
    ~Stroker() { DrawRun(); }

    void Move(POINT to, bool /* startsGlyph */) { StartRun(figureStart_ = to); }

    void Line(POINT to)
    {
        if (count_ == std::ssize(run_))
            StartRun(run_.back());
        run_[count_++] = to;
    }

    void Close(POINT at)
    {
        StartRun(figureStart_);
        Line(at);
    }

    // False when GDI refused a run, as it does on a context that was deleted after it was registered.
    bool Finish()
    {
        DrawRun();
        count_ = 0;
        return stroked_;
    }

private:
    void DrawRun()
    {
        if (count_ > 1 && !Polyline(dc_, run_.data(), count_))
            stroked_ = false;
    }

    void StartRun(POINT at)
    {
        DrawRun();
        run_[0] = at;
        count_ = 1;
    }

    HDC dc_;
    POINT figureStart_{};
    std::array<POINT, 64> run_;
    int count_ = 0;
    bool stroked_ = true;
};

struct PathSize {
    int moves = 0;
    int bezierPoints = 0;
    int longestFigure = 0; // in points after the move
};

PathSize Measure(const Path& path)
{
    PathSize size;
    int figure = 0;
    for (int i = 0; i < path.count; ++i) {
        const int kind = path.TypeAt(i) & ~PT_CLOSEFIGURE;
        size.moves += kind == PT_MOVETO;
        size.bezierPoints += kind == PT_BEZIERTO;
        figure = kind == PT_MOVETO ? 0 : figure + 1;
        size.longestFigure = std::max(size.longestFigure, figure);
    }
    return size;
}

// Collects figures and fills them in batches. A batch ends only where a glyph starts, because figures that
// are filled apart cannot cut holes into each other.
class Filler : Pinned {
public:
    Filler(HDC dc, std::uint64_t mostPoints, std::uint64_t mostFigures)
        : dc_{dc}, points_{mostPoints}, figureSizes_{mostFigures}
    {
    }

    explicit operator bool() const { return points_ && figureSizes_; }

    void Move(POINT to, bool startsGlyph)
    {
        EndFigure();
        if (startsGlyph)
            EndGlyph();
        Line(to);
    }

    void Line(POINT to) { points_[end_.point++] = to; }

    // Filling closes every figure anyway.
    void Close(POINT) {}

    bool Finish()
    {
        EndFigure();
        EndGlyph();
        FillBatchUpTo(end_);
        return filled_;
    }

private:
    struct Place {
        int figure = 0;
        int point = 0;
    };

    void EndFigure()
    {
        // GDI refuses a whole batch for one figure of a single point.
        if (end_.point - figureStart_ < 2)
            end_.point = figureStart_;
        else
            figureSizes_[end_.figure++] = end_.point - figureStart_;
        figureStart_ = end_.point;
    }

    void EndGlyph()
    {
        if (end_.point - batch_.point > kBatchPoints)
            FillBatchUpTo(glyph_);
        glyph_ = end_;
    }

    void FillBatchUpTo(Place end)
    {
        const int figures = end.figure - batch_.figure;
        if (figures > 0 && !PolyPolygon(dc_, points_ + batch_.point, figureSizes_ + batch_.figure, figures))
            filled_ = false;
        batch_ = end;
    }

    HDC dc_;
    ScratchPoints points_;
    ScratchArray<int, 256> figureSizes_;
    Place batch_;
    Place glyph_;
    Place end_;
    int figureStart_ = 0;
    bool filled_ = true;
};

BOOL FillPath(HDC dc, const Path& path, int fillType, const LOGBRUSH& brush, const LOGPEN& pen)
{
    const XFORM* const transform = FindTransform(dc);
    if (!transform)
        return FALSE;
    SetPolyFillMode(dc, fillType == ZEL_FILL_WINDING ? WINDING : ALTERNATE);

    const PathSize size = Measure(path);
    const int steps = std::min(gState.curveSteps, (kBatchPoints - 1) / std::max(size.longestFigure, 1));
    if (steps < kFewestCurveSteps)
        return FALSE;

    // The extra point and figure are the start of a path that has no move of its own.
    const std::uint64_t cubics = size.bezierPoints / kCubicPoints;
    Filler filler{dc, 1 + cubics * steps + path.count, 1u + size.moves};
    const OwnedBrush ownBrush{CreateBrushIndirect(&brush)};
    const OwnedPen ownPen{CreatePenIndirect(&pen)};
    if (!filler || !ownBrush || !ownPen)
        return FALSE;
    const Selected selectedBrush{dc, ownBrush.Get()};
    const Selected selectedPen{dc, ownPen.Get()};
    Flatten(dc, *transform, path, steps, filler);
    return filler.Finish();
}

} // namespace

BOOL WINAPI ZelPolydraw(HDC dc, const POINT* points, const BYTE* types, int count)
{
    return Exported(FALSE, {points, types}, [&] {
        const XFORM* const transform = FindTransform(dc);
        // No points is nothing to draw, but a negative count is a caller's mistake, as for ZelPolyline.
        if (!transform || count < 0)
            return FALSE;
        if (count > 0) {
            Stroker stroker{dc};
            const POINT end = Flatten(dc, *transform, {points, types, count}, gState.curveSteps, stroker);
            if (!stroker.Finish())
                return FALSE;
            MoveToEx(dc, end.x, end.y, nullptr);
        }
        return TRUE;
    });
}

BOOL WINAPI ZelFillPolyBezier(HDC dc, const POINT* points, const BYTE* types, int count, int, int fillType,
                              RECT, LOGBRUSH brush, LOGPEN pen)
{
    // Without points there is nothing to draw, which counts as done.
    if (count <= 0 || !points)
        return TRUE;
    return Exported(FALSE, {types}, [&] {
        return FillPath(dc, {points, types, count}, fillType, brush, pen);
    });
}
