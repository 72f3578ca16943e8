// The spin control: two arrows that step an integer.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "common/rect.h"

#include <cstdint>
#include <windowsx.h>

namespace {

constexpr SpinInfo kNewSpin{0, 0, 100, 1};
constexpr UINT_PTR kPauseTimer = 1;
constexpr UINT_PTR kRepeatTimer = 2;
constexpr UINT kLongPause = 333;
constexpr UINT kFirstInterval = 100;
constexpr int kRepeatsPerInterval = 4;

enum Direction { DOWN = -1, UP = 1 };

// There is one mouse, so one spin is held at most.
struct {
    HWND spin;
    Direction direction;
    UINT interval;
    int repeats; // at this interval
} gHeld;

// A press looks only at the bound that it moves toward, so that a typed value beyond the other bound is
// stepped from rather than thrown away. A repeat keeps the value within both.
enum class Bounds { Ahead, Both };

int Stepped(HWND window, Bounds checked)
{
    const SpinInfo& spin = StateOf<SpinInfo>(window);
    const bool wraps = HasStyle(window, SPIN_WRAP_VALUES);
    const int64_t value = spin.value + int64_t{spin.step} * gHeld.direction;
    const bool both = checked == Bounds::Both;
    if ((both || gHeld.direction == UP) && value > spin.maximum)
        return wraps ? spin.minimum : spin.maximum;
    if ((both || gHeld.direction == DOWN) && value < spin.minimum)
        return wraps ? spin.maximum : spin.minimum;
    return Saturate(value);
}

int Middle(HWND window)
{
    return (Height(ClientRectOf(window)) + 1) / 2;
}

void Press(HWND window, int y)
{
    // Taking the focus makes the parent store a typed number, from which the step must start.
    SetFocus(window);
    gHeld = {window, y <= Middle(window) ? UP : DOWN, kFirstInterval, 0};
    const int value = StateOf<SpinInfo>(window).value = Stepped(window, Bounds::Ahead);
    InvalidateRect(window, nullptr, FALSE);
    NotifyParent(window, SPIN_CHANGED, value);
    SetTimer(window, kPauseTimer, HasStyle(window, SPIN_LONG_PAUSE) ? kLongPause : kFirstInterval, nullptr);
}

void Release(HWND window)
{
    KillTimer(window, kPauseTimer);
    KillTimer(window, kRepeatTimer);
    if (gHeld.spin == window)
        gHeld.spin = nullptr;
    InvalidateRect(window, nullptr, FALSE);
}

void Repeat(HWND window, UINT_PTR timer)
{
    if (gHeld.spin != window || !IsMainButtonDown()) {
        Release(window);
        return;
    }
    if (timer == kPauseTimer) {
        KillTimer(window, kPauseTimer);
        SetTimer(window, kRepeatTimer, gHeld.interval, nullptr);
    }
    if (HasStyle(window, SPIN_ACCELERATE) && ++gHeld.repeats == kRepeatsPerInterval) {
        gHeld.repeats = 0;
        gHeld.interval = std::max(gHeld.interval / 2, 1U);
        SetTimer(window, kRepeatTimer, gHeld.interval, nullptr);
    }
    const int value = Stepped(window, Bounds::Both);
    NotifyParent(window, SPIN_CHANGED, value);
    StateOf<SpinInfo>(window).value = value;
}

// `widestRow` is where the arrow's base lies while the half is not pressed.
void PaintHalf(HDC dc, HWND window, const RECT& half, Direction direction, int widestRow)
{
    const bool pressed = gHeld.spin == window && gHeld.direction == direction;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF edge = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    Fill(dc, DrawRing(dc, half, edge, face), face);

    const COLORREF ink = IsWindowEnabled(window) ? kBlack : GetSysColor(COLOR_BTNSHADOW);
    const int shift = pressed ? 1 : 0;
    RECT row = Offset({half.left + 1, widestRow, half.right - 1, widestRow + 1}, {shift, shift});
    for (; !IsEmpty(row); row = Offset(Inflated(row, -1, 0), {0, -direction}))
        Fill(dc, Intersection(row, half), ink);
}

void Paint(HWND window)
{
    const PaintDC dc = BeginPainting(window);
    RECT outer = ClientRectOf(window);
    ++outer.left; // this column belongs to the border of the edit field beside it
    const RECT r = DrawFrame(dc.Get(), outer, kBlack);
    const int middle = Middle(window);
    Fill(dc.Get(), {r.left, middle, r.right, middle + 1}, kBlack);
    PaintHalf(dc.Get(), window, {r.left, r.top, r.right, middle}, UP, middle - 2);
    PaintHalf(dc.Get(), window, {r.left, middle + 1, r.right, r.bottom}, DOWN, middle + 2);
}

} // namespace

LRESULT CALLBACK SpinWndProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE && IsOwnControl(spin, SpinWndProc))
        return CreateState(spin, kNewSpin);
    if (!HasOwnState(spin, SpinWndProc))
        return DefWindowProcA(spin, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        Release(spin);
        FreeState(spin);
        return 0;
    case SPIN_SETINFO: {
        const auto* const info = reinterpret_cast<const SpinInfo*>(lParam);
        return Exported(FALSE, {info}, [&] {
            StateOf<SpinInfo>(spin) = *info;
            return TRUE;
        });
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Press(spin, GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP: Release(spin); return 0;
    case WM_TIMER: Repeat(spin, wParam); return 0;
    case WM_ENABLE: InvalidateRect(spin, nullptr, FALSE); return 0;
    case WM_PAINT: Paint(spin); return 0;
    default: return DefWindowProcA(spin, message, wParam, lParam);
    }
}
