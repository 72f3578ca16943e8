/*
 * Draws XOR feedback on small black canvases and reads the pixels back. Black is zero, so one XOR
 * leaves a figure in its own colour and a second identical one returns the canvas to black. The
 * tests use both effects to check colours, and to check that nothing remains after a figure is
 * replaced or its XorDrawing ends.
 */
#include "lvdesk/screen/xor_drawing.h"

#include "tests/support/picture.h"

#include <set>

namespace {

constexpr COLORREF kBlack = 0;

XorFigure Triangle(POINT tip)
{
    const POINT corners[] = {{10, 10}, {90, 10}, tip, {10, 10}};
    XorFigure figure;
    figure.AddPolyline(corners);
    figure.AddTangent(tip, {95, 95});
    figure.AddMarker(tip, kXorPathColor);
    return figure;
}

Picture PictureOf(XorFigure figure)
{
    const Canvas canvas{100, 100, kBlack};
    XorDrawing drawing;
    drawing.Show(canvas, std::move(figure));
    return canvas.Snapshot();
}

TEST(XorFeedback, OnlyVertexAndSelectionMarkersAreFilled)
{
    for (const auto& [color, middle] : {std::pair{kXorVertexColor, kXorVertexColor},
                                        {kXorSelectedColor, kXorSelectedColor},
                                        {kXorTangentColor, kBlack}}) {
        // A fresh canvas for each colour keeps markers from overlapping, since a second XOR on the
        // same spot would mix the colours.
        const Canvas canvas{20, 20, kBlack};
        XorMarker(canvas, {10, 10}, color);
        EXPECT_EQ(canvas.At(10, 10), middle);
        EXPECT_GT(canvas.Snapshot().Count(color), 4);
    }
}

TEST(XorFeedback, ADottedRectangleInvertsItsGapsWithTheBackgroundOfAnOpaqueContext)
{
    const COLORREF kWhite = RGB(255, 255, 255);
    for (const auto& [mode, gap] : {std::pair{OPAQUE, kWhite}, {TRANSPARENT, kBlack}}) {
        const Canvas canvas{40, 40, kBlack};
        SetBkMode(canvas, mode);
        SetBkColor(canvas, kWhite);
        XorRectangle(canvas, {5, 5, 35, 35}, PS_DOT);
        std::set<COLORREF> edge;
        for (int x = 5; x < 35; ++x)
            edge.insert(canvas.At(x, 5));
        EXPECT_EQ(edge, (std::set{kXorRectangleColor, gap})) << "background mode " << mode;
        EXPECT_EQ(GetBkMode(canvas), mode);
        XorRectangle(canvas, {5, 5, 35, 35}, PS_DOT);
        EXPECT_EQ(canvas.Snapshot().Count(kBlack), 40 * 40);
    }
}

TEST(XorDrawing, ShowsOnlyItsLatestPictureEvenAcrossARepaint)
{
    const Canvas canvas{100, 100, kBlack};
    {
        XorDrawing drawing;
        drawing.Show(canvas, [](HDC dc) { XorPivotMarker(dc, {50, 50}); });
        drawing.Show(canvas, Triangle({20, 80}));
        drawing.Show(canvas, Triangle({60, 70}));
        EXPECT_EQ(canvas.At(50, 10), kXorPolylineColor);
        {
            const LiftedFeedback lifted{canvas};
            // Blackens the left half while the feedback is lifted. Painting under a visible figure
            // would make the next XOR draw there what it was meant to erase.
            PatBlt(canvas, 0, 0, 50, 100, BLACKNESS);
        }
        EXPECT_TRUE(PicturesMatch(canvas.Snapshot(), PictureOf(Triangle({60, 70}))));
    }
    // The drawing left its scope above, so its destructor must have XORed the last figure away.
    EXPECT_EQ(canvas.Snapshot().Count(kBlack), 100 * 100);
}

} // namespace
