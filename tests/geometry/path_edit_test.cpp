#include "lvdesk/geometry/path_edit.h"

#include "tests/geometry/path_text.h"
#include "tests/support/faults.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

const std::string kSquare = "M 0 0 L 90 0 L 90 90 L 0 90 L 0 0 Z";
// Anchors at 0, 3, 4 and 7.
const std::string kLeaf = "G 0 0 C 10 -20 80 -20 90 0 L 90 90 C 50 90 0 50 0 0 Z";

std::vector<bool> Marks(int count, const std::vector<int>& indexes)
{
    std::vector<bool> marked(count);
    for (const int index : indexes)
        marked[index] = true;
    return marked;
}

TEST(Subpaths, AreClosedByTheirOwnBitOrWhenAloneByTheElement)
{
    const SubpathTable table = BuildSubpathTable(*PathOf(kLeaf + " M 5 5 L 6 6"), true);
    EXPECT_EQ(table, (SubpathTable{{0, 7, true}, {8, 9, false}}));
    for (const bool closed : {false, true})
        EXPECT_EQ(BuildSubpathTable(*PathOf("M 0 0 L 5 5 L 0 0"), closed), (SubpathTable{{0, 2, closed}}));
}

TEST(Subpaths, JoinTheirFirstAndLastNodeOnlyWhenClosed)
{
    const OwnedPath path = PathOf(kLeaf);
    for (const auto& [index, open, closed] : {std::tuple{0, CURVE_AFTER, CURVE_BOTH},
                                              {3, CURVE_BEFORE, CURVE_BEFORE},
                                              {4, CURVE_AFTER, CURVE_AFTER},
                                              {7, CURVE_BEFORE, CURVE_BOTH}}) {
        EXPECT_EQ(GetNodeSegmentKinds(*path, {0, 7, false}, index), open) << index;
        EXPECT_EQ(GetNodeSegmentKinds(*path, {0, 7, true}, index), closed) << index;
    }
}

TEST(PathEdit, AnInsertedAnchorSplitsItsSegmentWithoutChangingTheShape)
{
    OwnedPath path = PathOf("M 0 0 C 0 1000 1000 1000 1000 0 L 0 0 Z");
    EXPECT_EQ(InsertPathPoint(*path, 3, {400, 0}, 0.6), 4);
    EXPECT_EQ(InsertPathPoint(*path, 0, {500, 750}, 0.5), 3);
    EXPECT_EQ(PathText(*path), "M 0 0 C 0 500 250 750 500 750 C 750 750 1000 500 1000 0 L 400 0 L 0 0 Z");
    const VertexEditInfo nodes[] = {{}, {}, {}, kSmoothNode, {}, {}, kSmoothNode, kLineNode, kLineNode};
    EXPECT_TRUE(std::ranges::equal(path->Nodes(), nodes));
}

TEST(PathEdit, AClosingLineStillClosesAsACurve)
{
    OwnedPath path = PathOf("M 0 0 L 100 -50 L 0 0 Z M 7 7");
    ASSERT_TRUE(LineToCurve(*path, 2));
    EXPECT_EQ(PathText(*path), "M 0 0 L 100 -50 C 67 -34 33 -16 0 0 Z M 7 7");
    EXPECT_EQ(path->nodes[4].kind, NODE_CUSP);
}

TEST(PathEdit, RunningOutOfMemoryLeavesThePathAsItWas)
{
    const LeakCheck leaks;
    for (int n = 1; n <= 3; ++n) {
        OwnedPath path = PathOf(kLeaf);
        const auto fails = [&](auto edit) {
            const FailingAllocation fault{n};
            return !edit();
        };
        EXPECT_TRUE(fails([&] { return InsertPathPoint(*path, 0, {45, -15}, 0.5); }));
        EXPECT_TRUE(fails([&] { return LineToCurve(*path, 4); }));
        EXPECT_TRUE(fails([&] { return CopyPath(*path); }));
        EXPECT_EQ(PathText(*path), kLeaf);

        const FailingAllocation fault{n};
        DeleteMarkedPathPoints(*path, Marks(8, {4}), true);
        EXPECT_EQ(path->count, 7) << "deleting needs no memory";
    }
}

TEST(PathBuilder, GathersPiecesInFewReallocationsAndFinishesAtTheirLength)
{
    const LeakCheck leaks;
    const OwnedPath leaf = PathOf(kLeaf);
    PathBuilder builder;
    const size_t before = AllocationCalls();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(builder.Append(*leaf));
    // Copying for each piece would take 3000 calls.
    EXPECT_LT(AllocationCalls() - before, 60U);
    ASSERT_TRUE(builder.Add({5, 5}, PT_MOVETO));

    const OwnedPath path = builder.Finish();
    EXPECT_EQ(path->count, 8001);
    EXPECT_EQ(PathText(path->Section(7992, 7999)), kLeaf);
    EXPECT_EQ(builder.Finish()->count, 0);

    // A failure to grow keeps what was gathered.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(builder.Append(*leaf));
    for (int n = 1; n <= 3; ++n) {
        const FailingAllocation fault{n};
        EXPECT_FALSE(builder.Append(*leaf)) << n;
    }
    const OwnedPath kept = builder.Finish();
    EXPECT_EQ(kept->count, 64);
    EXPECT_EQ(PathText(kept->Section(56, 63)), kLeaf);
}

TEST(PathEdit, DeletingAnchorsKeepsTheRestJoinedAndHandlesAtTheirOffsets)
{
    const struct {
        std::string path;
        std::vector<int> marked;
        std::string expected;
    } cases[] = {
        {kSquare, {2}, "M 0 0 L 90 0 L 0 90 L 0 0 Z"},
        {kSquare, {0}, "M 0 90 L 90 0 L 90 90 L 0 90 Z"},
        {kLeaf, {3}, "G 0 0 L 90 90 C 50 90 0 50 0 0 Z"},
        {kLeaf, {4}, "G 0 0 C 10 -20 80 -20 90 0 C 50 0 0 50 0 0 Z"},
        {kLeaf, {0}, "G 90 90 C 100 70 80 -20 90 0 L 90 90 Z"},
        {"M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6", {0}, "M 3 3 C 4 4 5 5 6 6"},
        {"M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6", {6}, "M 0 0 C 1 1 2 2 3 3"},
        {kSquare + " " + kLeaf, {0, 1, 2, 3}, kLeaf},
        {kSquare + " " + kLeaf,
         {1, 5},
         "M 0 0 L 90 90 L 0 90 L 0 0 Z G 90 90 C 100 70 80 -20 90 0 L 90 90 Z"},
        {"M 0 0 C 1 0 2 0 3 0 L 3 3 L 0 3 L 0 0 Z", {0}, "M 0 3 C 1 3 2 0 3 0 L 3 3 L 0 3 Z"},
    };
    for (const auto& c : cases) {
        OwnedPath path = PathOf(c.path);
        const std::vector<bool> marked = Marks(path->count, c.marked);
        const std::vector<int> remaining = CountRemainingPoints(*path, marked, false);
        DeleteMarkedPathPoints(*path, marked, false);
        EXPECT_EQ(PathText(*path), c.expected) << "from " << c.path;
        EXPECT_EQ(std::accumulate(remaining.begin(), remaining.end(), 0), path->count) << c.expected;
    }
}

TEST(PathEdit, TheSmoothNodeBeforeADeletedOneBecomesACusp)
{
    OwnedPath path = PathOf(kLeaf);
    path->nodes[3].fixedLength = TRUE;
    DeleteMarkedPathPoints(*path, Marks(8, {4}), true);
    EXPECT_EQ(path->nodes[3].kind, NODE_CUSP);
    EXPECT_FALSE(path->nodes[3].fixedLength);
    EXPECT_EQ(path->nodes[6], kSmoothNode);
}

TEST(PathEdit, MovingTheStartOfAClosedSubpathKeepsItsSegmentsAndNodes)
{
    OwnedPath path = PathOf(kSquare + " " + kLeaf);
    RotateSubpathStart(*path, {0, 4, true}, 0);
    RotateSubpathStart(*path, {5, 12, true}, 9);
    EXPECT_EQ(PathText(*path), kSquare + " G 90 90 C 50 90 0 50 0 0 C 10 -20 80 -20 90 0 L 90 90 Z");
    EXPECT_EQ(path->nodes[8], kSmoothNode) << "the old start is an anchor like any other now";

    path = PathOf(kSquare);
    RotateClosedPath(*path, 3);
    EXPECT_EQ(PathText(*path), "M 0 90 L 0 0 L 90 0 L 90 90 L 0 90 Z");
}

} // namespace
