// Painting a bar without flicker.
#pragma once

#include "common/guards.h"
#include "common/owner.h"
#include "gdx32/gdx32.h"

// Handles WM_PAINT: `draw(dc, clientRect)` draws all of the client area off the screen.
template <class Draw>
void PaintBuffered(HWND window, Draw draw)
{
    const PaintDC screen{window};
    RECT client;
    GetClientRect(window, &client);
    const OwnedBitmap bitmap{CreateCompatibleBitmap(screen, client.right, client.bottom)};
    const MemoryDC buffer{screen, bitmap};
    if (!bitmap || !buffer)
        return draw(screen, client);
    draw(buffer, client);
    BitBlt(screen, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
}

inline void FillWithStock(HDC dc, const RECT& area, int stockBrush)
{
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}
