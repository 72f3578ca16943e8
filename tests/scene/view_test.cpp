#include "lvdesk/scene/view.h"

#include "lvdesk/screen/input.h"
#include "tests/support/undo_check.h"

TEST(Units, TheDefaultPageHasTheUnitsThatTheBuiltInDefaultsAreWrittenIn)
{
    const SceneUnits units = GetSceneUnits(nullptr);
    EXPECT_EQ(units.page, (SIZE{14388, 11118}));
    EXPECT_EQ(
        (std::array{units.unitsPerPixel, units.unitsPerPoint, units.unitsPerMillimetre, units.unitsPerInch}),
        (std::array{16, 18, 51, 1308}));
}

TEST(Units, APageReadsAsItsOwnSizeAtAnyWindowSizeWhateverOtherScenesAreOpen)
{
    const struct {
        double width, height;
        PageUnit unit;
        const char* text;
    } pages[] = {
        {1024, 768, UNIT_PIXELS, "1,024, 768 Pixels"},
        {4096, 2731, UNIT_PIXELS, "4,096, 2,731 Pixels"},
        {594, 841, UNIT_MILLIMETRES, "594.0, 841.0 mm's"},
        {8.5, 14, UNIT_INCHES, "8.50, 14.00 Inches"},
    };
    for (const auto& page : pages) {
        TestScene scene;
        scene.SetPage(page.width, page.height, page.unit);
        scene.AddAny(GE_BEZIER, {3000, 3000});
        const auto elements = SnapshotScene(scene);
        const TestScene other;
        for (const SIZE client : {SIZE{640, 480}, {333, 500}, {1000, 620}}) {
            scene.Resize(client);
            SetViewMapping(other);
            const SIZE size = GetSceneUnits(scene).page;
            const int last = page.unit == UNIT_PIXELS ? 1 : 0; // pixels are counted up to a coordinate
            EXPECT_EQ(FormatSizeText(scene, size.cx - last, size.cy - last), page.text);
            EXPECT_EQ(SnapshotScene(scene), elements);
        }
    }
}

TEST(View, APageThatCannotBeMappedIsRefused)
{
    TestScene scene;
    for (const SIZE size : {SIZE{0, 400}, {400, -1}, {1, 1'000'000}, {100 * 10160, 100 * 10160}})
        EXPECT_FALSE(ChangePageFormat(scene, {"Custom", PAGE_PORTRAIT, UNIT_INCHES, size})) << size.cx;
    EXPECT_EQ(GetPageFormat(scene).name, "A - 8.5 X 11 Inches");
    EXPECT_FALSE(scene.View().modified);
}

TEST(View, FitsTheLargestCentredRectangle)
{
    EXPECT_EQ(FitPageToRect({0, 0, 99, 99}, {4, 3}), (RECT{0, 12, 99, 86}));
    EXPECT_EQ(FitPageToRect({10, 10, 209, 109}, {1, 2}), (RECT{85, 10, 134, 109}));
}

TEST(View, MapsTheVisibleRectangleOntoThePageBesideTheRulers)
{
    TestScene scene{{1020, 445}};
    EXPECT_EQ(ComputeViewportRect(scene), (RECT{245, 20, 794, 444}));
    EXPECT_EQ(ToDevice(scene, RECT{0, 0, 14388, 11118}), (RECT{245, 20, 795, 445}));
    EXPECT_EQ(LengthsLPtoDP(scene, {1308, 2616}), (SIZE{50, 100}));

    scene.View().zoom = 2;
    scene.View().visibleRect = {1000, 2000, 1000 + 7193, 2000 + 5558};
    ASSERT_TRUE(SetViewMapping(scene));
    EXPECT_EQ(GetMouseMessagePosition(scene, MAKELPARAM(345, -80)).position,
              (POINT{1000 + 1308, 2000 - 1308}));
}

TEST(View, AWindowThatLeavesThePageASliverCannotBeMapped)
{
    TestScene scene;
    scene.SetPage(50, 50, UNIT_INCHES);
    for (const auto& [height, fits] : {std::pair{471, true}, {469, false}, {10, false}}) {
        scene.Resize({1020, height});
        EXPECT_EQ(SetViewMapping(scene), fits) << height;
    }
}

TEST(View, ANewPageScalesTheOldOneToFitInside)
{
    TestScene scene;
    GE* const rect = scene.AddRect({11000, 2200}, {1100, 220});
    rect->attr.pen.lopnWidth.x = 22;
    scene.SetPage(8.5, 11, UNIT_INCHES);
    EXPECT_EQ(rect->bounds, (RECT{8500 - 425 - 17, 1700 - 85 - 17, 8500 + 425 + 17, 1700 + 85 + 17}));
    EXPECT_TRUE(scene.View().modified);
}
