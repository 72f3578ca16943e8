/*
 * Builds old DOS scene files in memory with DosFile and checks what becomes of them at two levels.
 * The DosScene tests call DecodeDosScene, which turns bytes into settings and objects without a
 * scene to put them in. The DosImport tests write the bytes to disk and run ImportDOSZELScene,
 * which also looks for pictures, shows message boxes and fills a TestScene. The spline helpers are
 * tested on their own. Expected positions are mostly given in steps, 480 to the page height, and
 * converted by Steps.
 */
#include "common/numeric.h"
#include "common/path.h"
#include "lvdesk/files/dos/dos_scene.h"
#include "lvdesk/files/dos/dos_spline.h"
#include "lvdesk/files/dos_import.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/update.h"
#include "tests/geometry/path_text.h"
#include "tests/support/dos_file.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPageHeight = 11118;
constexpr SIZE kScreenPixelsPerInch{96, 96};

// Steps of the fixture in logical units.
constexpr LONG Steps(int steps)
{
    // Multiplying first keeps the precision: Steps(48) is 533664 / 480 = 1111, while dividing
    // first would give 48 * 23 = 1104. The fraction is dropped, so Steps(24) + Steps(24) is 1110
    // and not Steps(48).
    return steps * kPageHeight / 480;
}

DosScene Decoded(const DosFile& file)
{
    // Throws if the file is refused, which fails the test. Tests that expect a refusal call
    // DecodeDosScene themselves.
    return DecodeDosScene(file.Bytes(), kScreenPixelsPerInch).value();
}

bool Import(HDC dc, const DosFile& file)
{
    PutFile("old.scn", file.Bytes());
    // Every font name is answered with Arial, so the result does not depend on a choice of font.
    return ImportDOSZELScene(dc, "old.scn", "pictures", [](const std::string&) { return "Arial"; });
}

TEST(DosScene, EveryGenerationGivesTheSameObjects)
{
    for (const int version : kDosVersions) {
        SCOPED_TRACE(version);
        const DosScene scene = Decoded(SampleDosFile(version, "Swiss"));
        EXPECT_EQ(scene.settings.pageFileSize, (SIZE{640 * 128, 480 * 128}));
        EXPECT_EQ(scene.defaults.at(0).type, GE_RECT);
        EXPECT_EQ(scene.defaults.at(0).attr.pen.lopnColor, RGB(0x12, 0x34, 0x56));

        std::vector<GEType> types;
        for (const DosObject& object : scene.objects)
            types.push_back(object.ge->type);
        // An assertion that stops the test, because everything below picks objects by their index
        // in this list.
        ASSERT_EQ(types, (std::vector{GE_IMAGE, GE_TEXT, GE_LINE, GE_RECT, GE_SQUARE, GE_ELLIPSE, GE_ARC,
                                      GE_REGPOLY, GE_POLY, GE_BEZIER, GE_BEZIER, GE_GROUP, GE_CIRCLE}));
        const auto ge = [&](int index) -> const GE& { return *scene.objects[index].ge; };

        // The vertical axis is turned over: 400 steps in the file become the page height less
        // Steps(400), 11118 - 9265 = 1853.
        EXPECT_EQ(ge(0).Position(), (POINT{Steps(80), kPageHeight - Steps(400)}));
        EXPECT_EQ(ge(0).data.box.width, Steps(120));
        for (const int shows : {0, 4}) {
            EXPECT_EQ(scene.objects[shows].picture, "Q:\\GONE\\PHOTO.BMP");
            EXPECT_EQ(ge(shows).attr.imageCrop, (RECT{1, 2, 30, 20}));
        }

        EXPECT_EQ(scene.objects[1].font, "SWISS");
        EXPECT_EQ(scene.objects[1].text, "From the\rDOS days");
        EXPECT_EQ(ge(1).data.text.fontHeight, Steps(18)); // an em of 24 steps, at 72 points to 96 pixels
        EXPECT_EQ(ge(1).data.text.align, TEXT_ALIGN_CENTER);
        EXPECT_TRUE(ge(1).data.text.kerning);
        EXPECT_EQ(ge(1).attr.brush.lbColor, RGB(0, 0, 0x80));
        EXPECT_EQ(ge(1).attr.shadowColor, RGB(0x10, 0x20, 0x30));

        EXPECT_EQ((POINT{ge(2).data.line.x1, ge(2).data.line.y1}), (POINT{-Steps(48), Steps(48)}));
        EXPECT_EQ(ge(2).attr.pen.lopnWidth.x, Steps(3));

        const GEAttributes& shaded = ge(3).attr;
        EXPECT_EQ(
            std::tuple(shaded.fillKind, shaded.colorMask, shaded.cycles, shaded.colors[1], shaded.antiAlias),
            std::tuple(FILL_LINEAR, 3U, 1, RGB(255, 255, 0), TRUE));
        EXPECT_FLOAT_EQ(shaded.fillAngle, 1.75 * kPi);
        EXPECT_EQ(std::tuple(shaded.shadowStyle, shaded.shadowDrop, shaded.shadowTransparency),
                  std::tuple(SHADOW_ON_BACKGROUND, Steps(4), 40));

        EXPECT_EQ(ge(5).data.box.height, Steps(72));
        EXPECT_EQ(ge(5).attr.transparency, 25);
        EXPECT_EQ(ge(7).data.regPoly.sides, 5);
        EXPECT_TRUE(ge(8).data.poly.closed);
        EXPECT_EQ(ge(8).data.poly.points[2], (POINT{0, -Steps(48)}));
        // 1042 equals Steps(45) and 2084 equals Steps(90).
        EXPECT_EQ(PathText(ge(9).data.bezier.path), "M 0 1042 L 0 -1042 C 2084 -1042 2084 1042 0 1042 Z");
        EXPECT_TRUE(ge(10).data.bezier.closed);
        EXPECT_EQ(std::tuple(ge(11).groupMoveX, ge(11).groupMoveY, ge(11).scaleY),
                  std::tuple(Steps(80), Steps(24), 2.0f));
        // Parents are counted from one here: 12 means the group at index 11, not the circle
        // itself.
        EXPECT_EQ(scene.objects[12].parent, 12);
    }
}

TEST(DosScene, TheLatestSceneBlock)
{
    DosFile file{0x600};
    // The height of the page is stored before its width, and the 500 cycles at the end are brought
    // down to 100.
    file.block.Words(4, 6, 1, 1).Longs(10, 11 * 2450, 8 * 2450).Words(18, 1, 4, 7).Words(60, 500);
    file.block.Words(78, 6).Longs(80, 1225, 0).Longs(118, 450, 1, 80, 0x0000FF, 150);
    file.block.Longs(270, 0x105, 0x001).Words(278, 12).Text(280 + 32, "Sixteen letters and more");
    file.Shape(DosFile::SQUARE, {}, {}).Words(10, 0x200).Longs(12, 9000).Text(20, "Box").Longs(38, 2);
    file.Shape(DosFile::SQUARE, {}, {}).Longs(38, 3);
    file.Shape(DosFile::SQUARE, {}, {}).Longs(38, 12);
    file.Shape(DosFile::SQUARE, {}, {}).Longs(38, 0);
    const DosScene scene = Decoded(file);

    const SceneHeader& settings = scene.settings;
    EXPECT_EQ(scene.pageNameId, 309U);
    EXPECT_EQ(settings.pageFileSize, (SIZE{8 * 10160, 11 * 10160}));
    EXPECT_EQ(settings.viewFlags, VIEW_RULERS | VIEW_SNAP_TO_GRID | VIEW_SHOW_GRID);
    EXPECT_EQ(std::pair(settings.gridSpacingX, settings.gridSpacingY), std::pair(11118 / 16, 11118 / 32));
    EXPECT_EQ(std::tuple(settings.background.kind, settings.background.colorMask, settings.background.cycles),
              std::tuple(BACKGROUND_RADIAL, 7U, 100));
    const Light& light = settings.lights[1];
    // The stored colour has blue in its low byte, where a COLORREF has red, so copying 0x0000FF as
    // it stands would give red.
    EXPECT_EQ(std::tuple(light.active, light.density, light.tint, light.drop),
              std::tuple(TRUE, 80, RGB(0, 0, 255), 150));
    EXPECT_FLOAT_EQ(light.angle, kPi / 2);
    EXPECT_STREQ(settings.layers.layerNames[0], "Layer 1");
    // The name is cut to 15 characters. The first layer was given no name and gets a numbered one.
    EXPECT_STREQ(settings.layers.layerNames[1], "Sixteen letters");

    const GE& box = *scene.objects[0].ge;
    EXPECT_STREQ(box.name, "Box");
    EXPECT_FLOAT_EQ(box.angle, 1.5 * kPi);
    // The mask of shown layers, 0x105, has the bits of layers 1 and 3, and the mask of editable
    // ones only that of layer 1. Layer 2 is therefore hidden and locked, and layer 3 in the next
    // check visible but locked.
    EXPECT_EQ(box.flags, GEF_FLIPH | GEF_LAYERLOCKED);
    EXPECT_EQ(scene.objects[1].ge->flags, GEF_LAYERVISIBLE | GEF_LAYERLOCKED);
    // The stored layers 12 and 0 do not exist, and both objects land on layer 1.
    EXPECT_EQ(std::pair(scene.objects[2].ge->layer, scene.objects[3].ge->layer), std::pair(1, 1));
}

TEST(DosScene, TextSizesAreInPixelsOfTheDisplay)
{
    // An em of 24 steps is 24 points where an inch has 72 pixels, and 12 where it has 144.
    const DosScene scene = DecodeDosScene(SampleDosFile(0x600).Bytes(), {72, 144}).value();
    const TextData& text = scene.objects.at(1).ge->data.text;
    // The two resolutions differ so that a mix-up of the axes would show.
    EXPECT_EQ((SIZE{text.fontWidth, text.fontHeight}), (SIZE{Steps(24), Steps(12)}));
}

TEST(DosScene, TheActiveLayerMayBeHiddenAndLocked)
{
    // Layer 2 stays active although neither mask contains it; 12 is out of range and becomes 1.
    // Bit 0x100 of the shown layers is dropped as well.
    for (const auto& [stored, active] : {std::pair{2, 2}, {12, 1}}) {
        DosFile file{0x600};
        file.block.Longs(270, 0x105, 0x001).Words(278, stored);
        const LayerSettings& layers = Decoded(file).settings.layers;
        EXPECT_EQ(std::tuple(layers.activeLayer, layers.showMask, layers.editMask),
                  std::tuple(active, 0x05u, 0x01u))
            << stored;
    }
}

TEST(DosScene, DamagedFilesAreRefused)
{
    const LeakCheck leaks;
    // None of the functions captures anything, so each converts to a plain function pointer.
    const std::pair<const char*, void (*)(DosFile&)> damages[] = {
        {"no page", [](DosFile& f) { f.block.Longs(10, 0); }},
        {"huge page", [](DosFile& f) { f.block.Longs(10, INT32_MAX); }},
        {"type", [](DosFile& f) { f.Shape(13, {}, {}); }},
        {"default type", [](DosFile& f) { f.Default(0, {}); }},
        {"long polygon", [](DosFile& f) { f.Polygon({}, std::vector<POINT>(513)); }},
        {"spline of one point",
         [](DosFile& f) {
             f.Polygon({}, {{1, 1}}, {}, 2);
         }},
        {"node count", [](DosFile& f) { f.Curve({}, DosFile::CurveGroup(false, 1).Longs(3, INT32_MAX, 0)); }},
        {"nested curves",
         [](DosFile& f) {
             DosBytes nest;
             // Deep enough to exhaust the stack of a decoder that recursed without a limit.
             for (int i = 0; i < 100000; ++i)
                 nest += DosFile::CurveGroup(true, 1);
             f.Curve({}, nest += SampleDosCurve());
         }},
        {"nested groups",
         [](DosFile& f) {
             // The parent moves on with each group added, so the groups nest one inside another
             // until they pass the permitted depth.
             for (; f.parent <= kMaxGroupDepth; ++f.parent)
                 f.Group({});
         }},
    };
    for (const auto& [name, damage] : damages) {
        // A new file for each damage, so that none is refused for an earlier one. A file without
        // objects decodes otherwise, as the test of the active layer shows.
        DosFile file{0x600};
        damage(file);
        EXPECT_FALSE(DecodeDosScene(file.Bytes(), kScreenPixelsPerInch)) << name;
    }
    for (const int version : {0x300, 0x601})
        EXPECT_FALSE(DecodeDosScene(SampleDosFile(version).Bytes(), kScreenPixelsPerInch));
    const std::vector<uint8_t> whole = SampleDosFile(0x301).Bytes();
    // Tries each length from nothing to one byte short of the whole. The assertion stops at the
    // first prefix accepted instead of reporting thousands.
    for (size_t size = 0; size < whole.size(); ++size)
        ASSERT_FALSE(DecodeDosScene({whole.data(), size}, kScreenPixelsPerInch)) << size;
}

TEST(DosSpline, CutsCornersAndKeepsMarkedOnes)
{
    using Points = std::vector<SplinePoint>;
    const Points square{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    // Each of the two passes replaces every corner of the closed polygon with two points: 4, 8,
    // 16.
    EXPECT_EQ(SmoothSplinePolygon(square, {0, 0, 2, true}).size(), 16U);

    Points marked = square;
    marked[2].flag = kSplineCorner;
    // The line is open, so its ends stay. The corner at (1000, 0) gives way to two points, 0.15 of
    // the way from its predecessor to its successor on either side: that vector is (1000, 1000),
    // so they lie 150 off in both directions. The marked corner is kept.
    EXPECT_EQ(SmoothSplinePolygon(marked, {0, 100, 1, false}),
              (Points{{0, 0, 0}, {850, -150, 0}, {1150, 150, 0}, marked[2], marked[3]}));
    // The repeated first point goes, and so does (5, 5), which lies on the straight line to (9,
    // 9). The turn at (9, 9) stays.
    EXPECT_EQ(RemoveRedundantPoints({{0, 0, 0}, {0, 0, 0}, {5, 5, 0}, {9, 9, 0}, {9, 0, 0}}),
              (Points{{0, 0, 0}, {9, 9, 0}, {9, 0, 0}}));
}

TEST(DosImport, FindsPicturesInThreePlacesAndReportsTheRest)
{
    CreateDirectoryA("pictures", nullptr);
    for (const char* name : {"pictures\\A.BMP", "A.BMP", "B.BMP"})
        PutTextFile(name, "");
    DosFile file{0x600};
    file.block.Words(20, 2).Words(62, file.Name("SKY.BMP"));
    // The same name twice, under two indexes of the file.
    for (const char* name : {"A.BMP", "Q:\\A.BMP", "Q:\\B.BMP", "LOST.BMP", "LOST.BMP"})
        file.Shape(DosFile::IMAGE, {}, {9, 9}, {.picture = file.Name(name)});
    file.Shape(DosFile::SQUARE, {}, {9, 9}, {.fill = DosStyle::PICTURE, .picture = file.Name("WOOD.BMP")});

    TestScene scene;
    const MessageBoxes boxes;
    ASSERT_TRUE(Import(scene, file));
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"'SKY.BMP' file is missing!\nFiles missing besides it: 1."}));
    // A background whose picture is missing falls back to a solid one, as the square's fill below
    // falls back to a plain one.
    EXPECT_EQ(scene.Header().background.kind, BACKGROUND_SOLID);
    std::vector<std::string> found;
    for (const GE* ge : TopDown(scene))
        found.push_back(AtomName(ge->attr.imageAtom));
    const std::string here = CurrentDirectory();
    // "A.BMP" is found as it is named, "Q:\A.BMP" by its bare name in the pictures directory,
    // which goes before the current one, and "Q:\B.BMP" in the current directory because pictures
    // has none. Missing files leave an empty name.
    EXPECT_EQ(found, (std::vector<std::string>{here + "\\A.BMP", here + "\\pictures\\A.BMP", here + "\\B.BMP",
                                               "", "", ""}));
    // The file lists its objects from the top down, so its last one, the square, is the scene's
    // first.
    EXPECT_EQ(GetFirstGE(scene)->attr.fillKind, FILL_PLAIN);
}

TEST(DosImport, OneMissingPictureIsNamedInABoxOfItsOwn)
{
    DosFile file{0x600};
    // The name is entered anew for each shape, so a single box shows that missing files are told
    // apart by name and not by index.
    for (int i = 0; i < 3; ++i)
        file.Shape(DosFile::IMAGE, {}, {9, 9}, {.picture = file.Name("LOST.BMP")});
    TestScene scene;
    const MessageBoxes boxes;
    ASSERT_TRUE(Import(scene, file));
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(boxes.Shown()[0].text, "LOST.BMP");
    EXPECT_EQ(boxes.Shown()[0].title, "Missing File");
}

TEST(DosScene, ObjectsMayShareANameOnlyAsFarAsItsCopiesFitInAMegabyte)
{
    // 16 copies of the longest name that a file can hold fit; a 17th, or thousands, do not.
    for (const auto& [count, fits] : {std::pair{16, true}, {17, false}, {2000, false}}) {
        DosFile file{0x600};
        // 65534 letters: 16 copies take 1048544 bytes of the 1048576 in a megabyte, and 17 take
        // 1114078. Stored once but used 2000 times, the name would grow to some 131 million bytes.
        const int text = file.Name(std::string(UINT16_MAX - 1, 'x'));
        for (int i = 0; i < count; ++i)
            file.Add(DosFile::TEXT, {100, 100}, file.Attributes(DosFile::TEXT, {}).Words(0, -1),
                     DosBytes{18}.Words(0, text));
        EXPECT_EQ(DecodeDosScene(file.Bytes(), kScreenPixelsPerInch).has_value(), fits) << count;
    }
}

TEST(DosImport, BadReferencesAndEmptyObjectsDoNoHarm)
{
    DosFile file{0x600};
    file.Text({100, 100}, "\rTwo\rlines", "");
    for (const int parent : {0, 2, 99}) { // a text, itself, nothing
        file.parent = parent;
        file.Shape(DosFile::IMAGE, {}, {9, 9}, {.picture = 99});
    }
    // This text, the polygon, the curve and the group hold nothing and are left out. The first
    // text and the three images remain, all at the top level because none of their parents is a
    // group.
    file.Text({}, "", "");
    file.Polygon({}, {});
    file.Curve({}, DosFile::CurveGroup(false, 0));
    file.Group({});

    TestScene scene;
    ASSERT_TRUE(Import(scene, file));
    EXPECT_TRUE(UpdateAllGE(scene));
    EXPECT_EQ(scene.Elements().size(), 4U);
    EXPECT_EQ(TopDown(scene, kLiveGE.TopLevel()).ToVector().size(), 4U);
    const GE* text = GetLastGE(scene);
    // The leading line break makes an empty first line that still counts, so "lines" is the third
    // run.
    EXPECT_EQ(text->data.text.Runs()[2].Text(), "lines");
    EXPECT_NEAR(Center(text->bounds).x, Steps(100), 20);
    // 100 steps down from the top is 380 up from the bottom. The tolerance of 20 units is less
    // than one step, about 23.
    EXPECT_NEAR(Center(text->bounds).y, Steps(380), 20);
}

TEST(DosImport, FailsCleanlyWhenMemoryRunsOut)
{
    const MessageBoxes boxes;
    const DosFile file = SampleDosFile(0x600);
    // Each round fails a later allocation, until an import finishes without reaching the one
    // chosen. The sample file is built outside the loop and the scene before the fault, so neither
    // is hit.
    for (int n = 1;; ++n) {
        const LeakCheck leaks;
        TestScene scene;
        const FailingAllocation fault{n};
        const bool imported = Import(scene, file);
        // All 13 objects or none: a failed import must not leave part of the file in the scene.
        EXPECT_EQ(scene.Elements().size(), imported ? 13U : 0U) << n;
        if (!fault.Struck()) {
            EXPECT_TRUE(imported);
            break;
        }
    }
}

} // namespace
