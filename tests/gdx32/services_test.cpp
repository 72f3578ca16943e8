#include "tests/gdx32/fixtures.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"

#include <algorithm>

namespace {

TEST(Allocator, BlocksStartZeroedKeepTheirContentsAndGoAwayAtSizeZero)
{
    const LeakCheck leaks;
    std::fill_n(ZelAllocArray<BYTE>(100).get(), 100, 0xAB);
    auto* block = static_cast<BYTE*>(ZelMemAlloc(100));
    EXPECT_EQ(std::count(block, block + 100, 0), 100);

    block[99] = 7;
    ASSERT_TRUE(ZelResizeArray(block, 100'000));
    EXPECT_EQ(block[99], 7);
    EXPECT_EQ(ZelMemReAlloc(block, 0), nullptr);
    ZelMemFree(ZelMemReAlloc(nullptr, 16));
    ZelMemFree(nullptr);

    EXPECT_FALSE(ZelAllocArray<POINT>(-1));
    EXPECT_FALSE(ZelAllocArray<POINT>((1ull << 61) + 1)) << "8 bytes, if the size wrapped";
}

int gRefusals;
SIZE_T gLargestFreeBlock;

void* WINAPI RefusingAlloc(HANDLE, DWORD, SIZE_T)
{
    static char block;
    return gRefusals-- > 0 ? nullptr : &block;
}

SIZE_T WINAPI Compact(HANDLE, DWORD)
{
    return gLargestFreeBlock;
}

TEST(Allocator, RetriesOnceAfterCompactingAndWarnsOnlyWhenCompactingFails)
{
    const struct {
        int refusals;
        SIZE_T largestFreeBlock;
        bool allocated;
        size_t boxes;
    } cases[] = {{1, 4096, true, 0}, {2, 4096, false, 0}, {1, 0, false, 1}};
    const ImportPatch alloc{"HeapAlloc", RefusingAlloc, "gdx32"};
    const ImportPatch compact{"HeapCompact", Compact, "gdx32"};
    for (const auto& c : cases) {
        const MessageBoxes boxes;
        gRefusals = c.refusals;
        gLargestFreeBlock = c.largestFreeBlock;
        EXPECT_EQ(ZelMemAlloc(1) != nullptr, c.allocated);
        ASSERT_EQ(boxes.Shown().size(), c.boxes);
        for (const ShownBox& box : boxes.Shown())
            EXPECT_EQ(box.title, "Low Memory");
    }
}

TEST(Overflow, TheLimitLeavesFivePixelsOfTheSixteenBitRangeFree)
{
    const Canvas canvas{10, 10};
    SetMapMode(canvas, MM_ANISOTROPIC);
    SetWindowExtEx(canvas, 160, 160, nullptr);
    SetViewportExtEx(canvas, 10, 10, nullptr);

    const MessageBoxes boxes;
    EXPECT_FALSE(ZelGEOverflow16BitTest(canvas, -32687, -32687, 32687, 32687));
    EXPECT_TRUE(ZelGEOverflow16BitTest(canvas, 0, 0, 0, 32688));
    EXPECT_TRUE(ZelGEOverflow16BitTest(canvas, INT_MIN, 0, 0, 0));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].title, "Drawing Operation Failed");

    EXPECT_FALSE(ZelGEOverflowed16Bit(TRUE));
    EXPECT_TRUE(ZelGEOverflowed16Bit(FALSE));
}

TEST(Shims, WindowRectanglesAreInclusive)
{
    const OwnedWindow window{
        CreateWindowA("STATIC", "", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr, nullptr, nullptr)};
    RECT rect;
    ASSERT_TRUE(ZelGetClientRect(window.Get(), &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 99, 49}));
    ASSERT_TRUE(ZelGetWindowRect(window.Get(), &rect));
    EXPECT_EQ(rect, (RECT{10, 20, 109, 69}));
}

} // namespace
