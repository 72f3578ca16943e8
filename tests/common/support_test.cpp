// The checks that other tests lean on must themselves be able to fail.

#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"

#include <gtest/gtest-spi.h>

TEST(Support, NoticesLeaksAndUnexpectedBoxes)
{
    void* block = nullptr;
    OwnedPen pen;
    EXPECT_NONFATAL_FAILURE((LeakCheck{}, block = ZelMemAlloc(1)), "Memory blocks leaked");
    EXPECT_NONFATAL_FAILURE((LeakCheck{}, pen.Reset(CreatePen(PS_SOLID, 1, 0))), "Handles leaked");
    // Made inside a library, and borrowed rather than made.
    const LOGBRUSH black{BS_SOLID, 0, 0};
    OwnedPen libraryPen;
    EXPECT_NONFATAL_FAILURE((LeakCheck{}, libraryPen.Reset(ZelExtCreatePen(PS_SOLID, 1, &black))),
                            "Handles leaked");
    HDC screen = nullptr;
    EXPECT_NONFATAL_FAILURE((LeakCheck{}, screen = BorrowDC(nullptr).Release()), "Handles leaked");
    ReleaseDC(nullptr, screen);
    OwnedWindow window;
    EXPECT_NONFATAL_FAILURE((LeakCheck{}, window.Reset(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1,
                                                                       nullptr, nullptr, nullptr, nullptr))),
                            "Windows leaked");
    {
        // What is closed within the check is no leak.
        const LeakCheck leaks;
        const OwnedBrush brush{CreateSolidBrush(0)};
        const WindowDC borrowed = BorrowDC(nullptr);
    }
    ZelMemFree(block);
    EXPECT_NONFATAL_FAILURE(ZelMemFree(block), "not allocated");
    EXPECT_NONFATAL_FAILURE(MessageBoxA(nullptr, "Surprise", "Title", MB_OK), "Surprise");
}

TEST(Support, FailsExactlyTheChosenAllocation)
{
    const FailingAllocation fault{2};
    for (const bool succeeds : {true, false, true})
        EXPECT_EQ(ZelAllocArray<char>(1) != nullptr, succeeds);
}

TEST(Support, PicturesSurviveTheHostAndDifferencesShow)
{
    const Canvas canvas{3, 2};
    const Picture blank = canvas.Snapshot();
    SetPixel(canvas, 2, 0, RGB(250, 10, 32));
    SavePicture(canvas.Snapshot(), "dot.png");
    EXPECT_EQ(LoadPicture("dot.png").At(2, 0), RGB(250, 10, 32));
    EXPECT_FALSE(PicturesMatch(canvas.Snapshot(), blank));
    EXPECT_TRUE(PicturesMatch(canvas.Snapshot(), blank, {.pixels = 1}));
    EXPECT_EQ(RunHostCommand("exit 3").status, 3);
}
