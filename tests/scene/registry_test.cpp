/*
 * Checks the table that ties a device context to a scene or an image window, and the starting
 * values of scenes and elements. Both kinds of record share one table of a hundred places, but
 * each has its own create and destroy call. Where a LeakCheck is used it is declared first, so
 * that it is destroyed last, after the records are gone.
 */
#include "lvdesk/scene/registry.h"

#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/structure.h"
#include "tests/support/faults.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

// Makes up a handle from a number; the tests use it as a key and draw nothing with it.
HDC Key(intptr_t number)
{
    return reinterpret_cast<HDC>(number);
}

} // namespace

TEST(Registry, HoldsAHundredDocumentsOfEitherKind)
{
    const LeakCheck leaks;
    ASSERT_TRUE(CreateImageWindowRecord(Key(1)));
    for (int n = 2; n <= 100; ++n)
        ASSERT_TRUE(CreateScene(Key(n)));
    EXPECT_FALSE(CreateScene(Key(101)));
    EXPECT_EQ(GetWindowKind(Key(1)), WINDOW_IMAGE);
    EXPECT_EQ(GetSceneHeader(Key(1)), nullptr);
    EXPECT_EQ(GetWindowKind(Key(101)), WINDOW_NONE);

    // The call for scenes must refuse an image window. Once that record is gone, its place goes to
    // key 101, which was turned away above.
    EXPECT_FALSE(DestroyScene(Key(1)));
    EXPECT_TRUE(DestroyImageWindowRecord(Key(1)));
    EXPECT_TRUE(CreateScene(Key(101)));
    for (int n = 2; n <= 101; ++n)
        EXPECT_TRUE(DestroyScene(Key(n)));
    EXPECT_EQ(CountDocuments(), 0);
}

TEST(Registry, ACreationThatRunsOutOfMemoryLeavesNothingBehind)
{
    const LeakCheck leaks;
    for (const int n : {1, 2}) {
        for (const bool image : {false, true}) {
            // Makes the nth allocation fail. For n = 2 the first block is already taken, so the
            // failing creation has to give it back.
            const FailingAllocation fault{n};
            EXPECT_FALSE(image ? CreateImageWindowRecord(Key(1)) != nullptr : CreateScene(Key(1)) != nullptr);
        }
    }
    EXPECT_EQ(CountDocuments(), 0);
}

TEST(Registry, ACloneSharesTheElementsAndHasAViewOfItsOwn)
{
    TestScene scene;
    GE* const rect = scene.AddRect({1000, 1000});
    {
        const MemoryDC memory = OpenMemoryDC(nullptr);
        const ScopedScene clone{memory.Get(), scene};
        EXPECT_EQ(GetFirstGE(memory.Get()), rect);
        MapPageToPixels(memory.Get(), {1100, 850});
        // The page is 14388 wide, so 1308 lands on pixel 1308 * 1100 / 14388 = 100.
        EXPECT_EQ(ToDevice(memory.Get(), POINT{1308, 11118}), (POINT{100, 850}));
        ViewOf(memory.Get()).visibleRect = {};
    }
    EXPECT_EQ(GetVisibleRect(scene), GetPageRect(scene));
    EXPECT_EQ(scene.Elements(), std::vector{rect});
}

TEST(Defaults, EveryHolderOfAFileNameHasAReferenceOfItsOwn)
{
    SceneHeader& defaults = DefaultSceneHeader();
    SetAtomName(defaults.background.imageAtom, "WOOD.TGA");
    SetAtomName(defaults.defaultAttr[GE_RECT].imageAtom, "WOOD.TGA");
    ASSERT_TRUE(CreateScene(Key(1)));
    OwnedGE ge = CreateDefaultGE(Key(1), GE_RECT);
    OwnedGE copy = CopyGE(ge.get());

    const std::function<void()> releases[] = {
        [&] { ReleaseSceneSettings(defaults); },
        [&] { DestroyScene(Key(1)); },
        [&] { ge.reset(); },
        [&] { copy.reset(); },
    };
    for (const auto& release : releases) {
        // An atom goes when its last reference does, so the name has to be found until the copy,
        // the last holder, is released.
        EXPECT_NE(FindAtomA("WOOD.TGA"), 0);
        release();
    }
    EXPECT_EQ(FindAtomA("WOOD.TGA"), 0);
}

TEST(Defaults, SettingsThatWereReadKeepAllButThePageAndTheGrid)
{
    SceneHeader header{};
    header.layers.activeLayer = 5;
    header.gridOriginX = 40;
    InitSceneDefaults(header, true);
    EXPECT_EQ(header.layers.activeLayer, 5);
    EXPECT_EQ(header.gridOriginX, 0);
    EXPECT_EQ(header.gridSpacingY, 327);
    EXPECT_EQ(header.pageWidth, 14388);
}

TEST(Defaults, NewElementsAreNumberedByTypeAndTakeTheirTypesStyle)
{
    // The counters outlive a test, so they start anew here. Each type has its own: the second arc
    // gets 2 while the text has 1.
    ResetGESerials();
    const OwnedGE arc = CreateDefaultGE(nullptr, GE_ARC);
    const OwnedGE text = CreateDefaultGE(nullptr, GE_TEXT);
    EXPECT_EQ(text->serial, 1);
    EXPECT_EQ(CreateGE(GE_ARC)->serial, 2);
    EXPECT_STREQ(arc->name, "Arc");
    EXPECT_EQ(arc->attr.pen.lopnColor, 0x000080u);
    EXPECT_EQ(arc->attr.pen.lopnWidth.x, 80);
    EXPECT_EQ(text->data.text.fontHeight, 216);
}
