// A scene and a bitmap to draw it on, with a mapping that is easy to reckon with.
#pragma once

#include "lvdesk/render/draw.h"
#include "lvdesk/scene/update.h"
#include "tests/support/picture.h"
#include "tests/support/test_scene.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

constexpr COLORREF Grey(int level)
{
    return RGB(level, level, level);
}

// 200 x 200 pixels of 8 logical units, so a unit is a subpixel; kMiddle lies at pixel (100, 100).
class Easel : public TestScene {
public:
    static constexpr int kSide = 200;
    static constexpr POINT kMiddle{800, 800};

    // Updates the element and answers what it, or its shadows, look like on a fresh ground.
    Picture Draw(GE* ge, GEDrawMode mode = DRAW_ANTIALIASED, COLORREF ground = kBlack)
    {
        return Paint(ge, ground, [&](HDC dc) { return DrawGE(dc, ge, mode); });
    }

    Picture DrawShadows(GE* ge, GEDrawMode mode = DRAW_ANTIALIASED, COLORREF ground = kBlack)
    {
        return Paint(ge, ground, [&](HDC dc) { return DrawLightShadows(dc, ge, mode); });
    }

    static void Map(HDC dc)
    {
        MapRectToPixels(dc, {0, 0, 8 * kSide - 1, 8 * kSide - 1}, {0, 0, kSide - 1, kSide - 1});
    }

private:
    template <class Painter>
    Picture Paint(GE* ge, COLORREF ground, Painter painter)
    {
        UpdateGE(*this, ge);
        const Canvas canvas{kSide, kSide, ground};
        const ScopedScene clone{canvas, *this};
        Map(canvas);
        EXPECT_TRUE(painter(canvas));
        return canvas.Snapshot();
    }
};

inline GE* Filled(GE* ge, COLORREF color)
{
    ge->attr.brush = {BS_SOLID, color, 0};
    return ge;
}

inline GE* Outlined(GE* ge, COLORREF color, int width)
{
    ge->attr.pen = {PS_SOLID, {width, width}, color};
    return ge;
}

inline GE* Hollow(GE* ge)
{
    ge->attr.brush.lbStyle = BS_HOLLOW;
    return ge;
}

inline GE* Graded(GE* ge, FillKind kind, std::initializer_list<COLORREF> colors, float angle = 0,
                  int cycles = 1)
{
    ge->attr.fillKind = kind;
    std::ranges::copy(colors, ge->attr.colors);
    ge->attr.colorMask = (1u << colors.size()) - 1;
    ge->attr.fillAngle = angle;
    ge->attr.cycles = cycles;
    return ge;
}

// The area in pixels of something white on black.
inline double WhiteArea(const Picture& picture)
{
    double area = 0;
    for (const COLORREF pixel : picture.pixels)
        area += GetGValue(pixel) / 255.0;
    return area;
}

inline testing::AssertionResult ColorNear(COLORREF actual, COLORREF expected, int levels)
{
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(actual >> shift & 255) - static_cast<int>(expected >> shift & 255)) >
            levels)
            return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return testing::AssertionSuccess();
}

// Red and green above, blue and white below, in "quarters.bmp".
inline const char* SaveQuarters()
{
    Picture picture{40, 40};
    for (int index = 0; index < 40 * 40; ++index)
        picture.pixels.push_back(std::array{kRed, kGreen, kBlue, kWhite}[index / 800 * 2 + index % 40 / 20]);
    SavePicture(picture, "quarters.bmp");
    return "quarters.bmp";
}
