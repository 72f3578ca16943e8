// Selecting, grouping and undoing must take time in proportion to the number of elements.

#include "bench/bench.h"
#include "gdx32/gdx32.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"
#include "lvdesk/scene/view.h"

namespace {

constexpr int kFew = 2'000;
constexpr int kMany = 20'000;
constexpr double kLimit = 15;
constexpr SIZE kViewPixels{1100, 850};

struct Seconds {
    double select, group, undoGroup, undoDelete;
};

void AddSquares(HDC dc, int count)
{
    for (int i = 0; i < count; ++i) {
        OwnedGE square = CreateDefaultGE(dc, GE_SQUARE);
        Require(square != nullptr, "creating an element");
        square->data.box = {200, 200};
        square->SetPosition({500 + i * 37 % 13000, 500 + i * 53 % 10000});
        Require(CommitGE(dc, std::move(square), GetGEList(dc).top), "adding an element");
    }
    FreeUndoStack(dc);
}

Seconds Measure(int count)
{
    const DibSection bitmap{kViewPixels.cx, kViewPixels.cy};
    const MemoryDC dc = OpenMemoryDC(nullptr, bitmap);
    const ScopedScene scene{dc.Get()};
    Require(static_cast<bool>(scene), "creating the scene");
    MapPageToPixels(dc.Get(), kViewPixels);
    AddSquares(dc.Get(), count);

    const auto selectAll = [&] { Require(SelectAllGE(dc.Get()) == count, "selecting all"); };
    const auto undo = [&] {
        UndoStep(dc.Get());
        selectAll();
    };
    const auto group = [&] {
        GE* const made = GroupSelectedGE(dc.Get());
        Require(made && SelectGE(dc.Get(), made), "grouping");
    };
    const auto deleteAll = [&] {
        const SelectionBatch batch;
        BeginUndoStep(dc.Get());
        for (GE* ge : Selection(dc.Get()).ToVector())
            Require(DeleteGE(dc.Get(), ge), "deleting");
    };

    Seconds seconds{};
    seconds.select = BestSeconds(selectAll, [&] { DeselectAllGE(dc.Get()); });
    seconds.undoGroup = BestSeconds(undo, group);
    seconds.undoDelete = BestSeconds(undo, deleteAll);
    seconds.group = BestSeconds(group, undo);
    return seconds;
}

} // namespace

BENCHMARK(Scene)
{
    const Seconds few = Measure(kFew);
    const Seconds many = Measure(kMany);
    ReportRatio("Select all: 20,000 elements / 2,000", many.select, few.select, kLimit);
    ReportRatio("Group: 20,000 elements / 2,000", many.group, few.group, kLimit);
    ReportRatio("Undo grouping: 20,000 elements / 2,000", many.undoGroup, few.undoGroup, kLimit);
    ReportRatio("Undo deleting: 20,000 elements / 2,000", many.undoDelete, few.undoDelete, kLimit);
}
