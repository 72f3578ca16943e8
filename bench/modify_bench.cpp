// Operations that make many elements take time in proportion to their number.
#include "bench/bench.h"
#include "lvdesk/modeler/modify/duplicate.h"
#include "lvdesk/modeler/modify/morph.h"
#include "lvdesk/modeler/modify/space.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"

#include <optional>

namespace {

using Multiply = std::function<bool(HDC dc, int count, Elements ends)>;

GE* AddShape(HDC dc, GEType type, POINT at)
{
    OwnedGE ge = CreateDefaultGE(dc, type);
    Require(ge != nullptr, "creating an element");
    ge->SetPosition(at);
    ge->data.box = {2000, 1200};
    return CommitGE(dc, std::move(ge), GetLastGE(dc, kAnyGE));
}

double SecondsFor(int count, const Multiply& multiply)
{
    constexpr SIZE kView{880, 680};
    const DibSection view{kView.cx, kView.cy};
    const MemoryDC dc{nullptr, view};
    std::optional<ScopedScene> scene;
    std::array<GE*, 2> ends{};
    return BestSeconds(
        [&] { Require(multiply(dc, count, ends), "the operation"); },
        [&] {
            scene.emplace(dc);
            MapPageToPixels(dc, kView);
            ends = {AddShape(dc, GE_ELLIPSE, {2000, 2000}), AddShape(dc, GE_RECT, {12000, 9000})};
        });
}

void Report(const std::string& name, const Multiply& multiply)
{
    ReportRatio(name + ": 500 copies against 50", SecondsFor(500, multiply), SecondsFor(50, multiply), 12);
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
