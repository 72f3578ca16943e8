#include "lvdesk/geometry/curve_fit.h"

#include "common/numeric.h"

namespace {

constexpr double kLeastSpacing = 2;
constexpr double kCornerAngle = kPi / 4;
constexpr size_t kCornerReach = 2; // a corner is judged by the points this far before and after it
constexpr int kRefinements = 4;
constexpr double kSingular = 1e-11;

// Points that one cubic is to follow. The unit tangents at its ends point into it.
struct Run {
    std::span<const Vec> points;
    Vec startTangent, endTangent;
};

// Where along the cubic each point of a run belongs: from 0 to 1 at first, and Newton steps may lead beyond.
using Parameters = std::vector<double>;

Vec Unit(Vec vector)
{
    const double length = Length(vector);
    return length > 0 ? vector * (1 / length) : Vec{};
}

template <size_t N>
Vec EvalBezier(std::array<Vec, N> points, double t)
{
    for (size_t degree = N - 1; degree > 0; --degree) {
        for (size_t i = 0; i < degree; ++i)
            points[i] = points[i] * (1 - t) + points[i + 1] * t;
    }
    return points[0];
}

template <size_t N>
std::array<Vec, N - 1> Derivative(const std::array<Vec, N>& points)
{
    std::array<Vec, N - 1> derivative;
    for (size_t i = 0; i < N - 1; ++i)
        derivative[i] = (points[i + 1] - points[i]) * (N - 1);
    return derivative;
}

// ---- Preparing the points ----

std::vector<Vec> PreProcess(std::span<const Vec> points)
{
    std::vector<Vec> kept;
    for (const Vec point : points) {
        if (kept.empty() || points.size() < 3 || Length(point - kept.back()) >= kLeastSpacing)
            kept.push_back(point);
    }
    return kept;
}

bool IsCornerAngle(Vec before, Vec point, Vec after)
{
    const auto direction = [&](Vec to) {
        const double angle = std::atan2(to.y - point.y, to.x - point.x);
        return angle < 0 ? angle + 2 * kPi : angle;
    };
    return std::abs(direction(before) - direction(after)) < kCornerAngle;
}

// The places at which runs end: the corners and the last point.
std::vector<size_t> MarkCorners(std::span<const Vec> points)
{
    std::vector<size_t> ends;
    for (size_t i = kCornerReach; i + kCornerReach < points.size(); ++i) {
        const bool followsCorner = !ends.empty() && ends.back() == i - 1;
        if (!followsCorner && IsCornerAngle(points[i - kCornerReach], points[i], points[i + kCornerReach]))
            ends.push_back(i);
    }
    ends.push_back(points.size() - 1);
    return ends;
}

// ---- One cubic ----

// The distance of each point from the first, along the polyline.
std::vector<double> ChordLengths(std::span<const Vec> points)
{
    std::vector<double> lengths(points.size());
    for (size_t i = 1; i < points.size(); ++i)
        lengths[i] = lengths[i - 1] + Length(points[i] - points[i - 1]);
    return lengths;
}

RealCubic WithHandles(const Run& run, double startLength, double endLength)
{
    const Vec first = run.points.front(), last = run.points.back();
    return {first, first + run.startTangent * startLength, last + run.endTangent * endLength, last};
}

RealCubic WithPlainHandles(const Run& run)
{
    const double third = Length(run.points.back() - run.points.front()) / 3;
    return WithHandles(run, third, third);
}

// The handle lengths that bring the cubic nearest to the points, by least squares.
RealCubic GenerateBezier(const Run& run, const Parameters& parameters)
{
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    const RealCubic bare = WithHandles(run, 0, 0);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const double t = parameters[i], rest = 1 - t;
        const Vec a0 = run.startTangent * (3 * t * rest * rest);
        const Vec a1 = run.endTangent * (3 * t * t * rest);
        const Vec miss = run.points[i] - EvalBezier(bare, t);
        c00 += Dot(a0, a0);
        c01 += Dot(a0, a1);
        c11 += Dot(a1, a1);
        x0 += Dot(a0, miss);
        x1 += Dot(a1, miss);
    }
    double determinant = c00 * c11 - c01 * c01;
    if (determinant == 0)
        determinant = c00 * c11 * kSingular;
    // Still zero when no inner point tells the handles anything: a quotient by it would be no length at all.
    if (determinant == 0)
        return WithPlainHandles(run);
    const double start = (x0 * c11 - x1 * c01) / determinant;
    const double end = (c00 * x1 - c01 * x0) / determinant;
    return start < 0 || end < 0 ? WithPlainHandles(run) : WithHandles(run, start, end);
}

// One Newton step toward the parameter at which the cubic is nearest to the point, which may lead beyond
// either end.
double NewtonRootFind(const RealCubic& cubic, Vec point, double t)
{
    const Vec miss = EvalBezier(cubic, t) - point;
    const Vec velocity = EvalBezier(Derivative(cubic), t);
    const double slope = Dot(velocity, velocity) + Dot(miss, EvalBezier(Derivative(Derivative(cubic)), t));
    // Without a slope the step has no length; the parameter stays rather than become infinite.
    return slope == 0 ? t : t - Dot(miss, velocity) / slope;
}

Parameters ReParam(const Run& run, const RealCubic& cubic, Parameters parameters)
{
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i] = NewtonRootFind(cubic, run.points[i], parameters[i]);
    return parameters;
}

struct Fit {
    RealCubic cubic;
    double error = 0; // the largest squared distance
    size_t worst = 0; // the inner point that has it; the last of equals
};

Fit ComputeMaxError(const Run& run, const RealCubic& cubic, const Parameters& parameters)
{
    Fit fit{.cubic = cubic, .worst = run.points.size() / 2};
    for (size_t i = 1; i + 1 < run.points.size(); ++i) {
        const Vec miss = EvalBezier(cubic, parameters[i]) - run.points[i];
        if (Dot(miss, miss) >= fit.error)
            fit = {cubic, Dot(miss, miss), i};
    }
    return fit;
}

Fit FitCubicSegment(const Run& run, double error)
{
    if (run.points.size() == 2)
        return {WithPlainHandles(run)};

    Parameters parameters = ChordLengths(run.points);
    const double runLength = parameters.back();
    for (double& t : parameters)
        t /= runLength;
    const auto attempt = [&] { return ComputeMaxError(run, GenerateBezier(run, parameters), parameters); };

    Fit fit = attempt();
    const bool worthRefining = fit.error < error * error;
    for (int pass = 0; worthRefining && pass < kRefinements && fit.error >= error; ++pass) {
        parameters = ReParam(run, fit.cubic, std::move(parameters));
        fit = attempt();
    }
    return fit;
}

// Both halves of a split are shorter than the whole and two points always fit, so this ends.
void FitCurveRange(const Run& whole, double error, const std::function<void()>& onAttempt, CurveList& list)
{
    for (std::vector<Run> pending{whole}; !pending.empty();) {
        const Run run = pending.back();
        pending.pop_back();
        onAttempt();
        const Fit fit = FitCubicSegment(run, error);
        if (fit.error < error || run.points.size() == 2) {
            AppendBezierSegment(list, fit.cubic);
            continue;
        }
        const Vec onward = Unit(run.points[fit.worst + 1] - run.points[fit.worst - 1]);
        pending.push_back({run.points.subspan(fit.worst), onward, run.endTangent});
        pending.push_back({run.points.first(fit.worst + 1), run.startTangent, onward * -1});
    }
}

} // namespace

CurveList FitCurve(std::span<const Vec> points, double error, const std::function<void()>& onAttempt)
{
    const std::vector<Vec> kept = PreProcess(points);
    CurveList list;
    if (kept.size() < 2)
        return list;
    size_t first = 0;
    for (const size_t last : MarkCorners(kept)) {
        const Run run{std::span{kept}.subspan(first, last - first + 1), Unit(kept[first + 1] - kept[first]),
                      Unit(kept[last - 1] - kept[last])};
        FitCurveRange(run, error, onAttempt, list);
        first = last;
    }
    return list;
}
