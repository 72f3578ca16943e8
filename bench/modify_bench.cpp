// Operations that make many elements take time in proportion to their number.
#include "bench/bench.h"
#include "lvdesk/modeler/modify/duplicate.h"
#include "lvdesk/modeler/modify/morph.h"
#include "lvdesk/modeler/modify/space.h"
#include "tests/support/test_scene.h"

#include <list>

namespace {

using Multiply = std::function<bool(HDC dc, int count, Elements ends)>;

constexpr int kManyCopies = 500;
constexpr int kFewCopies = 50;

// The mean over as many scenes as make kManyCopies in all. Both sides of a ratio then need the same
// memory and about the same time, so that neither the heap's state nor a busy machine favours one.
double SecondsFor(int count, const Multiply& multiply)
{
    const int runs = kManyCopies / count;
    std::list<TestScene> scenes;
    const auto close = [&] {
        while (!scenes.empty())
            scenes.pop_back();
    };
    const OnExit closeAtLast{close};
    const auto prepare = [&] {
        close();
        for (int i = 0; i < runs; ++i) {
            scenes.emplace_back().AddEllipse({2000, 2000});
            scenes.back().AddRect({12000, 9000});
        }
    };
    const auto work = [&] {
        for (const TestScene& scene : scenes)
            Require(multiply(scene, count, scene.Elements()), "the operation");
    };
    return BestSeconds(work, prepare) / runs;
}

void Report(const std::string& name, const Multiply& multiply)
{
    ReportRatio(name + ": 500 copies against 50", SecondsFor(kManyCopies, multiply),
                SecondsFor(kFewCopies, multiply), 12);
}

} // namespace

BENCHMARK(Modify)
{
    Report("Duplicate", [](HDC dc, int count, Elements ends) {
        return DuplicateGE(dc, {count, {150}, {8000}, {6000}, {180}, DUP_SPREAD}, ends.first(1));
    });
    Report("Space", [](HDC dc, int count, Elements ends) {
        return SpaceObjectsGE(dc, {.count = count, .color = {true}, .size = {true}}, ends, nullptr);
    });
    Report("Morph", [](HDC dc, int count, Elements ends) {
        return MorphGE(dc, {.kind = SpaceKind::Morph, .count = count, .color = {true}}, ends, nullptr);
    });
}
