/*
 * Copies selected elements into a clipboard block with SceneToClipboard and pastes them with
 * ClipboardToScene, into the same scene or another. The tests read the block at fixed byte
 * offsets, compare pasted elements with their sources, and feed in blocks that are cut short or
 * altered. A change to the block's layout therefore has to be followed in the offsets used here.
 */
#include "lvdesk/files/clip_block.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/scene/atoms.h"
#include "tests/support/faults.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

TEST(ClipBlock, HoldsLogicalLengthsAndTerminatedLinesWithoutAdvances)
{
    TestScene scene;
    GE* text = scene.AddText({1234, 567}, "Hi");
    SetAtomName(text->attr.imageAtom, "sky.tga");
    scene.AddRect({0, 0});
    scene.Select({text});

    const ByteWriter block = SceneToClipboard(scene);
    ByteReader in{block.Written()};
    EXPECT_EQ(in.Text(8), "MAINCLIP");
    EXPECT_EQ((std::array{in.I32(), in.I32(), in.I32()}), (std::array{1, 8, 1}));
    EXPECT_EQ(in.Text(8), "sky.tga");
    // The signature takes 8 bytes, the three numbers 12 and the picture name with its terminator
    // 8, so the element begins at 28.
    in.Seek(28 + 8);
    EXPECT_EQ((std::array{in.I32(), in.I32(), in.I32()}), (std::array{1, text->posX, text->posY}));
    in.Seek(28 + 276);
    EXPECT_EQ(in.U32(), 1u);
    in.Seek(28 + 488 + 40);
    // Only "Hi" and its terminator are left, so the rectangle that was not selected is not in the
    // block.
    EXPECT_EQ(in.Remaining(), 3u);
    EXPECT_EQ(in.Text(3), "Hi");
}

TEST(ClipBlock, EachPasteIsAnIndependentCopyThatMeasuresLikeItsSource)
{
    ASSERT_TRUE(WriteImage("sky.tga", *CreateImageDIB({4, 4}), {}));
    // Declared before the scene, so it is destroyed after it and the scene's own memory is
    // released by then.
    const LeakCheck leaks;
    TestScene scene;
    scene.Select({scene.Group({scene.AddText({2000, 2000}, "Wave\nAVA"), scene.AddAny(GE_BEZIER, {900, 900}),
                               scene.AddImage({4000, 900}, {500, 500}, "sky.tga")})});
    const ByteWriter block = SceneToClipboard(scene);
    ASSERT_TRUE(ClipboardToScene(scene, block.Written()));
    ASSERT_TRUE(ClipboardToScene(scene, block.Written()));

    const std::vector<GE*> all = scene.Elements();
    ASSERT_EQ(all.size(), 12u);
    for (size_t i = 4; i < all.size(); ++i) {
        // Each generation is four elements: text, curve, image, group. Element 9 is thus compared
        // with source 1, and its serial with that of element 5, the copy before it.
        const GE *copy = all[i], *source = all[i % 4];
        EXPECT_EQ(copy->type, source->type);
        EXPECT_EQ(copy->fullBounds, source->fullBounds);
        EXPECT_EQ(AtomName(copy->attr.imageAtom), AtomName(source->attr.imageAtom));
        EXPECT_GT(copy->serial, all[i - 4]->serial);
        EXPECT_FALSE(copy->Has(GEF_SELECTED));
    }
    // The first copy's group holds the copies 4 to 6, topmost first, and none of the originals.
    EXPECT_EQ(Members(all[7]).ToVector(), (std::vector{all[6], all[5], all[4]}));
    EXPECT_TRUE(
        std::ranges::equal(all[4]->data.text.runs[1].Advances(), all[0]->data.text.runs[1].Advances()));
}

TEST(ClipBlock, ABlockCutAnywhereOrNotOursChangesNothing)
{
    TestScene scene;
    scene.Select(
        {scene.AddText({0, 0}, "Hi"), scene.AddAny(GE_BEZIER, {0, 0}), scene.AddAny(GE_POLY, {0, 0})});
    const ByteWriter block = SceneToClipboard(scene);

    const LeakCheck leaks;
    // Starts with an empty block and stops one byte short of the whole, which would be pasted.
    for (size_t size = 0; size < block.Size(); ++size)
        EXPECT_FALSE(ClipboardToScene(scene, block.Written().first(size))) << size;
    std::vector<uint8_t> foreign{block.Written().begin(), block.Written().end()};
    foreign[7] = 'Q';
    EXPECT_FALSE(ClipboardToScene(scene, foreign));
    EXPECT_EQ(scene.Elements().size(), 3u);
}

TEST(ClipBlock, APasteIsShownAndEditableAsItsLayerIsWhereItLands)
{
    TestScene source;
    GE* onTwo = source.AddRect({0, 0});
    GE* onThree = source.AddRect({0, 0});
    onTwo->layer = 2;
    onThree->layer = 3;
    source.Select({onTwo, onThree});
    // The block is made after this, so a paste that took over the source's flags would come out
    // hidden.
    onThree->flags &= ~GEF_LAYERVISIBLE; // as if its layer had been hidden since
    const ByteWriter block = SceneToClipboard(source);

    TestScene target;
    target.HideAndLock(2);
    ASSERT_TRUE(ClipboardToScene(target, block.Written()));
    ASSERT_EQ(target.Elements().size(), 2u);
    // Layer 2 is hidden and locked in the target, so only the lock flag is set; layer 3 is visible
    // and unlocked there.
    EXPECT_EQ(target.Elements()[0]->flags & kLayerFlags, GEF_LAYERLOCKED);
    EXPECT_EQ(target.Elements()[1]->flags & kLayerFlags, GEF_LAYERVISIBLE);
}

TEST(ClipBlock, ValuesOutsideTheirRangesArePastedAtTheNearestSoundOnes)
{
    TestScene source;
    source.Select({source.AddAny(GE_REGPOLY, {0, 0})});
    const ByteWriter written = SceneToClipboard(source);
    std::vector<uint8_t> block{written.Written().begin(), written.Written().end()};
    // No picture name is stored here, so the element directly follows the 20 bytes of signature
    // and numbers. The sides at offset 384 are at byte 404 of the block.
    constexpr size_t kElement = 20;
    const auto put = [&](size_t offset, int32_t word) {
        std::memcpy(&block.at(kElement + offset), &word, 4);
    };
    put(232, 0);     // layer
    put(300, 500);   // cycles
    put(384, 20000); // sides

    TestScene target;
    ASSERT_TRUE(ClipboardToScene(target, block));
    const GE& pasted = *target.Elements().at(0);
    EXPECT_EQ(std::tuple(pasted.layer, pasted.attr.cycles, pasted.data.regPoly.sides),
              std::tuple(1, 100, 1000));
}
