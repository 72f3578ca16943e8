/*
 * Checks the library's helpers around memory, coordinate limits, window rectangles and bad
 * arguments. The allocator tests first use the real heap under a leak check, then replace two heap
 * functions whose answers are set through globals. Message boxes are caught in a MessageBoxes
 * object, which must exist before the call that may show one. The export tests hand ExpectFailures
 * a table of calls, each with one bad argument and the answer it must give.
 */
#include "tests/gdx32/fixtures.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"
#include "tests/support/null_calls.h"

#include <algorithm>

namespace {

TEST(Allocator, BlocksStartZeroedKeepTheirContentsAndGoAwayAtSizeZero)
{
    const LeakCheck leaks;
    // The array is a temporary and is freed at the end of this statement, so the next block of 100
    // bytes may well land on memory full of 0xAB. That makes the zeros counted below mean
    // something.
    std::fill_n(ZelAllocArray<BYTE>(100).get(), 100, 0xAB);
    auto* block = static_cast<BYTE*>(ZelMemAlloc(100));
    EXPECT_EQ(std::count(block, block + 100, 0), 100);

    block[99] = 7;
    // The block may move as it grows, so the pointer is updated through the call. Byte 99, the
    // last of the old size, shows that the whole content came along.
    ASSERT_TRUE(ZelResizeArray(block, 100'000));
    EXPECT_EQ(block[99], 7);
    // Size 0 frees the block and answers null; the leak check would notice if it only answered
    // null.
    EXPECT_EQ(ZelMemReAlloc(block, 0), nullptr);
    ZelMemFree(ZelMemReAlloc(nullptr, 16));
    ZelMemFree(nullptr);

    EXPECT_FALSE(ZelAllocArray<POINT>(-1));
    EXPECT_FALSE(ZelAllocArray<POINT>((1ull << 61) + 1)) << "8 bytes, if the size wrapped";
}

// How many of the coming HeapAlloc calls fail. It is counted down by RefusingAlloc and may fall
// below zero, which refuses nothing.
int gRefusals;
SIZE_T gLargestFreeBlock;

void* WINAPI RefusingAlloc(HANDLE, DWORD, SIZE_T)
{
    // A successful call hands out this one byte, which no heap owns. The test may compare the
    // result with null but must not free it or write past it.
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
        // One refusal is cured by the retry. Two are not, and there is no warning because
        // compacting found room. In the last case a second try would succeed, so the null shows
        // that a failed compacting ends the attempt.
        size_t boxes;
    } cases[] = {{1, 4096, true, 0}, {2, 4096, false, 0}, {1, 0, false, 1}};
    // The patches apply to the imports of gdx32 alone, so the test's own allocations still reach
    // the real heap.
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
    // 160 units on 10 pixels make 16 units to a pixel. Five pixels are 80 units, and 32767 - 80 =
    // 32687 is the largest coordinate that passes.
    SetWindowExtEx(canvas, 160, 160, nullptr);
    SetViewportExtEx(canvas, 10, 10, nullptr);

    const MessageBoxes boxes;
    EXPECT_FALSE(ZelGEOverflow16BitTest(canvas, -32687, -32687, 32687, 32687));
    EXPECT_TRUE(ZelGEOverflow16BitTest(canvas, 0, 0, 0, 32688));
    // INT_MIN has no positive counterpart in an int, so a limit test that takes the absolute value
    // first would let it through.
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
    // The right and bottom edges are the last pixels inside, one less than Windows reports: 10 +
    // 100 - 1 = 109 and 20 + 50 - 1 = 69. The popup has no border, so its client area has the full
    // size.
    EXPECT_EQ(rect, (RECT{0, 0, 99, 49}));
    ASSERT_TRUE(ZelGetWindowRect(window.Get(), &rect));
    EXPECT_EQ(rect, (RECT{10, 20, 109, 69}));
}

// Other programs call the exports too, and a null where an address belongs must cost them no more than a
// failed call.
TEST(Exports, AnswerTheirFailureForANullPointer)
{
    const OwnedWindow window{
        CreateWindowA("STATIC", "", WS_POPUP, 10, 20, 100, 50, nullptr, nullptr, nullptr, nullptr)};
    const Canvas canvas{8, 8};
    const HDC dc = canvas;
    // Without the advanced mode the transform calls would fail for that reason, and their rows
    // would prove nothing about the null.
    ZelSetGraphicsMode(dc, GM_ADVANCED);

    const POINT points[] = {{0, 0}, {4, 4}, {0, 4}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    std::uint32_t bits[64] = {};
    BITMAPINFO info{};
    // Eight by eight pixels of 32 bits need exactly the 64 elements of bits, so the rows that pass
    // a null header or null bits are wrong in that one argument.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const OwnedBitmap bitmap{CreateCompatibleBitmap(dc, 8, 8)};
    constexpr int kFilledAnyway = 1; // nothing to draw counts as drawn
    // A row holds a name for the message, the call and the answer expected. ZelPageUnitsGet has no
    // answer to compare, so its row supplies the 0 itself and checks just that the call comes
    // back.
    ExpectFailures({
        {"ZelPageUnitsGet", [&] { return ZelPageUnitsGet(dc, nullptr), INT_PTR{0}; }, 0},
        {"ZelPageSizeGet", [&] { return INT_PTR{ZelPageSizeGet(dc, nullptr)}; }, 0},
        {"ZelSetWorldTransform", [&] { return INT_PTR{ZelSetWorldTransform(dc, nullptr)}; }, 0},
        {"ZelGetWorldTransform", [&] { return INT_PTR{ZelGetWorldTransform(dc, nullptr)}; }, 0},
        {"ZelModifyWorldTransform",
         [&] { return INT_PTR{ZelModifyWorldTransform(dc, nullptr, MWT_LEFTMULTIPLY)}; }, 0},
        {"ZelPolyline", [&] { return INT_PTR{ZelPolyline(dc, nullptr, 3)}; }, 0},
        {"ZelPolygon", [&] { return INT_PTR{ZelPolygon(dc, nullptr, 3)}; }, 0},
        {"ZelPolydraw points", [&] { return INT_PTR{ZelPolydraw(dc, nullptr, types, 3)}; }, 0},
        {"ZelPolydraw types", [&] { return INT_PTR{ZelPolydraw(dc, points, nullptr, 3)}; }, 0},
        {"ZelFillPolyBezier points",
         [&] { return INT_PTR{ZelFillPolyBezier(dc, nullptr, types, 3, 0, 0, {}, {}, {})}; }, kFilledAnyway},
        {"ZelFillPolyBezier types",
         [&] { return INT_PTR{ZelFillPolyBezier(dc, points, nullptr, 3, 0, 0, {}, {}, {})}; }, 0},
        {"ZelStretchDIBits bits",
         [&] { return INT_PTR{ZelStretchDIBits(dc, 0, 0, 8, 8, 0, 0, 8, 8, nullptr, &info)}; }, 0},
        {"ZelStretchDIBits header",
         [&] { return INT_PTR{ZelStretchDIBits(dc, 0, 0, 8, 8, 0, 0, 8, 8, bits, nullptr)}; }, 0},
        {"ZelSetDIBitsToDevice bits",
         [&] { return INT_PTR{ZelSetDIBitsToDevice(dc, 0, 0, 8, 8, 0, 0, 0, 8, nullptr, &info)}; }, 0},
        {"ZelSetDIBitsToDevice header",
         [&] { return INT_PTR{ZelSetDIBitsToDevice(dc, 0, 0, 8, 8, 0, 0, 0, 8, bits, nullptr)}; }, 0},
        {"ZelGetDIBits header",
         [&] { return INT_PTR{ZelGetDIBits(dc, bitmap.Get(), 0, 8, bits, nullptr, DIB_RGB_COLORS)}; }, 0},
        {"ZelExtCreatePen", [&] { return reinterpret_cast<INT_PTR>(ZelExtCreatePen(PS_SOLID, 1, nullptr)); },
         0},
        {"ZelGetTextExtentPoint32 text",
         [&] {
             // A real size, so that the text is the one null in this call.
             SIZE size;
             return INT_PTR{ZelGetTextExtentPoint32(dc, nullptr, 3, &size)};
         },
         0},
        {"ZelGetTextExtentPoint32 size",
         [&] { return INT_PTR{ZelGetTextExtentPoint32(dc, "abc", 3, nullptr)}; }, 0},
        {"ZelGetCharWidth32", [&] { return INT_PTR{ZelGetCharWidth32(dc, 'a', 'c', nullptr)}; }, 0},
        {"ZelGetClientRect", [&] { return INT_PTR{ZelGetClientRect(window.Get(), nullptr)}; }, 0},
        {"ZelGetWindowRect", [&] { return INT_PTR{ZelGetWindowRect(window.Get(), nullptr)}; }, 0},
        {"ZelGetCurrentDirectory",
         [&] { return static_cast<INT_PTR>(ZelGetCurrentDirectory(MAX_PATH, nullptr)); }, 0},
        {"ZelGetPath", [&] { return INT_PTR{ZelGetPath(dc, nullptr, nullptr, 3)}; }, 0},
    });
    // Nulls that the calls take as "none".
    EXPECT_TRUE(ZelMoveToEx(dc, 1, 1, nullptr));
    ZelMemFree(nullptr);
    ZelMemFree(ZelMemReAlloc(nullptr, 16));
    EXPECT_GT(ZelGetCurrentDirectory(0, nullptr), 0u) << "the length that a buffer needs";
}

TEST(Exports, RefuseANegativeCountAndDrawNothing)
{
    const Canvas canvas{8, 8};
    const POINT points[] = {{0, 0}, {7, 7}, {0, 7}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    ExpectFailures({
        {"ZelPolyline", [&] { return INT_PTR{ZelPolyline(canvas, points, -1)}; }, 0},
        {"ZelPolygon", [&] { return INT_PTR{ZelPolygon(canvas, points, -1)}; }, 0},
        {"ZelPolydraw", [&] { return INT_PTR{ZelPolydraw(canvas, points, types, -1)}; }, 0},
    });
    // The canvas starts white, and 8 * 8 = 64 white pixels mean that none was touched.
    EXPECT_EQ(canvas.Snapshot().Count(kWhite), 64);
    EXPECT_TRUE(ZelPolydraw(canvas, points, types, 0)) << "no points is nothing to draw";
}

} // namespace
