/*
 * Checks the outlines that GetGEPath makes of elements, held as points with a GDI type byte each.
 * An outline comes in the element's own coordinates unless OutlineSpace::Scene is asked for. The
 * result is an optional: empty for a group or when the poll stops the work, but present with no
 * points for a text of blanks. The text tests also look at the mark on a glyph's first point, the
 * number of heap calls and the poll.
 */
#include "lvdesk/scene/outline.h"

#include "common/numeric.h"
#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/subpath.h"
#include "lvdesk/scene/transform.h"
#include "tests/support/faults.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

// Copies a span into a vector, since std::span has no operator== to compare it with an expected
// list.
template <class T>
std::vector<T> VectorOf(std::span<T> values)
{
    return {values.begin(), values.end()};
}

TEST(Outline, OfARectangleIsClosedByItsLastPointAndFollowsTheTransformOnRequest)
{
    TestScene scene;
    GE* rect = scene.AddRect({1000, 2000}, {200, 100});
    RotateGE(rect, static_cast<float>(kPi / 2));

    const auto local = GetGEPath(scene, rect);
    EXPECT_EQ(VectorOf(local->path->Points()),
              (std::vector<POINT>{{-100, -50}, {100, -50}, {100, 50}, {-100, 50}, {-100, -50}}));
    // Types are 6 for a move, 2 for a line and 3 for a line that closes the figure. In the scene
    // the quarter turn sends {-100, -50} to {50, -100}, and the position makes that {1050, 1900}.
    EXPECT_EQ(VectorOf(local->path->Types()), (std::vector<BYTE>{6, 2, 2, 2, 3}));
    EXPECT_EQ(GetGEPath(scene, rect, OutlineSpace::Scene)->path->points[0], (POINT{1050, 1900}));
}

TEST(Outline, LeavesOutSegmentsOfNoLength)
{
    TestScene scene;
    const auto polygon = GetGEPath(scene, scene.AddPoly({}, {{0, 0}, {9, 0}, {9, 0}, {9, 9}, {0, 0}}));
    EXPECT_EQ(VectorOf(polygon->path->Points()), (std::vector<POINT>{{0, 0}, {9, 0}, {9, 9}, {0, 0}}));

    // The close bit of a dropped point goes to the one before it.
    const auto flat = GetGEPath(scene, scene.AddRect({}, {200, 0}));
    // Without height the five points shrink to {-100, 0}, {100, 0} and {-100, 0}, as two of them
    // repeat the one before.
    EXPECT_EQ(VectorOf(flat->path->Types()), (std::vector<BYTE>{6, 2, 3}));
}

TEST(Outline, OfAnArcRunsClockwiseFromItsStartToItsEnd)
{
    TestScene scene;
    GE* arc = scene.AddShape(GE_ARC, {}, {2000, 2000});
    // With y growing downwards, {1000, 0} to {0, 1000} is a quarter turn clockwise and the way
    // back is 270 degrees. Equal ends mean a full circle, not an empty arc.
    const std::tuple<POINT, POINT, int> cases[] = {{{1000, 0}, {0, 1000}, 90},
                                                   {{0, 1000}, {1000, 0}, 270},
                                                   {{707, -707}, {-707, -707}, 270},
                                                   {{0, -1000}, {0, -1000}, 360},
                                                   {{600, 800}, {600, 800}, 360}};
    for (const auto& [start, end, degrees] : cases) {
        arc->data.arc = {2000, 2000, start.x, start.y, end.x, end.y};
        const auto outline = GetGEPath(scene, arc);
        EXPECT_FALSE(outline->closed);
        EXPECT_LT(PointDistance(outline->path->Points().front(), start), 10);
        EXPECT_LT(PointDistance(outline->path->Points().back(), end), 10);
        EXPECT_NEAR(PathSegmentLengths(*outline->path).total, 1000 * degrees * kPi / 180, 25);
    }
}

TEST(Outline, OfATextHasAClosedFigureForEachContourAndMarksEachGlyph)
{
    TestScene scene;
    const auto outline = GetGEPath(scene, scene.AddText({}, "B I"));
    std::vector<int> moves;
    for (const SubpathInfo& figure : BuildSubpathTable(*outline->path, false)) {
        EXPECT_TRUE(figure.closed);
        EXPECT_EQ(outline->path->points[figure.first], outline->path->points[figure.last]);
        moves.push_back(outline->path->types[figure.first]);
    }
    EXPECT_EQ(moves, (std::vector{14, 6, 6, 14}));
    EXPECT_EQ(GetGEPath(scene, scene.AddText({}, "  "))->path->count, 0);
    EXPECT_FALSE(GetGEPath(scene, scene.Group({scene.AddRect({}), scene.AddRect({})})));
}

TEST(Outline, OfALongTextGrowsItsArraysGeometricallyAndIsTheSameAsGlyphByGlyph)
{
    TestScene scene;
    const std::string line = "Quadratic growth would copy the whole path for every glyph. ";
    const auto outline = [&](const std::string& text, size_t& heapCalls) {
        GE* ge = scene.AddText({}, text);
        // The text element is made before the count starts, so only the calls made while building
        // the outline are counted.
        const size_t before = AllocationCalls();
        std::optional<Outline> made = GetGEPath(scene, ge);
        heapCalls = AllocationCalls() - before;
        return made;
    };
    size_t few, many, single;
    const auto once = outline(line, few);
    const auto fourTimes = outline(line + line + line + line, many);
    // Copying the arrays for each glyph would take three calls per glyph, some 540 more.
    EXPECT_LT(many, few + 30);

    // Each copy of the line is the one before moved along, whatever was fetched before.
    const int length = once->path->count;
    const PolyDrawPath& all = *fourTimes->path;
    // The loop below indexes all four copies, so a wrong count has to end the test here.
    ASSERT_EQ(all.count, 4 * length);
    const LONG shift = all.points[length].x - all.points[0].x;
    EXPECT_GT(shift, 0);
    for (int i = 0; i < 3 * length; ++i) {
        EXPECT_EQ(all.types[i + length], once->path->types[i % length]) << i;
        EXPECT_EQ(all.points[i + length].y, all.points[i].y) << i;
        // Halves of control points are truncated, toward zero.
        EXPECT_NEAR(all.points[i + length].x - all.points[i].x, shift, 1) << i;
    }
    EXPECT_EQ(outline("B", single)->path->types[0], PT_MOVETO | PT_GLYPHSTART);
}

TEST(Outline, OfALongTextIsGivenUpWhenThePollSaysStop)
{
    TestScene scene;
    int polls = 0;
    const auto stop = [&] {
        ++polls;
        return false;
    };
    // A short outline is done before the clock asks; a long one takes far longer than a twentieth of a
    // second.
    EXPECT_TRUE(GetGEPath(scene, scene.AddText({}, "Short"), OutlineSpace::Local, stop));
    EXPECT_EQ(polls, 0);
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += std::string(100, 'W') + "\n";
    EXPECT_FALSE(GetGEPath(scene, scene.AddText({}, text), OutlineSpace::Local, stop));
    // One refusal is enough: the poll isn't asked again, and no partial outline is handed back.
    EXPECT_EQ(polls, 1);
}

} // namespace
