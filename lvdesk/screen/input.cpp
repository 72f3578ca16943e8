#include "lvdesk/screen/input.h"

#include "gdx32/gdx32.h"
#include "lvdesk/scene/view.h"

namespace {

bool IsDownNow(int key)
{
    return GetAsyncKeyState(key) < 0;
}

} // namespace

MouseState GetMousePosition(HDC dc)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(ZelWindowFromDC(dc), &cursor);
    return {ToLogical(dc, cursor), IsDownNow(VK_LBUTTON), IsDownNow(VK_RBUTTON)};
}

MouseState GetMouseMessagePosition(HDC dc, LPARAM position)
{
    // Signed: a captured mouse can be left of the window or above it.
    const POINT cursor{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    return {ToLogical(dc, cursor), GetKeyState(VK_LBUTTON) < 0, GetKeyState(VK_RBUTTON) < 0};
}

bool IsAltDown()
{
    return IsDownNow(VK_MENU);
}
