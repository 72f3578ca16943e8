// Painting a bar without flicker.
#pragma once

#include "common/guards.h"
#include "common/owner.h"
#include "gdx32/gdx32.h"

// Handles WM_PAINT: `draw(dc, clientRect)` draws all of the client area off the screen.
template <class Draw>
void PaintBuffered(HWND window, Draw draw)
{
    const PaintDC screen = BeginPainting(window);
    RECT client;
    GetClientRect(window, &client);
    const OwnedBitmap bitmap{CreateCompatibleBitmap(screen.Get(), client.right, client.bottom)};
    const MemoryDC buffer = OpenMemoryDC(screen.Get(), bitmap.Get());
    if (!bitmap || !buffer)
        return draw(screen.Get(), client);
    draw(buffer.Get(), client);
    BitBlt(screen.Get(), 0, 0, client.right, client.bottom, buffer.Get(), 0, 0, SRCCOPY);
}

inline void FillWithStock(HDC dc, const RECT& area, int stockBrush)
{
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}
