// Thin stand-ins for system calls.
#include "common/export.h"
#include "gdx32/gdx32.h"

namespace {

BOOL MakeInclusive(BOOL found, RECT& rect)
{
    if (found) {
        --rect.right;
        --rect.bottom;
    }
    return found;
}

} // namespace

// Without a buffer the answer is the length that one needs.
DWORD WINAPI ZelGetCurrentDirectory(DWORD length, char* buffer)
{
    return Exported(0, {length ? buffer : ""}, [&] { return GetCurrentDirectoryA(length, buffer); });
}

UINT WINAPI ZelGetDriveType(const char* root)
{
    return GetDriveTypeA(root);
}

BOOL WINAPI ZelBeep(DWORD, DWORD)
{
    MessageBeep(MB_OK);
    return TRUE;
}

HPEN WINAPI ZelExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    return Exported(nullptr, {brush}, [&] {
        return CreatePen(static_cast<int>(style), static_cast<int>(width), brush->lbColor);
    });
}

BOOL WINAPI ZelGetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size)
{
    return Exported(FALSE, {text, size}, [&] { return GetTextExtentPointA(dc, text, count, size); });
}

BOOL WINAPI ZelGetCharWidth32(HDC dc, UINT first, UINT last, int* widths)
{
    return Exported(FALSE, {widths}, [&] { return GetCharWidthA(dc, first, last, widths); });
}

BOOL WINAPI ZelGetClientRect(HWND window, RECT* rect)
{
    return Exported(FALSE, {rect}, [&] { return MakeInclusive(GetClientRect(window, rect), *rect); });
}

BOOL WINAPI ZelGetWindowRect(HWND window, RECT* rect)
{
    return Exported(FALSE, {rect}, [&] { return MakeInclusive(GetWindowRect(window, rect), *rect); });
}

int WINAPI ZelSetArcDirection(HDC, int)
{
    return AD_COUNTERCLOCKWISE;
}

BOOL WINAPI ZelGdiFlush()
{
    return FALSE;
}

BOOL WINAPI ZelBeginPath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelEndPath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelStrokePath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelStrokeAndFillPath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelFlattenPath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelWidenPath(HDC)
{
    return TRUE;
}

BOOL WINAPI ZelSelectClipPath(HDC, int)
{
    return TRUE;
}

int WINAPI ZelGetPath(HDC, POINT*, BYTE*, int)
{
    return 0;
}
