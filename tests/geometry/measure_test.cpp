#include "lvdesk/geometry/measure.h"

#include "common/numeric.h"
#include "tests/geometry/path_text.h"

#include <gtest/gtest.h>

namespace {

// x = 1000 (3t^2 - 2t^3), y = 3000 t (1 - t). Its speed is 3000 (1 - 2t + 2t^2), so it is 2000 long.
constexpr POINT kArch[] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
const std::string kLineArchLine = "M 0 -1000 L 0 0 C 0 1000 1000 1000 1000 0 L 2000 0";

TEST(NearestPoint, IsTheEarliestOfTheNearestSamplesTruncatedTowardZero)
{
    const struct {
        std::string path;
        POINT target;
        NearestPoint expected;
    } cases[] = {
        {kLineArchLine, {500, 800}, {50, {500, 750}, 1, 0.5}},
        {kLineArchLine, {1303, 4}, {5, {1300, 0}, 4, 0.3}},
        {kLineArchLine, {-7, 0}, {7, {0, 0}, 0, 1}},
        {"M 0 0 L 1000 0", {15, 0}, {5, {10, 0}, 0, 0.01}},
        {"M 0 0 L -170 0", {-2, 0}, {0.3, {-1, 0}, 0, 0.01}},
        {"M 0 0 L 100 0 M 300 0 L 400 0", {220, 0}, {80, {300, 0}, 2, 0}},
    };
    for (const auto& [path, target, expected] : cases) {
        SCOPED_TRACE(path + Format(" from %ld %ld", target.x, target.y));
        const NearestPoint found = NearestPointOnPath(target, *PathOf(path));
        EXPECT_NEAR(found.distance, expected.distance, 1e-9);
        EXPECT_EQ(found.point, expected.point);
        EXPECT_EQ(found.segment, expected.segment);
        EXPECT_DOUBLE_EQ(found.t, expected.t);
    }
    EXPECT_EQ(NearestPointOnPath({}, *PathOf("M 1 1 M 2 2")).distance, std::numeric_limits<double>::max());
}

TEST(Lengths, HoldHandlesAtControlPointsAndCountNeitherHandlesNorMoves)
{
    const SegmentLengths lengths = PathSegmentLengths(*PathOf(kLineArchLine + " M 0 0 L 3 4"));
    const double expected[] = {0, 1000, 1000, 1000, 2000, 1000, 0, 5};
    ASSERT_EQ(lengths.at.size(), std::size(expected));
    for (size_t i = 0; i < lengths.at.size(); ++i)
        EXPECT_NEAR(lengths.at[i], expected[i], 0.01) << i;
    EXPECT_NEAR(lengths.total, 4005, 0.01);
}

TEST(PointAtFraction, FollowsTheArcLengthAndStopsAtTheEnds)
{
    const struct {
        std::string path;
        double fraction;
        PathPosition expected;
    } cases[] = {
        {kLineArchLine, -1, {{0, -1000}, 0, 0, kPi / 2}},
        {kLineArchLine, 0.125, {{0, -500}, 0, 0.5, kPi / 2}},
        {kLineArchLine, 0.5, {{500, 750}, 1, 0.5, 0}},
        // At t = 0.2 the arch has come 496 of its way, heading (960, 1800).
        {kLineArchLine, 1496.0 / 4000, {{104, 480}, 1, 0.2, std::atan2(1800, 960)}},
        {kLineArchLine, 2, {{2000, 0}, 4, 1, 0}},
        {"M 0 -5 L 0 0 C 0 1000 1000 1000 1000 0", 1, {{1000, 0}, 1, 1, -kPi / 2}},
        {"M 0 0 L 100 0 M 0 500 L 0 600", 0.75, {{0, 550}, 2, 0.5, kPi / 2}},
        {"M 5 5 L 5 5", 0.5, {{5, 5}, 0, 1, 0}},
        {"M 5 5", 0.5, {{5, 5}, 0, 0, 0}},
    };
    for (const auto& [text, fraction, expected] : cases) {
        SCOPED_TRACE(text + Format(" at %g", fraction));
        const OwnedPath path = PathOf(text);
        const PathPosition found = PointAtPathFraction(fraction, *path, PathSegmentLengths(*path));
        EXPECT_EQ(found.point, expected.point);
        EXPECT_EQ(found.segment, expected.segment);
        EXPECT_NEAR(found.t, expected.t, 1e-5);
        EXPECT_NEAR(found.angle, expected.angle, 0.01);
    }
    EXPECT_EQ(PointAtCubicDistance(2001, kArch).t, 1);
    EXPECT_EQ(PointOnLine(0.5, {0, 0}, {3, -3}).point, (POINT{2, -1})) << "halves go up";
}

} // namespace
