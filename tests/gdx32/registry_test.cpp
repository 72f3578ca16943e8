/*
 * Checks the table that ties device contexts to windows: who may enter it, which slot a context
 * gets, and the graphics mode, transform and page kept with it. The tests enter contexts with
 * ZelSaveHandle, change their state and take them out with ZelRemoveHandle, which answers the slot
 * it freed, or 500 when it names no single slot. The table outlives a test, so the fixture resets
 * it after each one, before the test's own contexts are deleted.
 */
#include "common/owner.h"
#include "tests/gdx32/fixtures.h"

#include <vector>

namespace {

// The registry never looks behind a window handle.
const HWND kWindow = reinterpret_cast<HWND>(0x20000);
const HWND kOtherWindow = reinterpret_cast<HWND>(0x20001);
// The slots run from 0 to 499, so 500 can't be mistaken for one. ZelSaveHandle returns it in the
// type of a handle.
const HDC kRefused = reinterpret_cast<HDC>(500);

class Registry : public testing::Test {
protected:
    // The device context numbered so, made at its first use: the registry takes no other handle.
    HDC Context(size_t number)
    {
        // Fills the list up to the number asked for, so Context(500) alone makes 501 contexts. A
        // number keeps its handle for the whole test.
        while (contexts_.size() <= number)
            contexts_.emplace_back(CreateCompatibleDC(nullptr));
        return contexts_[number].Get();
    }

private:
    // Runs before contexts_ is destroyed, so the table lets go of the handles while they are still
    // alive. A test may therefore leave contexts registered, and the next one still finds slot 0
    // free.
    void TearDown() override { EXPECT_EQ(ZelInitHandles(), 500); }

    std::vector<OwnedDC> contexts_;
};

TEST_F(Registry, AContextBelongsToOneWindowAndKeepsItsTransformWhileItDoes)
{
    const HDC dc = Context(1);
    ASSERT_EQ(ZelSaveHandle(kWindow, dc), dc);
    SetTransform(dc, Rotation(30, 5, 7));

    // The refused claim must leave the entry alone: the owner can save it again, and the offset of
    // 7 is still there.
    EXPECT_EQ(ZelSaveHandle(kOtherWindow, dc), kRefused);
    EXPECT_EQ(ZelSaveHandle(kWindow, dc), dc);
    EXPECT_EQ(ZelWindowFromDC(dc), kWindow);
    XFORM transform{};
    EXPECT_TRUE(ZelGetWorldTransform(dc, &transform));
    EXPECT_EQ(transform.eDy, 7);

    // The answer 0 is the slot. Context(2) then moves into it and must not inherit the rotation.
    EXPECT_EQ(ZelRemoveHandle(nullptr, dc), 0);
    ZelSaveHandle(nullptr, Context(2));
    EXPECT_FALSE(ZelGetWorldTransform(Context(2), &transform))
        << "a reused slot starts in the compatible mode";
    EXPECT_TRUE(ZelSetGraphicsMode(Context(2), GM_ADVANCED)) << "and with the identity";
}

TEST_F(Registry, HoldsFiveHundredContextsAndFreesAllOfAWindowAtOnce)
{
    for (size_t i = 0; i < 500; ++i)
        ASSERT_EQ(ZelSaveHandle(i % 2 ? kWindow : kOtherWindow, Context(i)), Context(i));
    EXPECT_EQ(ZelSaveHandle(nullptr, Context(500)), kRefused);

    // The window decides and the context beside it is ignored: Context(0) belongs to kOtherWindow
    // and stays. The odd contexts go, which makes slot 1 the first free one for Context(500).
    EXPECT_EQ(ZelRemoveHandle(kWindow, Context(0)), 500);
    for (size_t i = 0; i < 500; ++i)
        ASSERT_EQ(ZelWindowFromDC(Context(i)), i % 2 ? nullptr : kOtherWindow) << i;
    EXPECT_EQ(ZelSaveHandle(nullptr, Context(500)), Context(500));
    EXPECT_EQ(ZelRemoveHandle(nullptr, Context(500)), 1) << "it took the first free slot";
    EXPECT_EQ(ZelRemoveHandle(nullptr, nullptr), 500);
}

TEST_F(Registry, TakesNoHandleThatIsNotALiveDeviceContext)
{
    const HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    const OwnedBitmap bitmap{CreateBitmap(1, 1, 1, 1, nullptr)};
    const XFORM shift{1, 0, 0, 1, 10, 0};
    const POINT points[] = {{0, 0}, {4, 4}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO};
    // A number that was never a handle, a handle that has died and a live object of another kind:
    // a test for null alone would let all three through.
    for (const auto& [what, handle] : {std::pair{"1", reinterpret_cast<HDC>(1)},
                                       {"a deleted context", deleted},
                                       {"a bitmap", reinterpret_cast<HDC>(bitmap.Get())}}) {
        EXPECT_EQ(ZelSaveHandle(kWindow, handle), kRefused) << what;
        EXPECT_EQ(ZelWindowFromDC(handle), nullptr) << what;
        EXPECT_FALSE(ZelSetGraphicsMode(handle, GM_ADVANCED)) << what;
        EXPECT_FALSE(ZelSetWorldTransform(handle, &shift)) << what;
        EXPECT_FALSE(ZelPolydraw(handle, points, types, 2)) << what;
        EXPECT_EQ(ZelRemoveHandle(nullptr, handle), 500) << what;
    }
}

// A context deleted while it is still registered draws nothing, and the drawing calls say so.
TEST_F(Registry, AContextDeletedWhileRegisteredDrawsNothing)
{
    // Not made by Context(), because its owner there would delete it a second time.
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_EQ(ZelSaveHandle(nullptr, dc), dc);
    DeleteDC(dc);
    const POINT points[] = {{0, 0}, {4, 4}, {8, 0}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    EXPECT_FALSE(ZelPolyline(dc, points, 3));
    EXPECT_FALSE(ZelPolydraw(dc, points, types, 3));
    ZelRemoveHandle(nullptr, dc);
}

TEST_F(Registry, TheModeChangesOnlyUnderTheIdentityAndTheTransformOnlyInTheAdvancedMode)
{
    const HDC dc = Context(1);
    const XFORM shift{1, 0, 0, 1, 10, 0};
    // Refused because the context is not registered yet; the same call succeeds inside
    // SetTransform once it is.
    EXPECT_FALSE(ZelSetGraphicsMode(dc, GM_ADVANCED));
    ZelSaveHandle(nullptr, dc);
    EXPECT_FALSE(ZelSetWorldTransform(dc, &shift));
    EXPECT_FALSE(ZelSetGraphicsMode(dc, 3));

    SetTransform(dc, shift);
    // Going back would strand a transform that the compatible mode can't have, so the identity
    // must be set first. MWT_IDENTITY needs no matrix, which is why null passes there and fails
    // for a multiplication.
    EXPECT_FALSE(ZelSetGraphicsMode(dc, GM_COMPATIBLE));
    EXPECT_FALSE(ZelModifyWorldTransform(dc, &shift, 4));
    EXPECT_FALSE(ZelModifyWorldTransform(dc, nullptr, MWT_LEFTMULTIPLY));
    EXPECT_TRUE(ZelModifyWorldTransform(dc, nullptr, MWT_IDENTITY));
    EXPECT_TRUE(ZelSetGraphicsMode(dc, GM_COMPATIBLE));
}

TEST_F(Registry, ALeftFactorIsAppliedFirstAndARightFactorLast)
{
    const XFORM shift{1, 0, 0, 1, 10, 0};
    // The quarter turn takes (x, y) to (-y, x). With the shift last, (1, 0) turns to (0, 1) and
    // moves to (10, 1); with the shift first, it moves to (11, 0) and turns to (0, 11).
    for (const auto& [mode, expected] :
         {std::pair{MWT_RIGHTMULTIPLY, POINT{10, 1}}, {MWT_LEFTMULTIPLY, {0, 11}}}) {
        const Canvas canvas{16, 16};
        SetTransform(canvas, Rotation(90, 0, 0));
        EXPECT_TRUE(ZelModifyWorldTransform(canvas, &shift, mode));
        ZelSetPixel(canvas, 1, 0, kRed);
        EXPECT_EQ(canvas.At(expected.x, expected.y), kRed) << "mode " << mode;
    }
}

TEST_F(Registry, EachContextHasItsOwnPage)
{
    ZelSaveHandle(nullptr, Context(1));
    EXPECT_EQ(ZelPageUnitsSet(Context(1), 14388, 11118, 1308), 1308);
    EXPECT_EQ(ZelPageSizeSet(Context(1), 640, 480), 640);
    // Context(2) is not registered, so this is lost and the height read back below is 0.
    ZelPageSizeSet(Context(2), 1, 1);

    PageUnits page;
    ZelPageUnitsGet(Context(1), &page);
    // The scales are the extents divided by the unit: 14388 / 1308 = 11 and 11118 / 1308 = 8.5.
    EXPECT_EQ(std::tuple(page.scaleX, page.scaleY, page.unit, page.pageWidth),
              std::tuple(11.0f, 8.5f, 1308, 640));
    SIZE size;
    EXPECT_EQ(ZelPageSizeGet(Context(1), &size), 480);
    EXPECT_EQ(ZelPageSizeGet(Context(2), &size), 0);
}

TEST_F(Registry, AMemoryContextIsRegisteredForAsLongAsItLives)
{
    const DibSection bitmap{4, 3};
    MemoryDC memory = OpenMemoryDC(nullptr, bitmap);
    const HDC dc = memory.Get();
    SetTransform(dc, {1, 0, 0, 1, 2, 1});
    ZelSetPixel(dc, 1, 0, RGB(1, 2, 3));
    // GDI may hold drawing calls back in a batch, so it must be flushed before the bitmap's memory
    // is read directly.
    GdiFlush();
    // The offset (2, 1) takes pixel (1, 0) to (3, 1). A COLORREF keeps red in its lowest byte and
    // the bitmap keeps blue there, hence 0x010203.
    EXPECT_EQ(bitmap.Row(1)[3], 0x010203u);

    memory.Reset();
    EXPECT_EQ(ZelRemoveHandle(nullptr, dc), 500);
    EXPECT_FALSE(DibSection(1 << 16, 1 << 16));
}

} // namespace
