// Whatever a decoder accepts must be safe to work with. For a long run, set LUMIVANE_MUTATIONS (and
// LUMIVANE_MUTATION_SEED and LUMIVANE_TEST_SECONDS).

#include "common/rect.h"
#include "lvdesk/files/clip_block.h"
#include "lvdesk/files/dos_import.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/print/picture_render.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/render/hit_test.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/outline.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/grid.h"
#include "lvdesk/screen/scene_view.h"
#include "tests/support/dos_file.h"
#include "tests/support/host.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Every type, with every kind of fill and shadow among them, and two groups.
void AddEverything(TestScene& scene)
{
    SavePicture({2, 2, {RGB(255, 0, 0), 0, 0, RGB(0, 0, 255)}}, "a.bmp");
    for (int type = 0; type < GE_GROUP; ++type) {
        const POINT at{1500 + 1100 * type, 2000 + 600 * type};
        GE* ge = type == GE_IMAGE ? scene.AddImage(at, {900, 900}, "a.bmp") : scene.AddAny(GEType(type), at);
        ge->attr.pen.lopnStyle = type % 2 ? PS_SOLID : PS_NULL;
        ge->attr.shadowStyle = ShadowStyle(type % 3);
        ge->attr.shadowBlur = 10 * type;
        // Odd types are turned by 0.5 and even ones stay at 0, because the remainder is taken
        // before the multiplication.
        ge->angle = type % 2 * 0.5f;
        if (type != GE_IMAGE)
            ge->attr.fillKind = FillKind(type % 4);
        if (ge->attr.fillKind == FILL_IMAGE)
            SetAtomName(ge->attr.imageAtom, "a.bmp");
    }
    UpdateAllGE(scene);
    // A copy of the list, taken before grouping adds to it. The elements were added in the order
    // of their types, so a type serves as an index here.
    const std::vector<GE*> all = scene.Elements();
    scene.Group({scene.Group({all[GE_BEZIER], all[GE_TEXT]}), all[GE_RECT]});
    scene.Header().background.kind = BACKGROUND_LINEAR;
    scene.Header().viewFlags |= VIEW_SHOW_GRID;
}

// Overwrites a few fields with the values that arithmetic is most likely to choke on.
Bytes Mutated(Bytes bytes, size_t alignment, std::mt19937& random)
{
    constexpr int32_t kIntegers[] = {0,     1,      -1,      2,       100,        255,       1000,
                                     32767, -32768, 1 << 20, 1 << 24, -(1 << 24), INT32_MAX, INT32_MIN};
    constexpr float kReals[] = {1e-38f, 1e-9f, 0.001f, -1, 3.5f, 1e3f, -1e6f, 1e12f, 3e38f};
    for (int fields = 1 + random() % 12; fields > 0; --fields) {
        // Two times in three an integer is chosen, otherwise the bit pattern of a float; either
        // way four bytes are overwritten.
        const int32_t value = random() % 3 ? kIntegers[random() % std::size(kIntegers)]
                                           : std::bit_cast<int32_t>(kReals[random() % std::size(kReals)]);
        // Payloads of odd length shift the records that follow them.
        const size_t step = random() % 2 ? alignment : 1;
        // The four bytes always end inside the buffer: with 100 bytes and a step of 4, 96 / 4
        // allows slots 0 to 23, so the last possible write covers bytes 92 to 95. The buffer must
        // hold at least step + 4 bytes, or the remainder would divide by zero.
        std::memcpy(&bytes[random() % ((bytes.size() - sizeof value) / step) * step], &value, sizeof value);
    }
    return bytes;
}

void WorkWith(TestScene& scene)
{
    // A scene for which no view mapping can be set still counts as accepted, but is worked on no
    // further.
    if (!SetViewMapping(scene))
        return;
    UpdateAllGE(scene);
    RedrawSceneRect(scene, GetVisibleRect(scene));
    SelectAllGE(scene);
    FindGEAt(scene, SnapToGrid(scene.Header(), Center(GetPageRect(scene))), PickLevel::TopGroup);
    for (GE* ge : scene.Elements()) {
        DrawGE(scene, ge, DRAW_OUTLINE);
        GetGEPath(scene, ge, OutlineSpace::Scene);
    }
    PrintJob job{.imageName = "out.tga"};
    job.SetPictureSize({160, 120});
    RenderPicture(scene, job, {}, "WorkWith");

    // What was accepted must also survive being written and read into a fresh scene. A failed
    // assertion leaves only this function; the loop in Mutate then sees the failure and stops.
    ASSERT_TRUE(WriteSceneFile(scene, "again.wsc"));
    EXPECT_EQ(ReadSceneFile(TestScene{}, "again.wsc", StopPolling::Off), Outcome::Done);
}

// Runs read on differently damaged copies of sound and puts whatever it accepts through WorkWith.
// The callback returns whether the bytes were accepted.
void Mutate(const Bytes& sound, size_t alignment, const std::function<bool(HDC, const Bytes&)>& read)
{
    // To repeat one failing round, set the seed to the number left in mutation_seed.txt and the
    // count to 1.
    const int rounds = Setting("LUMIVANE_MUTATIONS", 50), first = Setting("LUMIVANE_MUTATION_SEED", 1);
    const MessageBoxes missingPictures;
    int accepted = 0;
    for (int seed = first; seed < first + rounds && !testing::Test::HasFailure(); ++seed) {
        // A trap ends the process, so the seed is left where it can be found afterwards.
        PutTextFile(ArtifactFile("mutation_seed.txt"), std::to_string(seed));
        std::mt19937 random(seed);
        TestScene scene{{240, 200}};
        if (read(scene, Mutated(sound, alignment, random))) {
            ++accepted;
            WorkWith(scene);
        }
    }
    std::printf("%d of %d accepted\n", accepted, rounds);
    // With 50 rounds at least 6 must be accepted, as 50 / 10 is 5 and the comparison is strict.
    EXPECT_GT(accepted, rounds / 10) << "Too few get past the decoder to prove anything";
}

} // namespace

TEST(Mutation, OfASceneFile)
{
    TestScene source;
    AddEverything(source);
    ASSERT_TRUE(WriteSceneFile(source, "a.wsc"));
    Mutate(FileBytes("a.wsc"), 4, [](HDC dc, const Bytes& bytes) {
        PutFile("a.wsc", bytes);
        return ReadSceneFile(dc, "a.wsc", StopPolling::Off) == Outcome::Done;
    });
}

TEST(Mutation, OfAClipboardBlock)
{
    TestScene source;
    AddEverything(source);
    SelectAllGE(source);
    const ByteWriter block = SceneToClipboard(source);
    Mutate({block.Written().begin(), block.Written().end()}, 2, ClipboardToScene);
}

TEST(Mutation, OfADosScene)
{
    for (const int version : kDosVersions) {
        // HasFailure looks at the whole test, so a failure in one version also keeps the rounds of
        // the later versions from running.
        Mutate(SampleDosFile(version, "Swiss").Bytes(), 2, [](HDC dc, const Bytes& bytes) {
            PutFile("a.scn", bytes);
            return ImportDOSZELScene(dc, "a.scn", "", [](const std::string&) { return "Arial"; });
        });
    }
}
