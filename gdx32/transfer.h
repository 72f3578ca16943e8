// Inside the library: what the bitmap transfers share.
#pragma once

#include "common/guards.h"
#include "common/win32.h"

// A rectangle as the transfer calls take it: a negative size mirrors.
struct Area {
    int x;
    int y;
    int width;
    int height;
};

// The area through the context's world transform; a context that is not registered keeps it.
Area MapArea(HDC dc, const Area& area);

// From logical units to device pixels.
Area DeviceArea(HDC dc, const Area& area);

// Makes logical units device pixels for the meantime.
class [[nodiscard]] InDevicePixels {
public:
    explicit InDevicePixels(HDC dc) : saved_{dc}
    {
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }

private:
    SavedDC saved_;
};

// Draws `from`, in the source's logical units, onto the parallelogram that `transform` makes of `to`. The
// pixels outside the parallelogram stay as they are, whatever the raster operation.
bool TransferRotated(HDC dc, const XFORM& transform, const Area& to, HDC source, const Area& from, DWORD rop);
