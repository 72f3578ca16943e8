/*
 * Saves scenes, inspects or alters the stored bytes, and opens them again to check the layout and
 * how the reader treats sound, damaged and incomplete input. Save returns the written file as a
 * Stored, from which values are read by offset; With gives a copy with one word changed, which a
 * test puts in place of the file before calling Open. Both helpers use a.wsc unless told
 * otherwise, so they share one file in the current folder. The offsets build on three layout
 * constants, which must change together with the format.
 */
#include "common/bytes.h"
#include "common/path.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/pictures/picture_writer.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/update.h"
#include "tests/support/dialog_script.h"
#include "tests/support/faults.h"
#include "tests/support/host.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/test_scene.h"

#include <gtest/gtest.h>

namespace {

// The settings follow the eight bytes of the signature.
constexpr size_t kSettings = 8;
// The settings take 3520 bytes. Picture names come next, if there are any, and then the element
// records, so in a file without names the first record starts here.
constexpr size_t kNames = kSettings + 3520;
// The fixed part of an element: the style starts at 236 and takes 140 bytes, the data of its type
// starts at 376 and takes 112, which ends at 488. Points and text runs follow the record they
// belong to.
constexpr size_t kRecordBytes = 488;
// The bits of a quiet NaN, in the form that With can store.
constexpr uint32_t kNaN = 0x7FC00000;

// A file's bytes, by offset.
struct Stored {
    std::vector<uint8_t> bytes;

    // The offset need not be a multiple of four; the advances of a text run, for one, lie behind
    // characters of one byte each.
    int32_t At(size_t offset) const { return ByteReader{ByteSpan{bytes}.subspan(offset)}.I32(); }
    float RealAt(size_t offset) const { return std::bit_cast<float>(At(offset)); }
    // Reads up to the next zero byte. Text stored without a terminator, such as the signature,
    // runs on into what follows, so callers cut it to length with substr.
    std::string TextAt(size_t offset) const { return reinterpret_cast<const char*>(&bytes.at(offset)); }

    // Leaves the original as it is, so one sound file can serve many cases, and calls can be
    // chained to change several words.
    Stored With(size_t offset, uint32_t word) const
    {
        Stored changed = *this;
        // The check made by at covers the first byte only; the caller must leave room for all
        // four.
        std::memcpy(&changed.bytes.at(offset), &word, sizeof word);
        return changed;
    }
};

Stored Save(HDC dc, const char* path = "a.wsc")
{
    // An expectation, not an assertion, because a function that returns a value cannot use
    // ASSERT_TRUE.
    EXPECT_TRUE(WriteSceneFile(dc, path));
    return {FileBytes(path)};
}

Outcome Open(HDC dc, const char* path = "a.wsc")
{
    return ReadSceneFile(dc, path, StopPolling::Off);
}

// A page on which a logical unit is exactly ten file units.
void UseDecimalPage(TestScene& scene)
{
    // The 400 by 200 millimetres become 160000 by 80000 file units, 400 to the millimetre. With
    // ten file units to a logical one, the expected values below can be written down directly.
    scene.SetPage(400, 200, UNIT_MILLIMETRES);
    ASSERT_EQ(GetSceneUnits(scene).filePerLogical, 10);
}

void MakePicture(const char* path)
{
    ASSERT_TRUE(WriteImage(path, *CreateImageDIB({4, 4}), {}));
}

// Bottom first, each with its parent's place: "Rect<2 Line<2 Group".
std::string Structure(const TestScene& scene)
{
    const std::vector<GE*> elements = scene.Elements();
    std::string text;
    for (GE* ge : elements) {
        text += (text.empty() ? "" : " ") + std::string{ge->name};
        // The number is the parent's index in the list, counted from 0. A parent that is not in
        // the list would show as the number of elements, one past the last index.
        if (ge->parent)
            text += '<' + std::to_string(std::ranges::find(elements, ge->parent) - elements.begin());
    }
    return text;
}

void AddEveryType(TestScene& scene)
{
    MakePicture("sky.tga");
    scene.AddImage({500, 500}, {300, 200}, "sky.tga");
    std::vector<GE*> shapes;
    // The factors spread the shapes over both signs and over coordinates that are not round: type
    // 1 lands at (-2002, 444).
    for (const GEType type :
         {GE_ARC, GE_BEZIER, GE_CIRCLE, GE_ELLIPSE, GE_LINE, GE_POLY, GE_RECT, GE_REGPOLY, GE_SQUARE})
        shapes.push_back(scene.AddAny(type, {1001 * type - 3003, 777 - 333 * type}));
    // A group within a group, so that parents on two levels have to be stored and restored.
    scene.Group({scene.Group({shapes[0], shapes[1]}), shapes[2]});
    // The empty line in the middle makes the text include a line without characters.
    scene.AddText({3000, 3000}, "Two\n\nlines");
}

} // namespace

TEST(SceneFile, PutsTheSettingsAtTheirOffsets)
{
    TestScene scene;
    UseDecimalPage(scene);
    SceneHeader& header = scene.Header();
    header.gridSpacingY = 41;
    header.lights[7].tint = 0x123456;
    header.layers.activeLayer = 5;
    header.background.kind = BACKGROUND_IMAGE;
    SetAtomName(header.background.imageAtom, "sky.tga");
    SetAtomName(header.defaultAttr[GE_CIRCLE].imageAtom, "sea.tga");
    // The same name as the background's. It must be stored once and referred to twice.
    SetAtomName(header.defaultAttr[GE_RECT].imageAtom, "sky.tga");
    header.defaultAttr[GE_RECT].shadowDrop = 77;

    const Stored file = Save(scene);
    // Two names of seven characters, each with its terminator, make 16 bytes. No elements follow.
    ASSERT_EQ(file.bytes.size(), kNames + 16);
    EXPECT_EQ(file.TextAt(0).substr(0, 8), "VQN1SC05");
    // Offsets within the settings; entries of arrays are reached by index times size. Eight lights
    // of 24 bytes run from 148 to 340, twelve styles of 140 from 356 to 2036, twelve sets of type
    // data of 112 from there to 3380, and eight layer names of 16 from 3392 to 3520. Names are
    // numbered from 1 in the order they are met: the background's is 1, the circle's 2, and the
    // rectangle shares 1. The default shadow drop of 77 is stored unscaled.
    const std::pair<size_t, int32_t> words[] = {
        {0, 3520},
        {4, 0x10},
        {44, 2},
        {48, 160000},
        {52, 80000},
        {56, 10000},
        {64, 41},
        {76, 3},
        {108, 0xFFFFFF},
        {144, 1},
        {148, 1},
        {148 + 7 * 24 + 16, 0x123456},
        {340, 2},
        {344, 16},
        {348, 0},
        {352, 0},
        {356 + 2 * 140 + 40, 2},
        {356 + 7 * 140 + 40, 1},
        {356 + 7 * 140 + 112, 77},
        {2036 + 8 * 112 + 8, 10},
        {3380, 0xFF},
        {3388, 5},
    };
    for (const auto& [offset, value] : words)
        EXPECT_EQ(file.At(kSettings + offset), value) << "at " << offset;
    EXPECT_EQ(file.TextAt(kSettings + 2036 + 10 * 112 + 28), "Arial");
    EXPECT_EQ(file.TextAt(kSettings + 3392 + 7 * 16), "Layer 8");
    EXPECT_EQ(file.TextAt(kNames), "sky.tga");
    EXPECT_EQ(file.TextAt(kNames + 8), "sea.tga");
}

TEST(SceneFile, PutsElementsAndTheirArraysAtTheirOffsets)
{
    TestScene scene;
    UseDecimalPage(scene);
    GE* text = scene.AddText({0, 0}, "Hi");
    GE* curve = scene.AddBezier({100, -200}, {{0, 0}, {1, 2}, {3, 4}, {-5, 6}});
    scene.Select({scene.Group({text, curve})});
    curve->data.bezier.path.nodes[3] = kSmoothNode;
    curve->flags |= GEF_FLIPH;
    curve->shearY = 0.25f;
    curve->baseXform.eDy = 9;
    curve->layer = 3;
    curve->attr.pen.lopnWidth = {7, 8};
    curve->attr.colors[7] = 0xABCDEF;
    curve->attr.shadowDrop = 11;
    curve->attr.shadowBlur = 12;

    const Stored file = Save(scene);
    // Records run from the top element down, so the group comes first, then the curve and last the
    // text, the reverse of the order in which the two members were added.
    const size_t group = kNames, bezier = group + kRecordBytes, points = bezier + kRecordBytes;
    // Each point takes 33 bytes: 8 for its coordinates, 1 for its type and 24 for its node. For
    // four points the coordinates end at 32, the types at 36 and the nodes at 132.
    const size_t words = points + 4 * 33, run = words + kRecordBytes;
    // The text's only run has 40 fixed bytes, then its two characters, then an advance of four
    // bytes for each.
    ASSERT_EQ(file.bytes.size(), run + 40 + 2 + 8);
    // Lengths on the page are stored times ten: a pen width of 7 becomes 70 and a shadow drop of
    // 11 becomes 110. The shadow blur, the text box and the places and advances within a run are
    // stored as they are. Elements are numbered from 1 by record, so the curve is 2 and names its
    // group as parent 1, while 0 stands for no parent. The point types 0x04040406 are, in byte
    // order, one move and three Bézier points.
    const std::pair<size_t, int32_t> expected[] = {
        {group, 11},
        {group + 8, 1},
        {group + 180, 0x80000},
        {group + 192, 0},
        {group + 376, 0},
        {group + 380, 2},
        {bezier, 1},
        {bezier + 8, 2},
        {bezier + 12, 1000},
        {bezier + 16, -2000},
        {bezier + 132, 10 * curve->bounds.left},
        {bezier + 176, 10 * curve->markRect.bottom},
        {bezier + 180, 0x88000},
        {bezier + 184, 0},
        {bezier + 192, 1},
        {bezier + 196, 0},
        {bezier + 232, 3},
        {bezier + 248, 70},
        {bezier + 252, 80},
        {bezier + 340, 0xABCDEF},
        {bezier + 348, 110},
        {bezier + 360, 12},
        {bezier + 372, 1},
        {bezier + 380, WINDING},
        {bezier + 384, 4},
        {bezier + 388, 0},
        {points + 24, -50},
        {points + 32, 0x04040406},
        {points + 36 + 72, 201},
        {points + 36 + 72 + 16, 180},
        {words + 440, 10 * text->data.text.fontHeight},
        {words + 460, 1},
        {words + 464, 2048},
        {words + 468, text->data.text.textBox.left},
        {words + 484, 0},
        {run, text->data.text.runs[0].x},
        {run + 8, 2},
        {run + 12, 0},
        {run + 46, text->data.text.runs[0].advances[1]},
    };
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(file.At(offset), value) << "at " << offset;
    EXPECT_EQ(file.RealAt(bezier + 40), 0.25f);
    EXPECT_EQ(file.RealAt(bezier + 104), 9);
    EXPECT_EQ(file.TextAt(bezier + 212), "Bezier");
    EXPECT_EQ(file.TextAt(words + 404), "Arial");
    EXPECT_EQ(file.TextAt(run + 40).substr(0, 2), "Hi");
}

TEST(SceneFile, ReopensInAnyWindowToTheSameBytes)
{
    // Declared first and so destroyed last, after both scenes have released what they hold.
    const LeakCheck leaks;
    TestScene scene;
    scene.SetPage(1024, 768, UNIT_PIXELS);
    AddEveryType(scene);
    const Stored first = Save(scene);

    TestScene reopened{{333, 555}};
    ASSERT_EQ(Open(reopened), Outcome::Done);
    // A pixel is 128 file units, whatever the size of the window.
    EXPECT_EQ(GetPageFormat(reopened).fileSize, (SIZE{1024 * 128, 768 * 128}));
    // An assertion, because the loop below uses the same index in both lists.
    ASSERT_EQ(Structure(reopened), Structure(scene));
    for (size_t i = 0; i < scene.Elements().size(); ++i) {
        GE *before = scene.Elements()[i], *after = reopened.Elements()[i];
        EXPECT_EQ(after->Position(), before->Position()) << before->name;
        EXPECT_EQ(Members(after).ToVector().size(), Members(before).ToVector().size());
        // Exchange returns the new serial, which must differ from the old one, and puts the old
        // one in its place. Without that the files compared at the end would differ for this
        // reason alone.
        EXPECT_NE(std::exchange(after->serial, before->serial), before->serial);
    }
    EXPECT_TRUE(Save(reopened, "b.wsc").bytes == first.bytes);
}

TEST(SceneFile, AnObjectFileTakesTheSelectionAndJoinsAnotherSceneAtItsTrueSize)
{
    TestScene source;
    UseDecimalPage(source);
    GE* ellipse = source.AddEllipse({1000, -1000});
    GE* group = source.Group({source.AddRect({0, 0}), source.AddLine({0, 0}, {0, 0}, {9, 9})});
    // Not selected, so it must be absent from the object file.
    source.AddAny(GE_SQUARE, {0, 0});
    source.Select({ellipse, group});
    Save(source, "a.wob");

    TestScene target;
    target.SetPage(200, 100, UNIT_MILLIMETRES);
    target.Group({target.AddAny(GE_ARC, {0, 0}), target.AddAny(GE_POLY, {0, 0})});
    Save(target); // gives its own elements the numbers that the object file uses
    ASSERT_EQ(Open(target, "a.wob"), Outcome::Done);
    // What is read goes on top of what was there. The parent of the new rectangle and line is
    // therefore entry 6 of the joined list, not an entry of the file or one of the target's own
    // groups.
    EXPECT_EQ(Structure(target), "Arc<2 Poly<2 Group Ellipse Rect<6 Line<6 Group");
    // This page has half the width of the source's but as many file units to the millimetre, so
    // the same place has twice the logical coordinates: 1000 becomes 2000.
    EXPECT_EQ(target.Elements()[3]->Position(), (POINT{2000, -2000}));
    EXPECT_EQ(GetPageFormat(target).fileSize.cx, 200 * 400);
    EXPECT_EQ(Selection(target).First(), nullptr);
}

TEST(SceneFile, AParentIsAnEarlierGroupOfTheFileOrNone)
{
    TestScene source;
    source.Group({source.AddRect({0, 0}), source.AddEllipse({0, 0})});
    const Stored file = Save(source);
    // Seen from the rectangle, which is the third and last record, 2 is the ellipse and no group,
    // 3 is the rectangle itself, 4 lies past the end and the last value is -1 when signed.
    for (const uint32_t parent : {2u, 3u, 4u, 0xFFFFFFFFu}) {
        PutFile("a.wsc", file.With(kNames + 2 * kRecordBytes + 192, parent).bytes);
        TestScene scene;
        ASSERT_EQ(Open(scene), Outcome::Done);
        EXPECT_EQ(Structure(scene), "Rect Ellipse<2 Group") << parent;
        // The count is made from the members that were really joined; the file still says 2.
        EXPECT_EQ(scene.Elements().back()->data.group.memberCount, 1);
    }
}

TEST(SceneFile, TellsOfManyMissingPicturesInOneBox)
{
    TestScene source;
    // Two elements for each picture, to show that the box counts files and not elements: three
    // files are missing, one is named and two are counted. Only the two elements showing c.tga
    // remain.
    for (const char* name : {"a.tga", "b.tga", "c.tga", "d.tga"}) {
        MakePicture(name);
        source.AddImage({0, 0}, {90, 90}, name);
        source.AddImage({0, 0}, {90, 90}, name);
    }
    Save(source);
    for (const char* name : {"a.tga", "b.tga", "d.tga"})
        DeleteFileA(name);

    const MessageBoxes boxes;
    TestScene scene;
    ASSERT_EQ(Open(scene), Outcome::Done);
    // The file lists its elements from the top down.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"'d.tga' file is missing!\nFiles missing besides it: 2."});
    EXPECT_EQ(scene.Elements().size(), 2U);
}

// Set to zero before each case. It counts attempts to open a bitmap, whether or not they succeed.
int gPicturesOpened = 0;

HANDLE WINAPI CountingCreateFile(const char* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                 DWORD creation, DWORD flags, HANDLE like)
{
    // Other files pass through this function too, such as the scene itself, so only names that end
    // in .bmp count.
    gPicturesOpened += std::string_view{name}.ends_with(".bmp");
    return ORIGINAL("kernel32", CreateFileA)(name, access, share, security, creation, flags, like);
}

// A broken picture may be shown by thousands of elements, each of which asks for it at every update and
// repaint. The elements stay, to show the picture once the file is mended.
TEST(SceneFile, TellsOfBrokenPicturesInOneBoxKeepsWhatShowsThemAndReadsEachOnce)
{
    constexpr int kElementsEach = 15;
    const struct {
        std::vector<std::string> names;
        std::string box;
    } cases[] = {
        {{"a.bmp"}, "'a.bmp' is an invalid image file."},
        {{"b.bmp", "c.bmp"}, "'c.bmp' is an invalid image file.\nInvalid image files besides it: 1."},
    };
    for (const auto& c : cases) {
        {
            TestScene source;
            source.AddRect({0, 0});
            for (const std::string& name : c.names) {
                MakePicture(name.c_str());
                for (int i = 0; i < kElementsEach; ++i)
                    source.AddImage({0, 0}, {90, 90}, name.c_str());
            }
            Save(source);
        }
        // Ten bytes that begin like a bitmap but are shorter than its file header of 14, so the
        // picture exists and yet cannot be read.
        for (const std::string& name : c.names)
            PutFile(name, {'B', 'M', 10, 0, 0, 0, 0, 0, 0, 0});

        const MessageBoxes boxes;
        // Put in place only now, so that making the pictures and building the source scene are not
        // counted.
        const ImportPatch counting{"CreateFileA", CountingCreateFile};
        gPicturesOpened = 0;
        TestScene scene;
        ASSERT_EQ(Open(scene), Outcome::Done);
        // The update reports failure because of the pictures, but must neither open them again nor
        // show another box; the same goes for the drawing below.
        EXPECT_FALSE(UpdateAllGE(scene));
        for (GE* ge : scene.Elements())
            DrawGE(scene, ge, DRAW_FAST);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
        // The rectangle and 15 elements for each picture: 16 in the first case, 31 in the second.
        EXPECT_EQ(scene.Elements().size(), 1 + kElementsEach * c.names.size());
        EXPECT_EQ(gPicturesOpened, std::ssize(c.names));
    }
}

// However many elements show them, pictures too large to hold are told of in one box per opening, and none
// of their rows is read. What shows them stays, as for pictures that cannot be read; a queued job fails.
TEST(SceneFile, TellsOfPicturesTooLargeToHoldInOneBoxAndReadsNoneOfTheirRows)
{
    constexpr int kElementsEach = 20;
    const std::vector<std::string> bombs{"bomb.tga", "bomb.pcx"};
    {
        TestScene source;
        for (const std::string& name : bombs) {
            for (int i = 0; i < kElementsEach; ++i)
                source.AddImage({0, 0}, {90, 90}, name.c_str());
        }
        Save(source);
    }
    // Written after the scene was saved and its source destroyed, so the source never had these
    // files to load.
    for (const std::string& name : bombs)
        WritePictureBomb(name);

    // The second opening must show its own box: having told of the pictures once does not silence
    // later openings.
    for (int opening = 0; opening < 2; ++opening) {
        const MessageBoxes boxes;
        const ReadCounter reading;
        TestScene scene;
        ASSERT_EQ(Open(scene), Outcome::Done);
        EXPECT_FALSE(UpdateAllGE(scene));
        for (GE* ge : scene.Elements())
            DrawGE(scene, ge, DRAW_FAST);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"'Insufficient memory,' image could not be read!"});
        EXPECT_EQ(scene.Elements().size(), kElementsEach * bombs.size());
        // The limit grows with the number of pictures, not of elements, so 40 elements may cost no
        // more reading than two.
        EXPECT_LT(reading.Bytes(), bombs.size() * kHeaderReadingBytes);
    }
    const MessageBoxes boxes;
    TestScene queued;
    // With AllOrNothing an unreadable picture fails the whole reading, and no box is shown.
    EXPECT_EQ(ReadSceneFile(queued, "a.wsc", StopPolling::Off, SceneContent::Everything,
                            PictureCheck::AllOrNothing),
              Outcome::ReadFailed);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(SceneFile, LeavesOutWhatShowsAMissingPictureAndSaysSoOnce)
{
    MakePicture("gone.tga");
    TestScene source;
    const auto addImage = [&] { return source.AddImage({0, 0}, {90, 90}, "gone.tga"); };
    // This group loses one member and stays with a count of 1. The next one loses both and must
    // disappear itself.
    source.Group({source.AddRect({0, 0}), addImage()});
    source.Group({addImage(), addImage()});
    source.Header().background.kind = BACKGROUND_IMAGE;
    SetAtomName(source.Header().background.imageAtom, "gone.tga");
    Save(source);
    DeleteFileA("gone.tga");

    const MessageBoxes boxes;
    TestScene scene;
    ASSERT_EQ(Open(scene), Outcome::Done);
    // Three elements and the background want the picture, yet one box is enough.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"'gone.tga' file is missing!"});
    EXPECT_EQ(Structure(scene), "Rect<1 Group");
    EXPECT_EQ(scene.Elements().back()->data.group.memberCount, 1);
    // Without its picture the background turns solid, and the reference to the name is cleared as
    // well.
    EXPECT_EQ(scene.Header().background.kind, BACKGROUND_SOLID);
    EXPECT_EQ(scene.Header().background.imageAtom, 0);
}

TEST(SceneFile, FindsAPictureWithoutAFolderBesideTheSceneAndNamesItSoAgainThere)
{
    MakePicture("wood.tga");
    TestScene source;
    source.AddImage({0, 0}, {90, 90}, "wood.tga");
    source.Header().background.kind = BACKGROUND_IMAGE;
    SetAtomName(source.Header().background.imageAtom, "wood.tga");
    const std::string folder = CurrentDirectory();
    ASSERT_TRUE(WriteSceneFile(source, "a.wsc"));

    // Makes another folder the current one, which is why the first one was noted before. The
    // picture can now be found only through the path of the scene file.
    const ScratchFolder elsewhere;
    TestScene scene;
    ASSERT_EQ(ReadSceneFile(scene, JoinPath(folder, "a.wsc").c_str(), StopPolling::Off), Outcome::Done);
    const std::string found = JoinPath(folder, "wood.tga");
    EXPECT_EQ(AtomName(scene.Elements().at(0)->attr.imageAtom), found);
    EXPECT_EQ(AtomName(scene.Header().background.imageAtom), found);

    // Saved beside the picture it names it as before; saved anywhere else, by the path that finds it.
    for (const auto& [path, name] : {std::pair{JoinPath(folder, "b.wsc"), std::string{"wood.tga"}},
                                     {JoinPath(CurrentDirectory(), "c.wsc"), found}}) {
        const Stored file = Save(scene, path.c_str());
        // The element and the background still share one stored name.
        EXPECT_EQ(file.At(kSettings + 340), 1) << path;
        EXPECT_EQ(file.TextAt(kNames), name) << path;
    }
}

TEST(SceneFile, TheSamplesOpenWithAllTheirPictures)
{
    for (const std::string name : {"BLOOM.WSC", "DUSK.WSC", "HARVEST.WSC"}) {
        const TestScene scene;
        EXPECT_EQ(ReadSceneFile(scene, SourceFile("samples/" + name).c_str(), StopPolling::Off),
                  Outcome::Done)
            << name;
    }
}

TEST(SceneFile, TheDeepestGroupsThatCanBeMadeOpenAgain)
{
    TestScene source;
    GE* nest = source.AddRect({0, 0});
    // Built by hand up to the last level: grouping updates all that lies inside, every time.
    for (int depth = 1; depth < kMaxGroupDepth; ++depth) {
        // The loop makes kMaxGroupDepth - 1 groups, each around the one before. The call to Group
        // after it adds the last level allowed, and one more is refused with a null pointer.
        GE* const group = InsertGE(source, CreateGE(GE_GROUP), nest);
        group->flags = nest->flags;
        group->data.group = {nest, 1};
        // The old nest gets its parent first; only then does nest move on to the new group.
        nest = nest->parent = group;
    }
    GE* const deepest = source.Group({nest, source.AddRect({0, 0})});
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(source.Group({deepest, source.AddRect({0, 0})}), nullptr);
    Save(source);
    TestScene scene;
    EXPECT_EQ(Open(scene), Outcome::Done);
}

TEST(SceneFile, TheDefaultSettingsTravelWithoutElementsOrStoredPointers)
{
    TestScene scene;
    scene.AddRect({0, 0});
    scene.Header().lights[3].drop = 150;
    ASSERT_TRUE(WriteSceneFile(scene, "DEFSET.INI", SceneContent::SettingsOnly));
    const Stored file{FileBytes("DEFSET.INI")};
    // The file ends where names would start: the rectangle in the scene is left out.
    EXPECT_EQ(file.bytes.size(), kNames);

    const size_t polygon = kSettings + 2036 + GE_POLY * 112;
    // Puts a point count and an address into the polygon defaults and another address into the
    // field for the view. Addresses from a file mean nothing here, so the reader must clear them,
    // and the count along with the points.
    PutFile("DEFSET.INI",
            file.With(polygon + 4, 3).With(polygon + 8, 0xBAD).With(kSettings + 352, 0xBAD).bytes);
    // The defaults are shared by the whole process, so they are put back for the tests that
    // follow.
    const Restore defaults{DefaultSceneHeader()};
    // No scene is given here; the settings read go into the defaults.
    ASSERT_EQ(ReadSceneFile(nullptr, "DEFSET.INI", StopPolling::Off, SceneContent::SettingsOnly),
              Outcome::Done);
    EXPECT_EQ(DefaultSceneHeader().lights[3].drop, 150);
    EXPECT_EQ(DefaultSceneHeader().view, nullptr);
    EXPECT_EQ(DefaultSceneHeader().defaultData[GE_POLY].poly.count, 0);
    EXPECT_EQ(DefaultSceneHeader().defaultData[GE_POLY].poly.points, nullptr);
}

TEST(SceneFile, ADamagedFileIsRefusedAndChangesNothing)
{
    TestScene source;
    UseDecimalPage(source);
    source.AddText({0, 0}, "Hi");
    source.AddBezier({0, 0}, {{0, 0}, {1, 2}, {3, 4}, {5, 6}});
    source.AddAny(GE_REGPOLY, {0, 0});
    // Gives the file one name of four bytes with its terminator, so the first record starts at
    // kNames + 4.
    SetAtomName(source.Header().defaultAttr[0].imageAtom, "abc");
    const Stored file = Save(source);
    // The polygon was added last and so is stored first. The curve's types lie 32 bytes behind its
    // record, after four points of 8 bytes; 4 bytes of types and 96 of nodes then lead to the
    // text.
    const size_t polygon = kNames + 4, bezier = polygon + kRecordBytes, types = bezier + kRecordBytes + 32;
    const size_t text = types + 100;

    // Each entry spoils one word of a sound file. Several miss by one: name 2 where there is one
    // name, 4 elements where there are 3, a run length of 3 for two characters. The word over the
    // name replaces its terminator too. Of the point types, 0x02020202 holds four lines and no
    // move, and 0x04040206 is a move, a line and two Bézier points where a curve needs three.
    const std::tuple<const char*, size_t, uint32_t> damages[] = {
        {"signature", 4, 0},
        {"unit code", kSettings + 44, 4},
        {"no page", kSettings + 48, 0},
        {"huge page", kSettings + 52, INT32_MAX},
        {"background name", kSettings + 144, 2},
        {"name count", kSettings + 340, 2},
        {"name bytes", kSettings + 344, INT32_MAX},
        {"element count", kSettings + 348, 4},
        {"negative element count", kSettings + 348, -1},
        {"name terminator", kNames, 0x41414141},
        {"type", polygon, 12},
        {"scale", polygon + 28, kNaN},
        {"brush that names a pointer", polygon + 260, BS_DIBPATTERNPT},
        {"picture name", polygon + 276, 2},
        {"point count", bezier + 384, INT32_MAX},
        {"no move first", types, 0x02020202},
        {"broken cubic", types, 0x04040206},
        {"run count", text + 460, 1 << 24},
        {"em square", text + 464, 0},
        {"run length", text + kRecordBytes + 8, 3},
    };
    TestScene scene;
    scene.AddRect({0, 0});
    const Stored before = Save(scene, "before.wsc");
    const LeakCheck leaks;
    // The same scene is used throughout, so anything left behind by one refusal shows in the
    // comparison of bytes at the end.
    for (const auto& [what, offset, word] : damages) {
        PutFile("a.wsc", file.With(offset, word).bytes);
        EXPECT_EQ(Open(scene), Outcome::ReadFailed) << what;
    }
    EXPECT_EQ(Open(scene, "missing.wsc"), Outcome::ReadFailed);
    EXPECT_TRUE(Save(scene).bytes == before.bytes);
}

TEST(SceneFile, ValuesThatAnImportMayLeaveAreBroughtToTheNearestSoundOnes)
{
    TestScene source;
    source.AddAny(GE_REGPOLY, {0, 0});
    const Stored file = Save(source);
    const size_t element = kNames;
    // Styles and type data have the same layout here as in a record: the cycles are at 64 within a
    // style, which makes 356 + 7 * 140 + 64 for the rectangle's defaults and 236 + 64 = 300 for an
    // element.
    const size_t rectStyle = kSettings + 356 + GE_RECT * 140,
                 regPolyData = kSettings + 2036 + GE_REGPOLY * 112;
    using Read = int32_t (*)(const TestScene&);
    const Read layer = [](const TestScene& scene) { return scene.Elements().at(0)->layer; };
    const Read cycles = [](const TestScene& scene) { return scene.Elements().at(0)->attr.cycles; };
    const Read sides = [](const TestScene& scene) { return scene.Elements().at(0)->data.regPoly.sides; };
    const Read orientation = [](const TestScene& scene) { return int32_t{scene.Header().orientation}; };
    const Read spacingX = [](const TestScene& scene) { return scene.Header().gridSpacingX; };
    const Read spacingY = [](const TestScene& scene) { return scene.Header().gridSpacingY; };
    const Read backgroundCycles = [](const TestScene& scene) { return scene.Header().background.cycles; };
    const Read activeLayer = [](const TestScene& scene) { return scene.Header().layers.activeLayer; };
    const Read defaultCycles = [](const TestScene& scene) {
        return scene.Header().defaultAttr[GE_RECT].cycles;
    };
    const Read defaultSides = [](const TestScene& scene) {
        return scene.Header().defaultData[GE_REGPOLY].regPoly.sides;
    };

    // Unlike the damages above, these values are moved to the nearest end of their range and the
    // file is accepted: layer 9 becomes 8, two sides become three. Each entry gives the word
    // stored, how to read the result and what it must be.
    const std::tuple<const char*, size_t, int32_t, Read, int32_t> cases[] = {
        {"layer 0", element + 232, 0, layer, 1},
        {"layer 9", element + 232, 9, layer, 8},
        {"cycles above 100", element + 300, 1 << 20, cycles, 100},
        {"cycles below 0", element + 300, -1, cycles, 0},
        {"two sides", element + 384, 2, sides, 3},
        {"too many sides", element + 384, 5000, sides, 1000},
        {"orientation 0", kSettings + 40, 0, orientation, PAGE_PORTRAIT},
        {"orientation 3", kSettings + 40, 3, orientation, PAGE_LANDSCAPE},
        {"grid spacing 0", kSettings + 60, 0, spacingX, 1},
        {"negative grid spacing", kSettings + 64, -5, spacingY, 1},
        {"background cycles", kSettings + 100, 101, backgroundCycles, 100},
        {"active layer 0", kSettings + 3388, 0, activeLayer, 1},
        {"active layer 12", kSettings + 3388, 12, activeLayer, 8},
        {"default cycles", rectStyle + 64, 500, defaultCycles, 100},
        {"default sides", regPolyData + 8, 0, defaultSides, 3},
    };
    for (const auto& [what, offset, word, read, expected] : cases) {
        PutFile("a.wsc", file.With(offset, word).bytes);
        TestScene scene;
        ASSERT_EQ(Open(scene), Outcome::Done) << what;
        // The element must be corrected, not dropped.
        EXPECT_EQ(scene.Elements().size(), 1u) << what;
        EXPECT_EQ(read(scene), expected) << what;
    }
}

TEST(SceneFile, ObjectsAreShownAndEditableAsTheirLayersAreInTheSceneTheyJoin)
{
    TestScene source;
    GE* onThree = source.AddRect({0, 0});
    GE* onFour = source.AddRect({0, 0});
    onThree->layer = 3;
    onFour->layer = 4;
    source.Select({onThree, onFour});
    onFour->flags &= ~GEF_LAYERVISIBLE; // as if its layer had been hidden since
    Save(source, "a.wob");

    TestScene target;
    target.HideAndLock(3);
    ASSERT_EQ(Open(target, "a.wob"), Outcome::Done);
    ASSERT_EQ(target.Elements().size(), 2u);
    // Locked and not visible, as layer 3 is in the target. The second rectangle was stored as
    // hidden but is shown, because layer 4 is visible here: the flags come from the scene joined,
    // not from the file.
    EXPECT_EQ(target.Elements()[0]->flags & kLayerFlags, GEF_LAYERLOCKED);
    EXPECT_EQ(target.Elements()[1]->flags & kLayerFlags, GEF_LAYERVISIBLE);
}

TEST(SceneFile, RunningOutOfMemoryIsReportedAndLeaksNothing)
{
    TestScene source;
    AddEveryType(source);
    Save(source);
    const LeakCheck leaks;
    // Lets the first allocation fail, then the second, and so on. When no allocation is struck any
    // more, every point of failure has been tried, and the opening must succeed.
    for (int n = 1;; ++n) {
        TestScene scene;
        const MessageBoxes boxes;
        // Comes after the scene and the box recorder, so that only allocations made from here on
        // can fail.
        const FailingAllocation fault{n};
        const Outcome result = Open(scene);
        if (!fault.Struck()) {
            EXPECT_EQ(result, Outcome::Done);
            break;
        }
        EXPECT_EQ(result, Outcome::ReadFailed);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(scene.Elements().empty());
    }
}

TEST(SceneFile, AConfirmedStopLeavesTheSceneAsItWas)
{
    TestScene scene;
    scene.Select({scene.AddRect({0, 0})});
    Save(scene, "a.wob");

    const DialogScript user{[](HWND dialog) { Press(dialog, IDYES); }};
    // Posted and not sent, so the click waits in the queue until the reader polls for it. The
    // script above then answers the question with Yes.
    PostMessageA(scene.Window(), WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(ReadSceneFile(scene, "a.wob", StopPolling::On), Outcome::Stopped);
    // A file read to the end would have added a second rectangle.
    EXPECT_EQ(Structure(scene), "Rect");
}

TEST(SceneFile, AFailedSaveKeepsThePreviousFile)
{
    TestScene scene;
    // The records alone come to 300 * 488 = 146400 bytes, a file long enough to fail in after much
    // has been written.
    for (int i = 0; i < 300; ++i)
        scene.AddRect({i, i});
    PutTextFile("a.wsc", "previous");
    for (int n = 1;; ++n) {
        const FailingWrite fault{n};
        const bool saved = WriteSceneFile(scene, "a.wsc");
        // Saving must fail exactly when a write was made to fail: an unreported fault is as wrong
        // as a failure without one.
        ASSERT_NE(saved, fault.Struck());
        if (saved)
            break;
        EXPECT_EQ(FileText("a.wsc"), "previous");
        // Only the previous file may remain; whatever a failed attempt wrote must be gone.
        EXPECT_EQ(FilesHere().size(), 1u);
    }
}
