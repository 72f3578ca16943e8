// Placing windows and the controls in them.
#include "ctlkit32/library.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/rect.h"

#include <windowsx.h>

namespace {

// These functions place windows relative to others, convert rectangles between screen and client
// coordinates, and let the user drag the outline of a dialog. CenterWindow and CenterWindowLeft
// differ only in the share that they give to PlaceOver, which works in screen coordinates and ends
// in MoveTo. TestMoveDlg holds control in its own loop until the mouse button is released, and
// reports the distance without moving the dialog.
constexpr int kCascadeStep = 20;
constexpr COLORREF kOutlineColor = 0x646464;

BOOL MoveTo(HWND window, int x, int y)
{
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int KeptOnScreen(int start, int size, int screenSize)
{
    // The lower limit is applied last, so a window larger than the screen starts at 0. On a screen
    // of 1024, a start of 700 with size 400 becomes 624; with size 1200 it becomes 0.
    return std::max(0, std::min(start, screenSize - size));
}

// The free width is divided by `shares`, and one share lies on the left.
BOOL PlaceOver(HWND window, HWND reference, int step, int shares)
{
    if (!window || !reference)
        return FALSE;
    const RECT own = WindowRectOf(window);
    const RECT over = WindowRectOf(reference);
    // With a reference at 100 that is 600 wide, a window of 400 and step 1, two shares give 100 +
    // 100 + 20 = 220, and five give 100 + 40 + 20 = 160.
    const int x = over.left + (Width(over) - Width(own)) / shares + step * kCascadeStep;
    const int y = over.top + (Height(over) - Height(own)) / 2 + step * kCascadeStep;
    return MoveTo(window, KeptOnScreen(x, Width(own), GetSystemMetrics(SM_CXSCREEN)),
                  KeptOnScreen(y, Height(own), GetSystemMetrics(SM_CYSCREEN)));
}

POINT CursorPosition()
{
    POINT position{};
    GetCursorPos(&position);
    return position;
}

void XorOutline(const RECT& r)
{
    const WindowDC screen = BorrowDC(nullptr);
    // The pen is declared before the saved state, so the device context is restored, and the pen
    // no longer selected, by the time it is deleted.
    const OwnedPen pen{CreatePen(PS_SOLID, 1, kOutlineColor)};
    const SavedDC saved{screen.Get()};
    const HiddenCursor hidden;
    SelectObject(screen.Get(), pen.Get());
    SelectObject(screen.Get(), GetStockObject(NULL_BRUSH));
    // Drawing the same rectangle a second time restores the screen, so each outline must be drawn
    // exactly twice.
    SetROP2(screen.Get(), R2_XORPEN);
    Rectangle(screen.Get(), r.left, r.top, r.right, r.bottom);
}

} // namespace

bool IsMainButtonDown()
{
    // GetAsyncKeyState reads the physical buttons, hence the question about swapping. A negative
    // result means that the button is down now.
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

void WINAPI ScreenToClientRect(HWND window, RECT* rect)
{
    Exported({rect}, [&] { MapWindowRect(HWND_DESKTOP, window, rect); });
}

void WINAPI ClientToScreenRect(HWND window, RECT* rect)
{
    Exported({rect}, [&] { MapWindowRect(window, HWND_DESKTOP, rect); });
}

BOOL WINAPI CenterWindow(HWND window, HWND reference, int step)
{
    return PlaceOver(window, reference, step, 2);
}

BOOL WINAPI CenterWindowLeft(HWND window, HWND reference, int step)
{
    return PlaceOver(window, reference, step, 5);
}

BOOL WINAPI AlignItemsHorz(HWND dialog, int anchorId, int movedId, int gap)
{
    return MoveTo(GetDlgItem(dialog, movedId), ItemRect(dialog, anchorId).right + gap,
                  ItemRect(dialog, movedId).top);
}

BOOL WINAPI AlignItemsRight(HWND dialog, int anchorId, int movedId)
{
    // The negative gap lines up the right edges: with the anchor's right edge at 200 and a width
    // of 80, the control starts at 120.
    return AlignItemsHorz(dialog, anchorId, movedId, -Width(ItemRect(dialog, movedId)));
}

HWND WINAPI ShowHideDlgItems(HWND dialog, int firstId, int showCommand)
{
    // The ids must be consecutive, because the first one without a control ends the walk.
    for (int id = firstId; const HWND control = GetDlgItem(dialog, id); ++id)
        ShowWindow(control, showCommand);
    return nullptr;
}

BOOL WINAPI GetMenuSizes(HWND dialog, int* left, int* width, int id)
{
    return Exported(FALSE, {left, width}, [&] {
        const HWND marker = GetDlgItem(dialog, id);
        *left = WindowRectOf(marker).left - WindowRectOf(dialog).left;
        *width = Width(WindowRectOf(dialog));
        // The marker only supplies a position, so it is hidden once it has been measured.
        ShowWindow(marker, SW_HIDE);
        return static_cast<BOOL>(marker != nullptr);
    });
}

BOOL WINAPI InDlgItem(HWND dialog, int id)
{
    return Contains(WindowRectOf(GetDlgItem(dialog, id)), CursorPosition());
}

BOOL WINAPI UnderLineControl(HWND dialog, HWND control, int leftOffset, int rightOffset, int yOffset)
{
    const RECT rect = ControlRect(control);
    const int y = rect.bottom + yOffset + 2;
    const WindowDC dc = BorrowDC(dialog);
    return MoveToEx(dc.Get(), rect.left + leftOffset, y, nullptr) &&
           LineTo(dc.Get(), rect.right + rightOffset, y);
}

BOOL WINAPI TestMoveDlg(HWND dialog, int id, LPARAM mousePosition, POINT* offset)
{
    if (!offset)
        return FALSE;
    const RECT outline = WindowRectOf(dialog);
    const int stripHeight = WindowRectOf(GetDlgItem(dialog, id)).bottom - outline.top;
    if (!FindMainWindow() || GET_Y_LPARAM(mousePosition) > stripHeight)
        return FALSE;

    const POINT start = CursorPosition();
    POINT moved{};
    XorOutline(outline);
    for (; IsMainButtonDown(); Sleep(1)) {
        const POINT now = CursorPosition() - start;
        if (now == moved)
            continue;
        // The old outline is erased at the very offset it was drawn with, before the new one
        // appears.
        XorOutline(Offset(outline, moved));
        XorOutline(Offset(outline, now));
        moved = now;
    }
    XorOutline(Offset(outline, moved));
    *offset = moved;
    // A click without movement gives FALSE, with a zero offset stored.
    return moved != POINT{};
}
