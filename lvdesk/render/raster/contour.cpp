#include "lvdesk/render/raster/contour.h"

#include "lvdesk/geometry/path.h"

#include <numeric>

namespace {

// Absurd geometry gets coarser curves rather than all the memory.
constexpr int kMostArcSteps = 4096;
constexpr int kMostCubicSteps = 512;
constexpr size_t kPointBudget = 1 << 20;
constexpr double kMostDashes = 1 << 16;

int StepsWithin(double wanted, int most)
{
    return std::clamp(Truncate(wanted + 1), 1, most);
}

// The steps that each of `count` curves may take.
int ShareOfBudget(size_t count)
{
    return static_cast<int>(std::max<size_t>(kPointBudget / std::max<size_t>(count, 1), 2));
}

// The angle of the longest chord that stays flat enough on a circle of that radius.
double FlatAngle(double radius)
{
    return std::min(std::sqrt(8 * kFlatness / std::max(radius, kFlatness)), kPi / 4);
}

void AppendCubic(std::vector<Vec>& points, Vec p1, Vec p2, Vec p3, int mostSteps)
{
    const Vec p0 = points.back();
    const Vec startBend = p0 - p1 * 2 + p2;
    const Vec endBend = p1 - p2 * 2 + p3;
    // The second derivative is at most 6 x bend, and a chord strays by an eighth of it over steps squared.
    const double bend = std::max(Length(startBend), Length(endBend));
    const int steps = StepsWithin(std::sqrt(0.75 * bend / kFlatness), mostSteps);

    const Vec cubic = endBend - startBend;
    const Vec square = startBend * 3;
    const Vec linear = (p1 - p0) * 3;
    for (int step = 1; step < steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        points.push_back(((cubic * t + square) * t + linear) * t + p0);
    }
    points.push_back(p3);
}

// Works where the pen is the unit circle. Each side of a contour is followed at a distance of 1, and where
// sides overlap they wind the same way, so the winding rule unites them.
class Stroker {
public:
    Stroker(Vec radius, size_t pointCount)
        : radius_{radius}, arcStep_{std::max(FlatAngle(std::max(radius.x, radius.y)),
                                             kPi / std::min(ShareOfBudget(pointCount), kMostArcSteps))},
          arcTurn_{Direction(arcStep_)}
    {
    }

    void Add(const Contour& contour, Contours& outline)
    {
        TakeDistinctPoints(contour);
        if (path_.empty())
            return;
        out_ = &outline.emplace_back().points;
        if (path_.size() == 1) {
            RoundOff(path_[0], {1, 0}, {-1, 0});
            RoundOff(path_[0], {-1, 0}, {1, 0});
            return;
        }
        const bool closed = contour.closed && path_.size() > 2;
        FollowSide(closed);
        std::ranges::reverse(path_);
        if (closed)
            out_ = &outline.emplace_back().points;
        FollowSide(closed);
    }

private:
    struct Leg {
        Vec normal; // of unit length, toward the side being followed
        double length;
    };

    static Leg LegBetween(Vec from, Vec to)
    {
        const double length = Length(to - from);
        return {Vec{to.y - from.y, from.x - to.x} * (1 / length), length};
    }

    void TakeDistinctPoints(const Contour& contour)
    {
        constexpr double kLeastSquaredLength = 1e-18;
        const auto apart = [](Vec a, Vec b) { return Dot(a - b, a - b) > kLeastSquaredLength; };
        path_.clear();
        for (const Vec point : contour.points) {
            const Vec scaled{point.x / radius_.x, point.y / radius_.y};
            if (path_.empty() || apart(scaled, path_.back()))
                path_.push_back(scaled);
        }
        while (contour.closed && path_.size() > 1 && !apart(path_.front(), path_.back()))
            path_.pop_back();
    }

    void Emit(Vec point) { out_->push_back({point.x * radius_.x, point.y * radius_.y}); }

    // An arc of at most half a turn.
    void RoundOff(Vec center, Vec from, Vec to)
    {
        Emit(center + from);
        for (Vec at = Turned(from, arcTurn_); Cross(at, to) > 0; at = Turned(at, arcTurn_))
            Emit(center + at);
        Emit(center + to);
    }

    void Join(Vec corner, const Leg& in, const Leg& out)
    {
        const double sine = Cross(in.normal, out.normal);
        const double cosine = Dot(in.normal, out.normal);
        const bool outer = sine >= 0;
        // Along a smooth curve one point will do: where the two sides cross.
        const bool gentle = cosine >= arcTurn_.x;
        if (gentle && (outer || -sine < std::min(in.length, out.length) / 2)) {
            Emit(corner + (in.normal + out.normal) * (1 / (1 + cosine)));
        } else if (outer) {
            RoundOff(corner, in.normal, out.normal);
        } else {
            Emit(corner + in.normal);
            Emit(corner);
            Emit(corner + out.normal);
        }
    }

    // The side of an open path ends with the cap that leads over to the other side.
    void FollowSide(bool closed)
    {
        const size_t count = path_.size();
        Leg in = closed ? LegBetween(path_.back(), path_[0]) : LegBetween(path_[0], path_[1]);
        for (size_t at = closed ? 0 : 1; at < (closed ? count : count - 1); ++at) {
            const Leg out = LegBetween(path_[at], path_[at + 1 < count ? at + 1 : 0]);
            Join(path_[at], in, out);
            in = out;
        }
        if (!closed)
            RoundOff(path_.back(), in.normal, in.normal * -1);
    }

    Vec radius_;
    double arcStep_;
    Vec arcTurn_;
    std::vector<Vec> path_;
    std::vector<Vec>* out_ = nullptr;
};

} // namespace

void AppendArc(std::vector<Vec>& points, const Affine& toDevice, double start, double sweep)
{
    const Vec radius = toDevice.Scale();
    const int steps = StepsWithin(sweep / FlatAngle(std::max(radius.x, radius.y)), kMostArcSteps);
    const Vec turn = Direction(sweep / steps);
    points.reserve(points.size() + steps + 1);
    Vec at = Direction(start);
    for (int step = 0; step <= steps; ++step, at = Turned(at, turn))
        points.push_back(toDevice(at));
}

Contours FlattenPath(std::span<const POINT> points, std::span<const BYTE> types, const Affine& toDevice,
                     int mostSteps)
{
    mostSteps = std::min({mostSteps, kMostCubicSteps, ShareOfBudget(points.size() / kCubicPoints)});
    const auto device = [&](size_t index) { return toDevice(ToVec(points[index])); };

    Contours contours;
    for (size_t at = 0; at < points.size(); ++at) {
        const BYTE kind = PointKind(types[at]);
        if (kind == PT_MOVETO || contours.empty()) {
            contours.push_back({{device(at)}});
            continue;
        }
        if (contours.back().closed)
            contours.push_back({{contours.back().points.back()}});

        Contour& contour = contours.back();
        if (kind != PT_BEZIERTO) {
            contour.points.push_back(device(at));
        } else if (at + 2 < points.size()) {
            AppendCubic(contour.points, device(at), device(at + 1), device(at + 2), mostSteps);
            at += 2;
        }
        contour.closed = types[at] & PT_CLOSEFIGURE;
    }
    // A move that nothing follows leaves no mark.
    std::erase_if(contours, [](const Contour& contour) { return contour.points.size() < 2; });
    return contours;
}

Contours Stroke(std::span<const Contour> contours, Vec pen)
{
    size_t pointCount = 0;
    for (const Contour& contour : contours)
        pointCount += contour.points.size();

    Stroker stroker{pen * 0.5, pointCount};
    Contours outline;
    for (const Contour& contour : contours)
        stroker.Add(contour, outline);
    return outline;
}

Contours Dash(Vec from, Vec to, std::span<const int> pattern, double unit)
{
    const double length = Length(to - from) / unit;
    const int period = std::accumulate(pattern.begin(), pattern.end(), 0);
    if (!(length > 0 && length < period * kMostDashes))
        return {{{from, to}}};

    const auto along = [&](double distance) { return from + (to - from) * std::min(distance / length, 1.0); };
    Contours dashes;
    double at = 0;
    for (size_t piece = 0; at < length; piece = (piece + 2) % pattern.size()) {
        dashes.push_back({{along(at), along(at + pattern[piece])}});
        at += pattern[piece] + pattern[piece + 1];
    }
    return dashes;
}
