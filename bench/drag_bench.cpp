/*
 * Drags one element through a scene and compares the time among 5,000 elements with that among 50.
 * With a limit of 2, a move's cost may hardly grow with the size of the scene.
 */
#include "bench/bench.h"
#include "lvdesk/modeler/edit/drag_tools.h"
#include "tests/modeler/edit_mouse.h"

namespace {

// The time for a drag of 500 mouse moves, with guides on two other selected elements.
double DragSeconds(int elements)
{
    TestScene scene;
    scene.Header().viewFlags |= VIEW_OBJECT_GUIDES | VIEW_VERTEX_GUIDES;
    for (int n = 0; n < elements; ++n)
        scene.AddRect({1000 + n * 37 % 12000, 1000 + n * 53 % 9000});
    scene.Show();
    const std::vector<GE*> all = scene.Elements();
    // The indices up to 30 need a scene of at least 31 elements.
    scene.Select({all[10], all[20]});

    EditMouse mouse{scene};
    const POINT press = mouse.Press(all[30], kMoveZone);
    Require(IsDragging(), "starting the drag");
    // Moves are measured from the press point, so each run retraces the same path within one drag
    // that stays open.
    return BestSeconds([&] {
        for (int step = 1; step <= 500; ++step)
            mouse.MoveTo(press + POINT{step * 10, step * 7});
    });
}

} // namespace

BENCHMARK(Drag)
{
    ReportRatio("dragging among 5,000 elements / among 50", DragSeconds(5000), DragSeconds(50), 2);
}
