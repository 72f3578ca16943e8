/*
 * Checks which elements can be selected, in what order they are held, and the frames drawn around
 * them. The frame tests set markRect by hand, draw into a bitmap of 100 by 100 pixels and read it
 * back; frames that are taken off properly leave it all zero.
 */
#include "lvdesk/scene/selection.h"

#include "lvdesk/scene/update.h"
#include "lvdesk/screen/selection_marks.h"
#include "tests/support/undo_check.h"

#include <algorithm>

namespace {

// A scene that draws into memory, 12 logical units to the pixel.
struct Marks : testing::Test {
    Marks() { MapRectToPixels(dc.Get(), {0, 0, 1199, 1199}, {0, 0, 99, 99}); }

    ptrdiff_t PixelsOf(uint32_t color) const
    {
        // GDI may hold drawing calls back, so they are flushed before the bitmap's memory is read.
        GdiFlush();
        return std::ranges::count(bitmap.Pixels(), color);
    }

    // The order of these members matters: the DC draws into the bitmap and the scene belongs to
    // the DC, so the scene must be destroyed first and the bitmap last.
    DibSection bitmap{100, 100};
    MemoryDC dc = OpenMemoryDC(nullptr, bitmap);
    ScopedScene scene{dc.Get()};
};

} // namespace

TEST(Selection, KeepsTheOrderOfSelectingAndLeavesOutWhatCannotBePicked)
{
    TestScene scene;
    GE* const rect = scene.AddRect({1000, 1000});
    GE* const ellipse = scene.AddEllipse({3000, 1000});
    GE* const group = scene.Group({scene.AddRect({5000, 1000}), scene.AddRect({5000, 3000})});
    scene.AddRect({7000, 1000})->flags |= GEF_LAYERLOCKED;
    scene.AddRect({9000, 1000})->flags &= ~GEF_LAYERVISIBLE;

    EXPECT_TRUE(SelectGE(scene, ellipse));
    EXPECT_FALSE(SelectGE(scene, ellipse));
    EXPECT_EQ(SelectAllGE(scene), 3);
    // The ellipse was selected first and stays first; the others follow from the last added to the
    // first.
    EXPECT_EQ(Selection(scene).ToVector(), (std::vector{ellipse, group, rect}));
    EXPECT_EQ(FindSelectedGEAt(scene, {5000, 2000}), group);

    TypeChoice types{};
    types[GE_GROUP] = true;
    DeselectGEByType(scene, types);
    EXPECT_FALSE(DeselectGE(scene, group));
    EXPECT_EQ(Selection(scene).ToVector(), (std::vector{ellipse, rect}));

    rect->posX = -5000;
    UpdateAllGE(scene);
    EXPECT_EQ(Selection(scene).ToVector(), std::vector{ellipse});
    EXPECT_TRUE(LinksAreSound(scene));
}

TEST_F(Marks, TheirRectangleHasAMarginALeastSizeAndStaysInView)
{
    // The margin is 60 units, or 5 pixels, and the least side is 600, so 1000 to 1024 grows to
    // 1012 - 300 and 1012 + 300. Bounds wholly out of view give an empty rectangle.
    const std::pair<RECT, RECT> cases[] = {
        {{1000, 1000, 3000, 3000}, {940, 940, 3060, 3060}},
        {{1000, 1000, 1024, 1024}, {712, 712, 1312, 1312}},
        {{-500, 1000, 3000, 20000}, {24, 940, 3060, 11093}},
        {{-5000, 0, -4000, 1000}, {}},
    };
    for (const auto& [bounds, mark] : cases) {
        GE ge;
        ge.fullBounds = bounds;
        SetGEMarkRect(dc.Get(), &ge);
        EXPECT_EQ(ge.markRect, mark) << bounds.left;
    }
}

// The element's rectangle may change while its frames are up; they come off where they were drawn.
TEST_F(Marks, FollowTheirRectangleAndLeaveNothingWhereItWas)
{
    GE* const ge = InsertGE(dc.Get(), CreateGE(GE_RECT), nullptr);
    ge->markRect = {120, 120, 600, 600};
    SelectGE(dc.Get(), ge);
    HighlightGE(dc.Get(), ge);
    ge->markRect = {480, 480, 1080, 1080};
    UpdateSelectionMarks(dc.Get(), ge);
    GdiFlush();
    // The old frame spans pixels 10 to 50 and the new one 40 to 90, so row 45 crosses both.
    EXPECT_EQ(bitmap.Row(45)[10], 0u) << "a frame stayed where the rectangle was";
    EXPECT_NE(bitmap.Row(45)[90], 0u);

    DeselectGE(dc.Get(), ge);
    EXPECT_EQ(PixelsOf(0), 100 * 100);
}

TEST_F(Marks, AreADottedAndASolidFrameThatLeaveNothingBehind)
{
    GE* const ge = InsertGE(dc.Get(), CreateGE(GE_RECT), nullptr);
    ge->markRect = {120, 120, 1080, 1080};
    constexpr int kPerimeter = 4 * 80;

    SelectGE(dc.Get(), ge);
    UpdateSelectionMarks(dc.Get(), ge);
    const ptrdiff_t dots = PixelsOf(0xAAAAAA);
    EXPECT_NEAR(static_cast<double>(dots), kPerimeter / 2, kPerimeter / 8);
    HighlightGE(dc.Get(), ge);
    EXPECT_EQ(PixelsOf(0x00AAAA), kPerimeter - dots);

    // The gaps of a dotted pen can take the background colour, so changing it must not disturb the
    // removal.
    SetBkColor(dc.Get(), RGB(255, 0, 0));
    DeselectAllGE(dc.Get());
    EXPECT_EQ(PixelsOf(0), 100 * 100);
}
