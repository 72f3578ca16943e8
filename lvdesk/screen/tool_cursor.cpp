/*
 * Shows a scene window's cursor, remembers it and keeps it where a tool may work. Cursor changes
 * here go through SetWindowCursor, which also stores the cursor in the slot that RememberedCursor
 * finds for the key, so GetWindowCursor can answer it later. EndTool undoes what a tool may have
 * set up: confinement, cursor, blink timer and mode.
 */
#include "lvdesk/screen/tool_cursor.h"

#include "common/rect.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/tool_mode.h"
#include "lvdesk/scene/registry.h"

namespace {

constexpr DWORD kRejectHertz = 1000;
constexpr DWORD kRejectMilliseconds = 100;

} // namespace

void ConfineCursorToView(HDC dc)
{
    const HWND window = ZelWindowFromDC(dc);
    POINT origin;
    SIZE extent;
    RECT client;
    if (!window || !GetViewportOrgEx(dc, &origin) || !GetViewportExtEx(dc, &extent) ||
        !GetClientRect(window, &client))
        return;
    POINT onScreen{};
    ClientToScreen(window, &onScreen);
    // A viewport extent may be negative, so the corners are put in order before they are
    // intersected. ClipCursor wants screen coordinates, hence the offset by the client area's
    // origin.
    const RECT viewport = RectBetween(origin, origin + POINT{extent.cx, extent.cy});
    const RECT cage = Offset(Intersection(viewport, client), onScreen);
    if (!IsEmpty(cage))
        ClipCursor(&cage);
}

void FreeCursor()
{
    ClipCursor(nullptr);
}

void SetWindowCursor(HDC key, HCURSOR cursor)
{
    SetCursor(cursor);
    if (HCURSOR* const remembered = RememberedCursor(key))
        *remembered = cursor;
}

HCURSOR GetWindowCursor(HDC key)
{
    const HCURSOR* const remembered = RememberedCursor(key);
    return remembered ? *remembered : LoadCursorA(nullptr, IDC_ARROW);
}

void SetToolCursor(HDC dc, const char* name)
{
    const HCURSOR cursor = LoadCursorA(gApp.instance, name);
    // SetCursor takes a null cursor as an order to show none, so a missing resource must not reach
    // it.
    SetWindowCursor(dc, cursor ? cursor : LoadCursorA(nullptr, IDC_CROSS));
}

void SetSystemToolCursor(HDC dc, const char* id)
{
    SetWindowCursor(dc, LoadCursorA(nullptr, id));
}

void EndTool(HDC dc)
{
    FreeCursor();
    SetSystemToolCursor(dc, IDC_ARROW);
    StopBlinkTimer(dc);
    SetToolMode(TOOL_IDLE);
}

void StartBlinkTimer(HDC dc, UINT milliseconds)
{
    if (const HWND window = ZelWindowFromDC(dc))
        SetTimer(window, kBlinkTimer, milliseconds, nullptr);
}

void StopBlinkTimer(HDC dc)
{
    if (const HWND window = ZelWindowFromDC(dc))
        KillTimer(window, kBlinkTimer);
}

void RejectInput()
{
    ZelBeep(kRejectHertz, kRejectMilliseconds);
}
