#include "gdx32/state.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array kPreviewCurveSteps{20, 15, 10, 5};
constexpr int kFinalCurveSteps = 25;

// Kept free at the end of the coordinate range, for the marks around an element.
constexpr int kMarginPixels = 5;

} // namespace

int WINAPI ZelSetModeState(int state)
{
    if (state == ZEL_MODE_FINAL)
        gState.curveSteps = kFinalCurveSteps;
    return gState.mode = state;
}

int WINAPI ZelGetModeState()
{
    return gState.mode;
}

int WINAPI ZelSetPreviewMode(int level)
{
    const bool known = level >= 1 && level <= std::ssize(kPreviewCurveSteps);
    gState.previewLevel = level;
    gState.curveSteps = known ? kPreviewCurveSteps[level - 1] : kFinalCurveSteps;
    return known ? level - 1 : level;
}

BOOL WINAPI ZelGEOverflow16BitTest(HDC dc, int left, int top, int right, int bottom)
{
    POINT margin[] = {{0, 0}, {kMarginPixels, kMarginPixels}};
    DPtoLP(dc, margin, 2);
    const int limit = INT16_MAX - (margin[1].x - margin[0].x);
    const auto fits = [limit](int value) { return std::llabs(value) <= limit; };
    if (fits(left) && fits(top) && fits(right) && fits(bottom))
        return FALSE;
    MessageBoxA(nullptr,
                "Object size exceeds existing coordinate system!\n"
                "Please retry operation using a smaller increment.",
                "Drawing Operation Failed", kUrgentLibraryBox | MB_ICONERROR);
    return TRUE;
}

BOOL WINAPI ZelGEOverflowed16Bit(BOOL overflowed)
{
    return std::exchange(gState.overflowed, overflowed);
}

BOOL WINAPI ZelStretchFailed()
{
    return std::exchange(gState.stretchFailed, FALSE);
}

int WINAPI ZelSetFillType(int fillType)
{
    return gState.fillType = fillType;
}

int WINAPI ZelGetFillType()
{
    return gState.fillType;
}
