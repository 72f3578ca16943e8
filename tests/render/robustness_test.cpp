/*
 * Drives the drawing code to its limits in two ways. The first test fills elements with random
 * extremes, then draws, shadows and hit-tests them, asking only that the calls return and the
 * drawing succeeds. The second draws one fixed set of elements again and again, failing a later
 * allocation each time, until a run gets through without meeting the failure.
 */
#include "tests/render/easel.h"

#include "lvdesk/render/hit_test.h"
#include "lvdesk/scene/atoms.h"
#include "tests/support/faults.h"

#include <limits>
#include <random>

// Undefined behaviour traps in this build, and work in proportion to the geometry would not end.
TEST(Robustness, HugeTinyAndDegenerateElementsAreSafeToDraw)
{
    Easel easel;
    const char* const file = SaveQuarters();
    const Canvas canvas{64, 64};
    const ScopedScene clone{canvas, easel};
    std::mt19937 random{5};
    // Every choice draws from the one seeded generator, so a round repeats exactly, but adding or
    // moving a call changes all the elements after it.
    const auto oneOf = [&]<class T>(std::initializer_list<T> values) {
        return values.begin()[random() % values.size()];
    };
    const auto length = [&] { return oneOf({0, 1, -1, 3, 700, -700, 1 << 24, 1 << 28, -(1 << 28)}); };
    // Three of the nine values are 1, so that a fair share of elements keeps an ordinary scale.
    // Shear and angle subtract 1, which turns these into 0.
    const auto factor = [&] {
        return oneOf(
            {1.0f, 1.0f, 1.0f, 0.0f, -2.0f, 1e-30f, 1e6f, 3e38f, std::numeric_limits<float>::quiet_NaN()});
    };

    for (int round = 0; round < 550; ++round) {
        // The remainder runs through the types below GE_GROUP, so groups are not drawn here.
        const GEType type = static_cast<GEType>(round % GE_GROUP);
        GE* ge = type == GE_IMAGE ? easel.AddImage({}, {9, 9}, file) : easel.AddAny(type, {});
        if (type != GE_TEXT)
            ForEachShapeLength(type, ge->data, [&](auto& value) { value = length(); });
        if (type == GE_REGPOLY)
            ge->data.regPoly.sides = oneOf({3, 1000});
        if (type == GE_IMAGE)
            ge->data.image = {length(), length(), oneOf({BLEND_NONE, BLEND_RED}), 0, length(), length()};
        ge->SetPosition({oneOf({0, 300, 1 << 28}), oneOf({0, 300, -(1 << 28)})});
        ge->scaleX = factor();
        ge->scaleY = factor();
        ge->shearX = factor() - 1;
        ge->angle = factor() - 1;
        ge->bounds = oneOf({RECT{}, RECT{-400, -400, 900, 900}, RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}});

        GEAttributes& style = ge->attr;
        style.pen = {oneOf({UINT{PS_SOLID}, UINT{PS_NULL}, UINT{PS_DOT}}), {length(), 0}, kRed};
        style.fillKind = static_cast<FillKind>(random() % 4);
        SetAtomName(style.imageAtom, file);
        style.fillAngle = factor();
        style.cycles = oneOf({0, 1, INT_MAX});
        style.colorMask = oneOf({0, 1, 255});
        style.transparency = oneOf({0, 50});
        style.shadowDrop = length();
        style.shadowBlur = oneOf({0, 1, 100});
        style.shadowMix = oneOf({0, 50});

        const int units = oneOf({1, 1000, 1 << 24});
        // The mapping ranges from 63 pixels for a unit to 63 pixels for 16777216 units.
        MapRectToPixels(canvas, {0, 0, units, units}, {0, 0, 63, 63});
        for (const GEDrawMode mode : {DRAW_FAST, DRAW_ANTIALIASED}) {
            ASSERT_TRUE(DrawGE(canvas, ge, mode)) << round;
            ASSERT_TRUE(DrawLightShadows(canvas, ge, mode)) << round;
        }
        HitTestGE(canvas, {0, 0}, ge);
    }
}

TEST(Robustness, ALackOfMemoryIsReportedAndLeaksNothing)
{
    Easel easel;
    GE* image = Outlined(easel.AddImage(Easel::kMiddle, {320, 320}, SaveQuarters()), kRed, 16);
    image->attr.shadowBlur = image->attr.shadowMix = 20;
    GE* ellipse = Outlined(easel.AddEllipse(Easel::kMiddle), kRed, 16);
    ellipse->attr.transparency = 30;
    GE* text = easel.AddText(Easel::kMiddle, "Ab", 20);
    const auto drawAll = [&]() -> std::optional<Picture> {
        const Canvas canvas{200, 200};
        Easel::Map(canvas);
        if (DrawLightShadows(canvas, image, DRAW_ANTIALIASED) && DrawGE(canvas, image, DRAW_ANTIALIASED) &&
            DrawGE(canvas, ellipse, DRAW_ANTIALIASED) && DrawGE(canvas, text, DRAW_ANTIALIASED))
            return canvas.Snapshot();
        return std::nullopt;
    };

    // Drawn before any fault is set, as the reference. Whatever a first drawing keeps for later
    // also exists before the leak checks begin.
    const Picture complete = drawAll().value();
    for (int n = 1;; ++n) {
        // Declared first and so destroyed last, after the picture is freed and the fault is
        // lifted.
        const LeakCheck leaks;
        const FailingAllocation fault{n};
        const std::optional<Picture> drawn = drawAll();
        // A drawing may survive a failed allocation, but then it must show the complete picture.
        EXPECT_TRUE(!drawn || drawn->pixels == complete.pixels) << "allocation " << n;
        // No allocation was failed, so the drawing needs fewer than n and every one has had its
        // turn.
        if (!fault.Struck())
            break;
    }
}
