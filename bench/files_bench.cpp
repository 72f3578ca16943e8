/*
 * Saves a generated scene to a file, reads it back into a second device context, and compares the
 * times for 20,000 elements with those for 2,000. Saving comes first because the reading uses the
 * file that it leaves behind.
 */
#include "bench/bench.h"
#include "gdx32/gdx32.h"
#include "lvdesk/files/scene_file.h"
#include "lvdesk/scene/registry.h"

namespace {

// Rectangles in groups of three, so that a quarter of the elements are parents.
void Populate(HDC dc, int count)
{
    constexpr int kGroupWithMembers = 4;
    GE* group = nullptr;
    for (int i = 0; i < count; ++i) {
        const bool isGroup = i % kGroupWithMembers == 0;
        GE* ge = InsertGE(dc, CreateDefaultGE(dc, isGroup ? GE_GROUP : GE_RECT), nullptr);
        if (isGroup)
            group = ge;
        else
            ge->parent = group;
    }
    // The loop sets parent pointers directly, so the chains are rebuilt once at the end.
    RebuildGroupChains(dc);
}

struct Timing {
    double saving, opening;
};

Timing TimeSceneFile(int count)
{
    const MemoryDC source = OpenMemoryDC(nullptr), target = OpenMemoryDC(nullptr);
    const ScopedScene scene{source.Get()};
    Populate(source.Get(), count);

    const double saving = BestSeconds([&] { Require(WriteSceneFile(source.Get(), "many.wsc"), "saving"); });
    // Emplacing again closes the scene of the previous run, so each reading starts on a new one,
    // off the clock. The last stays open for the count below.
    std::optional<ScopedScene> opened;
    const double opening = BestSeconds(
        [&] {
            Require(ReadSceneFile(target.Get(), "many.wsc", StopPolling::On) == Outcome::Done, "opening");
        },
        [&] { opened.emplace(target.Get()); });
    Require(GetGEList(target.Get()).count == count, "reading every element");
    return {saving, opening};
}

} // namespace

BENCHMARK(SceneFiles)
{
    const Timing few = TimeSceneFile(2000), many = TimeSceneFile(20000);
    // Ten times the elements may take 15 times as long; quadratic work would come to about 100.
    ReportRatio("Saving 20,000 elements / 2,000", many.saving, few.saving, 15);
    ReportRatio("Opening 20,000 elements / 2,000", many.opening, few.opening, 15);
}
