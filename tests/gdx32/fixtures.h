// Colours, transforms and quality settings that the graphics tests share.
#pragma once

#include "common/numeric.h"
#include "common/rect.h"
#include "tests/support/picture.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

inline XFORM Rotation(double degrees, float dx, float dy)
{
    const auto cos = static_cast<float>(std::cos(degrees * kPi / 180));
    const auto sin = static_cast<float>(std::sin(degrees * kPi / 180));
    return {cos, sin, -sin, cos, dx, dy};
}

inline void SetTransform(HDC dc, const XFORM& transform)
{
    ZelSetGraphicsMode(dc, GM_ADVANCED);
    ASSERT_TRUE(ZelSetWorldTransform(dc, &transform));
}

// The quality is shared by the whole process, so each test puts back what the library starts with.
class GraphicsTest : public testing::Test {
    void TearDown() override
    {
        ZelSetModeState(ZEL_MODE_INTERACTIVE);
        ZelSetPreviewMode(4);
    }
};
