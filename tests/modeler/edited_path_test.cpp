/*
 * Checks how a path of lines and cubics behaves while its nodes are dragged, reshaped, inserted,
 * deleted and joined. MakePath builds a path from a string of letters and Letters turns the result
 * back into such a string, so a test can compare structure and coordinates separately. Wave
 * supplies the usual case of two cubics meeting at the origin. Methods take node numbers, while
 * the point, type and node record arrays go by point number, and a closing copy shares the node of
 * its start.
 */
#include "lvdesk/modeler/edit/edited_path.h"

#include "common/rect.h"
#include "tests/support/faults.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Points = std::vector<POINT>;

// The offsets at which two ends count as meeting: up to 10 units each way, since the right and
// bottom edges of a RECT are left out.
constexpr RECT kReach{-10, -10, 11, 11};
constexpr double kShortestHandle = 20;

// One letter a point: Move, Line, control point (c), Smooth or cUsp anchor. A Z closes the point before it.
EditedPath MakePath(std::string_view letters, Points points, bool closed = false)
{
    // Types and node records grow together, one entry a point, so the letters other than Z must
    // match the points in number. A Z needs a letter before it, because it marks the last type.
    std::vector<BYTE> types;
    std::vector<VertexEditInfo> nodes;
    for (const char letter : letters) {
        if (letter == 'Z') {
            types.back() |= PT_CLOSEFIGURE;
            continue;
        }
        types.push_back(letter == 'M' ? PT_MOVETO : letter == 'L' ? PT_LINETO : PT_BEZIERTO);
        nodes.push_back(letter == 'L'   ? kLineNode
                        : letter == 'S' ? kSmoothNode
                        : letter == 'U' ? kCuspNode
                                        : VertexEditInfo{});
    }
    const PolyDrawPath path{static_cast<int>(points.size()), points.data(), types.data(), nodes.data()};
    return EditedPath::FromBezier(path, closed).value();
}

std::string Letters(const EditedPath& edited)
{
    const PolyDrawPath& path = edited.Path();
    std::string letters;
    // The type alone does not tell a control point from the anchor of a cubic, so the counter has
    // to see each point once and in order.
    CubicCounter counter;
    for (int index = 0; index < path.count; ++index) {
        if (counter.Next(path.types[index]) != PointRole::Anchor)
            letters += 'c';
        else if (path.IsBezier(index))
            letters += path.nodes[index].kind == NODE_SMOOTH ? 'S' : 'U';
        else
            letters += path.IsMove(index) ? 'M' : 'L';
        if (path.types[index] & PT_CLOSEFIGURE)
            letters += 'Z';
    }
    return letters;
}

Points PointsOf(const EditedPath& edited)
{
    return {edited.Path().points, edited.Path().points + edited.Path().count};
}

// Two cubics that meet at node 1, at the origin; its control points are 2 and 4.
EditedPath Wave(POINT incoming, POINT outgoing, const VertexEditInfo& record)
{
    EditedPath path =
        MakePath("MccUccU", {{-900, 0}, {-600, 0}, incoming, {0, 0}, outgoing, {600, 0}, {900, 0}});
    // Point 3 is the anchor of node 1. The record is written straight into the path, so no handle
    // moves to suit it.
    path.Path().nodes[3] = record;
    return path;
}

bool Delete(EditedPath& path, std::initializer_list<int> nodes)
{
    // Clears the old selection first, so that exactly the given nodes are deleted.
    path.DeselectAll();
    for (const int node : nodes)
        path.Select(node);
    return path.DeleteSelected();
}

TEST(EditedPath, TheOtherHandleFollowsAsTheNodeDemands)
{
    // The ratio is incoming length over outgoing, and the angle runs from outgoing to incoming.
    // With the ratio fixed at 2, an outgoing handle of 300 asks for an incoming one of 600, and an
    // incoming 300 for 150. Without it, a smooth node turns the other handle but keeps its length.
    const struct {
        VertexEditInfo record;
        int dragged;
        POINT other;
    } cases[] = {
        {{NODE_SMOOTH, FALSE, 1, FALSE, 180, 0}, 4, {0, -100}},
        {{NODE_SMOOTH, TRUE, 2, FALSE, 180, 0}, 4, {0, -600}},
        {{NODE_SMOOTH, TRUE, 2, FALSE, 180, 0}, 2, {0, -150}},
        {{NODE_CUSP, FALSE, 2, FALSE, 90, 0}, 4, {-100, 0}},
        {{NODE_CUSP, FALSE, 0, TRUE, 90, 0}, 2, {200, 0}},
        {{NODE_CUSP, TRUE, 2, FALSE, 0, 0}, 4, {-600, 0}},
        {{NODE_CUSP, TRUE, 2, TRUE, -90, 0}, 4, {600, 0}},
        {{NODE_SMOOTH, TRUE, 0, FALSE, 180, 0}, 2, {0, -200}},
    };
    for (const auto& [record, dragged, other] : cases) {
        EditedPath path = Wave({-100, 0}, {200, 0}, record);
        path.PlaceControl(1, dragged, {0, 300});
        // The control points are 2 and 4, so 6 less the dragged one gives the other.
        EXPECT_EQ(PointsOf(path)[6 - dragged], other) << "kind " << record.kind << ", point " << dragged;
    }
}

TEST(EditedPath, TheStartOfAClosedPathMovesWithItsCopyAndBothHandles)
{
    EditedPath path = MakePath("MccS", {{0, 0}, {500, 0}, {0, 500}, {0, 0}}, true);
    // The last point repeats the first, so both belong to one node and selecting it moves them
    // together.
    ASSERT_EQ(path.Nodes().size(), 1u);
    path.Select(0);
    path.MoveSelected({7, 9});
    EXPECT_EQ(PointsOf(path), (Points{{7, 9}, {507, 9}, {7, 509}, {7, 9}}));
}

TEST(EditedPath, AClosingSideThatWasOnlyImpliedKeepsEveryVertex)
{
    const EditedPath path = MakePath("MLLZ", {{0, 0}, {500, 0}, {0, 500}});
    // The closing side gets a point of its own, a copy of the start, and the close mark moves on
    // to it.
    EXPECT_EQ(Letters(path), "MLLLZ");
    EXPECT_EQ(PointsOf(path), (Points{{0, 0}, {500, 0}, {0, 500}, {0, 0}}));
}

TEST(EditedPath, EndsThatMeetCloseTheirSubpathIfItEnclosesSomething)
{
    // The first ends are 5 units apart and join. The last two points are within reach too, but a
    // single line encloses nothing and stays open.
    EditedPath path = MakePath("MLLLML", {{0, 0}, {500, 0}, {0, 500}, {5, 5}, {900, 900}, {901, 900}});
    path.Select(3);
    EXPECT_TRUE(path.CloseMeetingEnds(kReach, ClosingEnd::Dragged));
    EXPECT_EQ(Letters(path), "MLLLZML");
    EXPECT_EQ(PointsOf(path)[3], (POINT{0, 0}));
    // The dragged end has merged into the start, so the selection is now found at node 0.
    EXPECT_EQ(path.FirstSelected(), 0);
    EXPECT_FALSE(path.IsClosed());
}

TEST(EditedPath, TheDraggedEndGoesToTheOtherAndOtherwiseTheLastToTheFirst)
{
    // With Dragged the start goes to the end when it is selected, and also when nothing is. With
    // Last the end goes to the start whatever is selected.
    const struct {
        ClosingEnd moving;
        std::optional<int> selected;
        POINT joined;
    } cases[] = {
        {ClosingEnd::Dragged, 0, {5, 5}},
        {ClosingEnd::Dragged, std::nullopt, {5, 5}},
        {ClosingEnd::Last, 0, {0, 0}},
        {ClosingEnd::Last, std::nullopt, {0, 0}},
    };
    for (const auto& [moving, selected, joined] : cases) {
        EditedPath path = MakePath("MLL", {{0, 0}, {500, 0}, {5, 5}});
        if (selected)
            path.Select(*selected);
        EXPECT_TRUE(path.CloseMeetingEnds(kReach, moving));
        EXPECT_EQ(Letters(path), "MLLZ");
        EXPECT_EQ(PointsOf(path).front(), joined);
        EXPECT_EQ(PointsOf(path).back(), joined);
    }
}

TEST(EditedPath, DeletingLeavesEnoughToDraw)
{
    const Points square{{0, 0}, {500, 0}, {500, 500}, {0, 500}};
    EditedPath polygon = EditedPath::FromPolygon(square, true).value();
    // Node 0 is the start, so the next vertex takes its place and the closing copy has to follow
    // it.
    EXPECT_TRUE(Delete(polygon, {0}));
    EXPECT_EQ(PointsOf(polygon), (Points{square[1], square[2], square[3], square[1]}));
    EXPECT_EQ(Letters(polygon), "MLLLZ");
    // Three vertices are left, and one fewer would no longer enclose an area.
    EXPECT_FALSE(Delete(polygon, {1}));

    EditedPath lines = MakePath("MLML", square);
    // Deleting one end would leave a lone point, and deleting the four nodes an empty path, so
    // both are refused. A whole subpath may go as long as another remains.
    EXPECT_FALSE(Delete(lines, {0}));
    EXPECT_FALSE(Delete(lines, {0, 1, 2, 3}));
    EXPECT_TRUE(Delete(lines, {0, 1}));
    EXPECT_EQ(PointsOf(lines), (Points{square[2], square[3]}));
}

TEST(EditedPath, DescribesHandlesUnlessTheyAreFixedOrTooShort)
{
    // Measures node 1 with an outgoing handle of 200: an incoming one of 100 at a right angle
    // gives 90 degrees and a ratio of 0.5.
    const auto describe = [](POINT incoming, const VertexEditInfo& record) {
        const VertexEditInfo shown = Wave(incoming, {200, 0}, record).Describe(1, kShortestHandle);
        return std::pair{shown.angle, shown.ratio};
    };
    EXPECT_EQ(describe({0, 100}, kCuspNode), std::pair(90, 0.5f));
    // Fixed values are answered as they stand, whatever the handles measure.
    EXPECT_EQ(describe({0, 100}, {NODE_CUSP, TRUE, 3, TRUE, 45, 0}), std::pair(45, 3.0f));
    // 19 units is just under the shortest handle that counts, so neither angle nor ratio is
    // measured.
    EXPECT_EQ(describe({0, 19}, kCuspNode), std::pair(0, 0.0f));
    EXPECT_EQ(describe({-400, 0}, kSmoothNode), std::pair(180, 2.0f));

    // Beside a line nothing is measured, and only what is fixed is kept.
    const auto besideALine = [](const VertexEditInfo& record) {
        EditedPath path = MakePath("MLccU", {{-900, 0}, {0, 0}, {300, 0}, {600, 0}, {900, 0}});
        path.Path().nodes[1] = record;
        const VertexEditInfo shown = path.Describe(1, kShortestHandle);
        return std::pair{shown.angle, shown.ratio};
    };
    EXPECT_EQ(besideALine(kSmoothNode), std::pair(180, 0.0f));
    EXPECT_EQ(besideALine({NODE_SMOOTH, TRUE, 2, FALSE, 180, 0}), std::pair(180, 2.0f));
    // A cusp with just its ratio fixed shows zeros here; with the angle fixed as well, both values
    // are kept.
    EXPECT_EQ(besideALine({NODE_CUSP, TRUE, 2, FALSE, 30, 0}), std::pair(0, 0.0f));
    EXPECT_EQ(besideALine({NODE_CUSP, TRUE, 2, TRUE, 30, 0}), std::pair(30, 2.0f));
}

TEST(EditedPath, ReshapingTurnsAndSizesTheHandles)
{
    // Starts with the incoming handle at 90 degrees and a ratio of 0.5. A cusp changes the
    // incoming handle alone. Smoothing turns both by 45 degrees until they are opposite, so a
    // length of 100 becomes (-71, 71).
    const struct {
        VertexEditInfo after;
        POINT incoming, outgoing;
    } cases[] = {
        {{NODE_CUSP, FALSE, 0.5f, FALSE, 270, 0}, {0, -100}, {200, 0}},
        {{NODE_CUSP, FALSE, 2, FALSE, 90, 0}, {0, 400}, {200, 0}},
        {{NODE_SMOOTH, FALSE, 0.5f, FALSE, 90, 0}, {-71, 71}, {141, -141}},
        {{NODE_SMOOTH, FALSE, 1, FALSE, 90, 0}, {-141, 141}, {141, -141}},
    };
    for (const auto& [after, incoming, outgoing] : cases) {
        EditedPath path = Wave({0, 100}, {200, 0}, kCuspNode);
        ASSERT_TRUE(path.Reshape(1, after, kShortestHandle));
        EXPECT_EQ(PointsOf(path)[2], incoming);
        EXPECT_EQ(PointsOf(path)[4], outgoing);
    }
}

TEST(EditedPath, LinesBecomeCurvesAndCurvesLines)
{
    const Points start{{0, 0}, {900, 0}, {900, 300}, {600, 900}, {0, 900}};
    EditedPath path = MakePath("MLccU", start);
    // The line's control points go to its thirds, 300 and 600 of 900, so the curve still looks
    // straight.
    ASSERT_TRUE(path.Reshape(1, kCuspNode, kShortestHandle));
    EXPECT_EQ(Letters(path), "MccUccU");
    EXPECT_EQ(PointsOf(path)[1], (POINT{300, 0}));
    EXPECT_EQ(PointsOf(path)[2], (POINT{600, 0}));

    ASSERT_TRUE(path.Reshape(1, kLineNode, kShortestHandle));
    EXPECT_EQ(PointsOf(path), start);

    // The second control point goes opposite the outgoing handle at the same length, from (900,
    // 300) to (900, -300). The first lies a third of the way to it.
    ASSERT_TRUE(path.Reshape(1, kSmoothNode, kShortestHandle));
    EXPECT_EQ(PointsOf(path)[1], (POINT{300, -100}));
    EXPECT_EQ(PointsOf(path)[2], (POINT{900, -300}));

    // The smooth node loses its second handle.
    ASSERT_TRUE(path.Reshape(2, kLineNode, kShortestHandle));
    // With one handle left there is nothing to keep in line, so the smooth node has become a cusp.
    EXPECT_EQ(Letters(path), "MccUL");

    // Turning the line into a curve needs room for two more points. When that cannot be had, the
    // path must stay as it was.
    const FailingAllocation fault{1};
    EXPECT_FALSE(path.Reshape(2, kCuspNode, kShortestHandle));
    EXPECT_EQ(Letters(path), "MccUL");
}

TEST(EditedPath, StaysWellFormedUnderRandomEdits)
{
    const LeakCheck leaks;
    // Left at its default seed, so each run makes the same edits and a failure can be repeated.
    std::mt19937 random;
    const auto point = [&] {
        return POINT{static_cast<LONG>(random() % 3000), static_cast<LONG>(random() % 3000)};
    };
    for (int round = 0; round < 100; ++round) {
        Points points(14);
        std::ranges::generate(points, point);
        EditedPath path = MakePath("MccSccULZMLccUL", points);
        for (int step = 0; step < 40; ++step) {
            // Relies on the path keeping at least one node, which the refusals of DeleteSelected
            // ensure.
            const int node = static_cast<int>(random() % path.Nodes().size());
            const int choice = static_cast<int>(random() % 6);
            // Reshaping works on the segment that arrives at a node, and a node reached by a move
            // has none. Such a draw falls through to the last branch and closes meeting ends
            // instead.
            if (choice < 3 && !path.Path().IsMove(path.Nodes()[node].arrival))
                path.Reshape(node, std::array{kSmoothNode, kCuspNode, kLineNode}[choice], kShortestHandle);
            else if (choice == 3)
                path.Insert(NearestPointOnPath(point(), path.Path()));
            else if (choice == 4)
                Delete(path, {node});
            else
                path.CloseMeetingEnds({-900, -900, 900, 900}, ClosingEnd::Dragged);

            const std::string letters = Letters(path);
            ASSERT_EQ(letters.front(), 'M');
            // Control points must lead to a curve's anchor, a subpath needs more than its move,
            // and after a close a new move has to come.
            for (const char* broken : {"cL", "cM", "cZ", "MM", "MZ", "ZL", "Zc"})
                ASSERT_EQ(letters.find(broken), std::string::npos) << letters;
            // For the start of a closed subpath these are two points, the start and its closing
            // copy, and no edit may pull them apart.
            for (const PathNode& each : path.Nodes())
                ASSERT_EQ(path.Points()[each.anchor], path.Points()[each.arrival]) << letters;
        }
    }
}

} // namespace
