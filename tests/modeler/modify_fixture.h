// What the tests of the modify operations and the charts share.
#pragma once

#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/screen/scene_view.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"
#include "tests/support/undo_check.h"

// Draws the page into a bitmap of fixed size, so that pictures from different tests can be
// compared pixel by pixel. The mapping has to be set before the page rectangle is asked for and
// drawn.
inline Picture RenderPage(const TestScene& scene)
{
    constexpr SIZE kPixels{880, 680};
    const Canvas canvas{kPixels.cx, kPixels.cy};
    const ScopedScene clone{canvas, scene};
    MapPageToPixels(canvas, kPixels);
    EXPECT_TRUE(RenderSceneArea(canvas, GetPageRect(canvas)));
    return canvas.Snapshot();
}

// Sets the brush and the first color alike, and returns the element so that calls can be nested.
inline GE* Painted(GE* ge, COLORREF color)
{
    ge->attr.fillKind = FILL_PLAIN;
    ge->attr.brush = {BS_SOLID, color, 0};
    ge->attr.colors[0] = color;
    return ge;
}

inline std::vector<GE*> SelectedIn(HDC dc)
{
    return Selection(dc).ToVector();
}

// Compares each axis by itself; the default of 1 allows for rounding.
inline testing::AssertionResult IsNear(POINT actual, POINT expected, int within = 1)
{
    if (std::abs(actual.x - expected.x) <= within && std::abs(actual.y - expected.y) <= within)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}
