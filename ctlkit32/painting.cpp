// Frames and bevels, control colours and bitmap buttons.
#include "ctlkit32/library.h"

#include "common/owner.h"
#include "common/rect.h"
#include "gdx32/gdx32.h"

namespace {

// Everything here is painted as solid rectangles through Fill, apart from the pictures of bitmap
// buttons. The ring and edge functions answer what is left inside, so calls can be nested from the
// outside in without painting a pixel twice. QzDrawBitmap takes the place and device context from
// a draw-item record and hands over to QzBitmapToScreen, which copies the picture first and then
// has DrawButtonFrame put border, focus ring and bevel on top.
constexpr COLORREF kGrayText = 0x737373;
constexpr int kStretchedRows = 32;

// The order is that of the images stacked in the bitmap, since the value is multiplied by the
// button height to find the first row.
enum ButtonImage { IMAGE_NORMAL, IMAGE_PRESSED, IMAGE_DISABLED };

// The corner pixels stay as they are, which rounds the button.
void DrawOpenCorneredFrame(HDC dc, const RECT& r, COLORREF color)
{
    Fill(dc, {r.left + 1, r.top, r.right - 1, r.top + 1}, color);
    Fill(dc, {r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, color);
    Fill(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, color);
    Fill(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, color);
}

void DrawButtonFrame(HDC dc, const RECT& button, COLORREF color, bool pressed, bool focus, int depth)
{
    DrawOpenCorneredFrame(dc, button, color);
    RECT inside = Inflated(button, -1, -1);
    if (focus)
        inside = DrawFrame(dc, inside, color);

    const int thickness = depth > 1 ? 2 : 1;
    if (!pressed) {
        DrawRaisedEdge(dc, inside, thickness);
        return;
    }
    // A pressed button is shaded along the top and left only, where the shifted picture has left
    // room.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Fill(dc, {inside.left, inside.top, inside.right, inside.top + thickness}, shadow);
    Fill(dc, {inside.left, inside.top, inside.left + thickness, inside.bottom}, shadow);
}

} // namespace

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    // Nested rings can use up a small rectangle entirely, so callers may pass on what is left
    // without testing it.
    if (IsEmpty(rect))
        return;
    // The stock DC brush takes its colour from the device context, so there is no brush to create
    // or delete.
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

RECT DrawRing(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int thickness)
{
    // The four strips meet without overlapping. For {0, 0, 10, 10} the top has 9 pixels, the left
    // 8, the right 9 and the bottom 10, which makes the 36 of the border. The top right and bottom
    // left corners go to the bottomRight colour.
    RECT r = rect;
    for (int ring = 0; ring < thickness; ++ring) {
        Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
        Fill(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, topLeft);
        Fill(dc, {r.right - 1, r.top, r.right, r.bottom - 1}, bottomRight);
        Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        r = Inflated(r, -1, -1);
    }
    return r;
}

RECT DrawFrame(HDC dc, const RECT& rect, COLORREF color)
{
    return DrawRing(dc, rect, color, color);
}

RECT DrawSunkenEdge(HDC dc, const RECT& rect, int thickness)
{
    return DrawRing(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), thickness);
}

RECT DrawRaisedEdge(HDC dc, const RECT& rect, int thickness)
{
    return DrawRing(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), thickness);
}

BOOL WINAPI SetGrayText(HDC dc)
{
    SetTextColor(dc, kGrayText);
    SetBkColor(dc, RGB(255, 255, 255));
    return SetBkMode(dc, TRANSPARENT) != 0;
}

void WINAPI GetControlItems(HBRUSH* background, COLORREF* grayText)
{
    // Either pointer may be null. The brush is a new one at each call, and the caller has to
    // delete it.
    if (background)
        *background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    if (grayText)
        *grayText = GetSysColor(COLOR_GRAYTEXT);
}

HBRUSH WINAPI QzGetGlobalBrush(HWND, HDC)
{
    return nullptr;
}

HBRUSH WINAPI QzCtlColorDefaultBrush(HWND control)
{
    // Neither brush is made here: one belongs to the window class, the other is a stock object.
    // The caller must not delete the result.
    const auto classBrush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(control, GCLP_HBRBACKGROUND));
    return classBrush ? classBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

BOOL WINAPI QzBitmapToScreen(HINSTANCE module, HDC dc, const char* bitmapName, BOOL pressed, BOOL focus,
                             BOOL blackFrame, BOOL enabled, int x, int y, int width, int height, DWORD rop,
                             BOOL stretch, int depth)
{
    const OwnedBitmap bitmap{LoadBitmapA(module, bitmapName)};
    if (!bitmap)
        return FALSE;
    const MemoryDC source = OpenMemoryDC(dc, bitmap.Get());
    if (!source)
        return FALSE;

    // The shift depends on `pressed` alone, even for a disabled button.
    const int shift = pressed ? depth : 0;
    if (stretch) {
        BITMAP size{};
        GetObjectA(bitmap.Get(), sizeof size, &size);
        ZelStretchBlt(dc, x + shift, y + shift, width, height, source.Get(), 0, 0, size.bmWidth,
                      kStretchedRows, rop);
    } else {
        const ButtonImage image = !enabled ? IMAGE_DISABLED : pressed ? IMAGE_PRESSED : IMAGE_NORMAL;
        // One pixel is left out on each side for the border. With height 20, pressed and depth 2,
        // the copy starts at source row 21 and lands at x + 3, y + 3; its size is cut by 4 so that
        // it still ends one pixel inside the button.
        BitBlt(dc, x + shift + 1, y + shift + 1, width - shift - 2, height - shift - 2, source.Get(), 1,
               image * height + 1, rop);
    }
    const COLORREF frame = blackFrame ? kBlack : GetSysColor(COLOR_BTNSHADOW);
    // The frame comes last because a stretched picture also covers the border.
    DrawButtonFrame(dc, {x, y, x + width, y + height}, frame, pressed, focus, depth);
    return TRUE;
}

BOOL WINAPI QzDrawBitmap(HINSTANCE module, const DRAWITEMSTRUCT* item, const char* bitmap, BOOL pressed,
                         BOOL focus, BOOL blackFrame, BOOL enabled, BOOL stretch, int depth)
{
    return Exported(FALSE, {item}, [&] {
        if (!(GetDeviceCaps(item->hDC, RASTERCAPS) & RC_BITBLT))
            return FALSE;
        const RECT& r = item->rcItem;
        return QzBitmapToScreen(module, item->hDC, bitmap, pressed, focus, blackFrame, enabled, r.left, r.top,
                                Width(r), Height(r), SRCCOPY, stretch, depth);
    });
}
