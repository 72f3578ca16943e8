// The fast paths of the rasteriser against plain ones, on random input.
#include "lvdesk/render/raster/blend.h"
#include "lvdesk/render/raster/blur.h"
#include "lvdesk/render/raster/scanner.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The left edge is negative and the top is not 0, so an offset into the plane differs from the
// coordinate. Random contours reach past it on all four sides, which brings clipping into play.
constexpr RECT kClip{-5, 3, 19, 21};

// Seeded with a constant and shared by the tests here, so the input of a test depends on which
// draws came before it in the same run.
std::mt19937 gRandom{1};

double Uniform(double low, double high)
{
    return std::uniform_real_distribution{low, high}(gRandom);
}

Contour RandomContour(int points, bool closed = true)
{
    Contour contour{.closed = closed};
    for (int index = 0; index < points; ++index)
        contour.points.push_back({Uniform(-10, 25), Uniform(-2, 26)});
    return contour;
}

Plane Scan(const Shape& shape)
{
    // A pixel that no run covers keeps the value the plane began with, and the tests compare it
    // with a count of 0.
    Plane plane{kClip};
    for (Scanner scanner{shape, kClip, Sampling::EightByEight}; scanner.NextRow();) {
        for (const CoverageRun& run : scanner.Runs())
            std::fill_n(plane.At(run.x, scanner.Row()), run.length, run.coverage);
    }
    return plane;
}

// Samples lie at the centres of an 8 x 8 grid. Each one inside adds 4, so 32 give 128 and 63 give
// 252; all 64 would give 256 and are held at 255.
template <class Inside>
int CountSubpixels(int x, int y, Inside inside)
{
    int count = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column)
            count += inside(Vec{x + (column + 0.5) / 8, y + (row + 0.5) / 8});
    }
    return std::min(4 * count, 255);
}

int WindingNumber(const Contour& contour, Vec point)
{
    // Starting from the last point closes the contour whatever its flag says. An edge counts when
    // exactly one of its ends is at or above the point's y, so a shared corner is not counted
    // twice and a level edge not at all. The cross product then keeps the crossings on one side of
    // the point.
    int winding = 0;
    Vec from = contour.points.back();
    for (const Vec to : contour.points) {
        if ((from.y <= point.y) != (to.y <= point.y) &&
            (Cross(to - from, point - from) > 0) == (to.y > from.y))
            winding += to.y > from.y ? 1 : -1;
        from = to;
    }
    return winding;
}

double DistanceTo(const Contour& contour, Vec point)
{
    double least = INFINITY;
    const size_t count = contour.points.size();
    // An open contour has one segment fewer, as nothing joins its last point to its first.
    for (size_t index = 0; index < count - !contour.closed; ++index) {
        const Vec from = contour.points[index];
        const Vec along = contour.points[(index + 1) % count] - from;
        // Clamping makes the ends round: for a segment from (0, 0) to (10, 0) and the point (12,
        // 0), t is 1.2, becomes 1, and the distance is 2. A segment without length takes t = 0,
        // which avoids dividing 0 by 0.
        const double t =
            along == Vec{} ? 0 : std::clamp(Dot(point - from, along) / Dot(along, along), 0.0, 1.0);
        least = std::min(least, Length(from + along * t - point));
    }
    return least;
}

// The blur's filter written out as plainly as it can be, for one line of samples.
std::vector<int> ResampleLine(const std::vector<int>& source, int count)
{
    // The integral of a quadratic B-spline that reaches 1.5 to either side: 0 at -1.5, 1/6 at
    // -0.5, 1/2 at 0 and 1 at 1.5. Both formulas give 1/6 at -0.5, so they join without a step.
    const auto areaBelow = [](double x) {
        x = std::clamp(x, -1.5, 1.5);
        if (std::abs(x) < 0.5)
            return 0.5 + 0.75 * x - x * x * x / 3;
        const double tail = std::pow(1.5 - std::abs(x), 3) / 6;
        return x < 0 ? tail : 1 - tail;
    };
    const double length = source.size();
    std::vector<int> target;
    for (int j = 0; j < count; ++j) {
        double sum = 0, total = 0;
        for (int t = 0; t < length; ++t) {
            const double c = (j + 0.5) / count, m = (t + 0.5) / length;
            // When shrinking, the spline is three target samples wide and is integrated over each
            // source sample; otherwise it is three source samples wide and is integrated over the
            // target sample. With equal counts a sample weighs 2/3 and its neighbours 1/6 each.
            const double weight =
                count < length
                    ? areaBelow(count * ((t + 1) / length - c)) - areaBelow(count * (t / length - c))
                    : areaBelow(length * ((j + 1.0) / count - m)) - areaBelow(length * (1.0 * j / count - m));
            sum += weight * source[t];
            total += weight;
        }
        // At the ends part of the spline hangs over the edge: with equal counts the first sample's
        // weights sum to 5/6. Dividing by the total keeps a flat line flat.
        target.push_back(std::lround(sum / total));
    }
    return target;
}

using Rows = std::vector<std::vector<int>>;

// Resamples the rows and answers them as columns.
Rows ResampleAndTurn(const Rows& rows, int count)
{
    // A second call turns the result back, so two calls resample both directions and answer rows
    // again.
    Rows turned(count);
    for (const std::vector<int>& row : rows) {
        for (int index = 0; const int value : ResampleLine(row, count))
            turned[index++].push_back(value);
    }
    return turned;
}

Plane BlurWindow(const Rows& rows, double factor, const RECT& window)
{
    const SIZE size{static_cast<LONG>(rows[0].size()), static_cast<LONG>(rows.size())};
    const BlurPlan plan = PlanBlur(size, size, factor, window);
    // Only the part of the source that the plan asks for is copied, so the window has to come out
    // right without the rest.
    const Plane source{plan.source};
    for (int y = plan.source.top; y < plan.source.bottom; ++y)
        std::copy_n(&rows[y][plan.source.left], Width(plan.source), source.Row(y).begin());
    return BlurPlane(source, plan);
}

} // namespace

TEST(Scanner, CountsTheSubpixelsInsideAFillOrItsOutlineByEitherRule)
{
    // The fill grows from 3 to 26 points while the rule alternates. The outline counts wherever
    // its winding is not 0, under either rule, and the shape is the union of both.
    for (int round = 0; round < 24; ++round) {
        const Contour fill[] = {RandomContour(3 + round)};
        const Contour outline[] = {RandomContour(3)};
        const int rule = round % 2 ? WINDING : ALTERNATE;
        const Plane plane = Scan({fill, rule, outline});
        const auto inside = [&](Vec point) {
            const int winding = WindingNumber(fill[0], point);
            return (rule == WINDING ? winding : winding % 2) || WindingNumber(outline[0], point);
        };
        for (int y = kClip.top; y < kClip.bottom; ++y) {
            for (int x = kClip.left; x < kClip.right; ++x)
                ASSERT_EQ(*plane.At(x, y), CountSubpixels(x, y, inside)) << round << " at " << x << ", " << y;
        }
    }
}

TEST(Stroke, CoversWhatLiesWithinHalfThePenOfThePath)
{
    Contour tinyCircle{.closed = true};
    AppendArc(tinyCircle.points, {{2, 0}, {0, 2}, {8, 12}}, 0, 2 * kPi);
    // The circle appears twice to meet both pens; half of the wide one, 4.5, exceeds its radius of
    // 2. The other two are a path without length and one that doubles back on itself.
    std::vector<Contour> paths{tinyCircle, tinyCircle, {{{3, 9}, {3, 9}}}, {{{0, 8}, {12, 8}, {4, 8}}}};
    for (int round = 0; round < 12; ++round)
        paths.push_back(RandomContour(2 + round / 2, round % 2));

    for (int index = 0; const Contour& path : paths) {
        // The index is raised here, so a failure names a path by its position plus one.
        const double pen = index++ % 2 ? 1.5 : 9;
        const Contours outline = Stroke({&path, 1}, {pen, pen});
        const Plane plane = Scan({outline});
        for (int y = kClip.top; y < kClip.bottom; ++y) {
            for (int x = kClip.left; x < kClip.right; ++x) {
                // Curved joins and ends are only approximated by the outline, so coverage must lie
                // between the counts for a pen 0.03 narrower and 0.03 wider on each side.
                const auto within = [&](double reach) {
                    return CountSubpixels(x, y, [&](Vec point) { return DistanceTo(path, point) < reach; });
                };
                ASSERT_GE(*plane.At(x, y), within(pen / 2 - 0.03)) << index << " at " << x << ", " << y;
                ASSERT_LE(*plane.At(x, y), within(pen / 2 + 0.03)) << index << " at " << x << ", " << y;
            }
        }
    }
}

TEST(Blend, WholeRowsFollowTheFormulaAtEveryAlpha)
{
    const auto expected = [](Pixel target, Pixel source, int alpha) {
        // The ends are exact copies, which the formula would miss: at alpha 255 a source of 200
        // would become (255 x 200 + 128) >> 8 = 199.
        if (alpha == 0 || alpha == 255)
            return alpha ? source : target;
        Pixel pixel = 0;
        for (const int shift : {0, 8, 16})
            pixel |= (alpha * (source >> shift & 255) + (255 - alpha) * (target >> shift & 255) + 128) >>
                     8 << shift;
        return pixel;
    };
    for (int alpha = 0; alpha <= 255; ++alpha) {
        // Eleven is a multiple of neither 4 nor 8, so work in such blocks leaves a remainder. The
        // first pixel stays white on white, the largest sum the formula can meet.
        std::vector<Pixel> under(11, 0xFFFFFF), over(11, 0xFFFFFF);
        std::vector<std::uint8_t> alphas(11, alpha);
        for (int at = 1; at < 11; ++at) {
            under[at] = gRandom() >> 8;
            over[at] = gRandom() >> 8;
            // The product wraps at 256, which mixes alphas within a row: 100 x 3 is stored as 44.
            alphas[at] = alpha * at;
        }
        auto solid = under, uniform = under, masked = under;
        BlendColor(solid, over[1], alpha);
        BlendPixels(uniform, over.data(), alpha);
        BlendMasked(masked, over.data(), alphas.data());
        for (int at = 0; at < 11; ++at) {
            ASSERT_EQ(solid[at], expected(under[at], over[1], alpha));
            ASSERT_EQ(uniform[at], expected(under[at], over[at], alpha));
            ASSERT_EQ(masked[at], expected(under[at], over[at], alphas[at]));
        }
    }
}

TEST(Blur, ShrinksAndEnlargesWithTheSplineAndAnyWindowOfItIsExact)
{
    constexpr int kWidth = 100, kHeight = 50;
    Rows rows(kHeight, std::vector<int>(kWidth));
    // The picture runs into the right edge but stays clear of the other three, so both kinds of
    // border are met.
    for (int y = 12; y < 40; ++y) {
        for (int x = 20; x < kWidth; ++x)
            rows[y][x] = x < 70 ? 255 : gRandom() % 256;
    }
    for (const double factor : {0.1, 0.2, 2.0 / 3, 1.0, 2.0}) {
        const Rows shrunk = ResampleAndTurn(ResampleAndTurn(rows, std::lround(kWidth * factor)),
                                            std::lround(kHeight * factor));
        const Rows expected = ResampleAndTurn(ResampleAndTurn(shrunk, kWidth), kHeight);
        const RECT part{33, 9, 78, 14};
        const Plane whole = BlurWindow(rows, factor, {0, 0, kWidth, kHeight});
        const Plane window = BlurWindow(rows, factor, part);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The two sides may round differently from pass to pass, hence 3 levels of leeway.
                // A window has none: it must equal the same part of the whole.
                ASSERT_NEAR(*whole.At(x, y), expected[y][x], 3) << factor << " at " << x << ", " << y;
                ASSERT_TRUE(!Contains(part, {x, y}) || *window.At(x, y) == *whole.At(x, y)) << factor;
            }
        }
    }
    // A tenth of one pixel rounds to 0 samples, yet the value must come back unchanged.
    EXPECT_EQ(*BlurWindow({{77}}, 0.1, {0, 0, 1, 1}).At(0, 0), 77);
}
