// The chip control: a colour swatch that can be switched on and off.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"

namespace {

constexpr ChipInfo kNewChip{TRUE, RGB(255, 0, 0)};

// Half-way to the grey of the button face.
COLORREF WashedOut(COLORREF color)
{
    // The face colour is taken for a grey: its red part serves all three channels. With a face of
    // 240, pure red becomes (247, 120, 120).
    const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
    return RGB((GetRValue(color) + face) / 2, (GetGValue(color) + face) / 2, (GetBValue(color) + face) / 2);
}

void Paint(HWND window)
{
    const PaintDC dc = BeginPainting(window);
    const ChipInfo& chip = StateOf<ChipInfo>(window);
    // The colour and the frame need both the chip's own flag and an enabled window. The edge below
    // follows the flag alone, so a chip that is on in a disabled window stays sunken but looks
    // washed out.
    const bool live = chip.enabled && IsWindowEnabled(window);
    const RECT framed =
        DrawFrame(dc.Get(), ClientRectOf(window), live ? kBlack : GetSysColor(COLOR_BTNSHADOW));
    const RECT face =
        chip.enabled ? DrawSunkenEdge(dc.Get(), framed, 2) : DrawRaisedEdge(dc.Get(), framed, 1);
    Fill(dc.Get(), face, live ? chip.color : WashedOut(chip.color));
}

void SetInfo(HWND window, const ChipInfo& info)
{
    // Without CHIP_ENABLE_DISABLE a single click cannot switch the chip on again, so {FALSE,
    // color} is stored as enabled.
    StateOf<ChipInfo>(window) = {info.enabled || !HasStyle(window, CHIP_ENABLE_DISABLE), info.color};
    CurrentColor() = info.color;
}

void Switch(HWND window)
{
    ChipInfo& chip = StateOf<ChipInfo>(window);
    // The flag changes before the parent hears of it, so the message carries the new state.
    chip.enabled = !chip.enabled;
    InvalidateRect(window, nullptr, FALSE);
    NotifyParent(window, CHIP_ENABLED, chip.enabled);
}

void OnDoubleClick(HWND window)
{
    ChipInfo& chip = StateOf<ChipInfo>(window);
    // The first click of the pair may have switched the chip off.
    if (chip.enabled)
        NotifyParent(window, CHIP_ACTIVATED, TRUE);
    else
        Switch(window);

    // Another chip may have set the shared colour since, so this chip's own is put back before the
    // dialog reads it.
    CurrentColor() = chip.color;
    if (!ChooseColorForChip(window))
        return;
    chip.color = CurrentColor();
    InvalidateRect(window, nullptr, FALSE);
    NotifyParent(window, CHIP_COLORCHANGED, chip.color);
}

} // namespace

LRESULT CALLBACK ChipWndProc(HWND chip, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This has to come before the state test below, since WM_CREATE is what makes the state.
    if (message == WM_CREATE && IsOwnControl(chip, ChipWndProc))
        return CreateState(chip, kNewChip);
    if (!HasOwnState(chip, ChipWndProc))
        return DefWindowProcA(chip, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: FreeState(chip); return 0;
    case CHIP_SETINFO: {
        const auto* const info = reinterpret_cast<const ChipInfo*>(lParam);
        return Exported(FALSE, {info}, [&] {
            SetInfo(chip, *info);
            return TRUE;
        });
    }
    case WM_LBUTTONDOWN:
        SetFocus(chip);
        if (HasStyle(chip, CHIP_ENABLE_DISABLE))
            Switch(chip);
        return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(chip); return 0;
    // Paint asks IsWindowEnabled, so the picture is out of date once that answer changes.
    case WM_ENABLE: InvalidateRect(chip, nullptr, FALSE); return 0;
    case WM_PAINT: Paint(chip); return 0;
    default: return DefWindowProcA(chip, message, wParam, lParam);
    }
}
