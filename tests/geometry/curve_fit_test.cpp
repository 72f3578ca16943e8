#include "common/numeric.h"
#include "lvdesk/geometry/curve_fit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr double kError = 9;

// By brute force, in steps of less than a twentieth of a unit for the sizes used here.
double DistanceTo(const CurveList& curve, Vec point)
{
    constexpr int kSteps = 4000;
    double least = Length(curve.nodes.at(0).anchor - point);
    for (size_t i = 1; i < curve.nodes.size(); ++i) {
        const CurveNode &a = curve.nodes[i - 1], &b = curve.nodes[i];
        if (Length(a.anchor - point) > 3 * Length(b.anchor - a.anchor) + Length(a.out) + Length(b.in))
            continue;
        for (int step = 0; step <= kSteps; ++step) {
            const double t = 1.0 * step / kSteps, s = 1 - t;
            const Vec on = a.anchor * (s * s * s) + (a.anchor + a.out) * (3 * s * s * t) +
                           (b.anchor + b.in) * (3 * s * t * t) + b.anchor * (t * t * t);
            least = std::min(least, Length(on - point));
        }
    }
    return least;
}

TEST(CurveFit, PassesEveryPointWithinTheBoundInFewSegments)
{
    std::mt19937 random{1};
    for (const double wobble : {0.05, 0.5, 3.0}) {
        std::vector<Vec> points{{0, 0}};
        for (double heading = 0; points.size() < 120;
             heading += std::uniform_real_distribution{-wobble, wobble}(random))
            points.push_back(points.back() + Direction(heading + 0.03 * points.size()) * 6);
        const CurveList curve = FitCurve(points, kError);
        EXPECT_EQ(curve.nodes.back().anchor, points.back());
        EXPECT_LT(curve.nodes.size(), wobble < 1 ? 30U : 120U);
        for (const Vec point : points)
            EXPECT_LT(DistanceTo(curve, point), 3.05) << "wobble " << wobble;
    }
}

TEST(CurveFit, PointsInLineGiveHandlesAlongTheLineAndNearOnesArePassedOver)
{
    // Two points take handles of a third; a point halfway leaves the least squares nothing to pull them out.
    const std::pair<std::vector<Vec>, double> cases[] = {
        {{{0, 0}, {90, 0}}, 30},
        {{{0, 0}, {45, 0}, {90, 0}}, 0},
        {{{0, 0}, {1, 1}, {90, 0}, {91, 1}}, 30},
    };
    for (const auto& [points, handle] : cases) {
        const CurveList curve = FitCurve(points, kError);
        ASSERT_EQ(curve.nodes.size(), 2U);
        EXPECT_EQ(curve.nodes[1].anchor, (Vec{90, 0}));
        EXPECT_NEAR(Length(curve.nodes[0].out - Vec{handle, 0}) + Length(curve.nodes[1].in - Vec{-handle, 0}),
                    0, 1e-9)
            << points.size() << " points";
    }
    EXPECT_TRUE(FitCurve(std::vector<Vec>(5, {7, 7}), kError).nodes.empty());
}

TEST(CurveFit, TakesTheLeastSquaresHandlesHoweverLongAndLetsNewtonStepPastTheEnds)
{
    // The cubics worked out apart from this code, by the least squares and the Newton steps as they stand.
    const struct {
        const char* what;
        std::vector<Vec> points;
        std::vector<RealCubic> cubics;
    } cases[] = {
        {"handles longer than the run",
         {{0, 0}, {12, -12}, {18, -3}, {29, -11}},
         {{{{0, 0}, {31.1406, -31.1406}, {-6.5514, 14.8556}, {29, -11}}}}},
        {"parameters beyond the end",
         {{0, 0}, {8, -6}, {10, -2}, {23, 0}, {37, -1}, {44, -1}},
         {{{{0, 0}, {2.6667, -2}, {4.7314, -5.3463}, {8, -6}}},
          {{{8, -6}, {8.0855, -6.0171}, {14.2168, -1}, {44, -1}}}}},
    };
    for (const auto& [what, points, cubics] : cases) {
        const CurveList curve = FitCurve(points, kError);
        ASSERT_EQ(curve.nodes.size(), cubics.size() + 1) << what;
        for (size_t i = 0; i < cubics.size(); ++i) {
            const CurveNode &from = curve.nodes[i], &to = curve.nodes[i + 1];
            const RealCubic fitted{from.anchor, from.anchor + from.out, to.anchor + to.in, to.anchor};
            for (size_t k = 0; k < fitted.size(); ++k)
                EXPECT_LT(Length(fitted[k] - cubics[i][k]), 1e-4)
                    << what << ", cubic " << i << ", point " << k;
        }
    }
}

TEST(CurveFit, OnlyATurnBackStaysACorner)
{
    const auto kinkAt = [](Vec onward) {
        std::vector<Vec> points;
        for (int i = -4; i <= 4; ++i)
            points.push_back(i < 0 ? Vec{0, 50.0 * i} : onward * i);
        for (const CurveNode& node : FitCurve(points, kError).nodes) {
            if (Dot(node.in, node.out) > 0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(kinkAt({10, -50}));
    EXPECT_FALSE(kinkAt({50, 0}));
}

TEST(CurveList, GapsAreBridgedByStraightSegments)
{
    CurveList list;
    AppendBezierSegment(list, {{{0, 0}, {0, 5}, {9, 5}, {9, 0}}});
    AppendBezierSegment(list, {{{18, 0}, {18, 5}, {27, 5}, {27, 0}}});
    CloseCurveList(list);
    ASSERT_EQ(list.nodes.size(), 4U);
    EXPECT_EQ(list.nodes[1].out, (Vec{3, 0}));
    EXPECT_EQ(list.nodes[0].in, (Vec{9, 0}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(IsStraightSegment(list.nodes[i], list.nodes[(i + 1) % 4]), i % 2 == 1);
}

} // namespace
