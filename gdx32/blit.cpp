// Transfers from one device context to another.
#include "gdx32/state.h"
#include "gdx32/transfer.h"
#include "gdx32/transform.h"

#include <cstdlib>

namespace {

// Maps logical rectangles through each context's software transform and then hands them to plain
// GDI. An upright stretch goes out directly, while a rotated or sheared destination is passed to
// TransferRotated. When GDI refuses an upright stretch, the picture is first shrunk into a memory
// bitmap and stretched up from there, recursively if needed.
constexpr int kFewestPixels = 3;
constexpr int kMostHalvings = 4;

// The size that reaches from `first` to `last` and includes both.
int Reach(LONG first, LONG last, bool mirrored)
{
    // The sum is 64-bit so that far-apart ends saturate instead of wrapping. Ends 10 and 19 give
    // 10; mirrored, 19 and 10 give -10, and the negative size makes GDI flip the picture.
    return Saturate(std::int64_t{last} - first + (mirrored ? -1 : 1));
}

bool IsUpright(const XFORM& transform, const Area& area)
{
    // Compares rounded points, so a slight slant that moves no corner by a whole unit still counts
    // as upright, as does plain mirroring.
    const POINT origin = MapPoint(transform, area.x, area.y);
    return MapPoint(transform, area.x + (area.width - 1.0), area.y).y == origin.y &&
           MapPoint(transform, area.x, area.y + (area.height - 1.0)).x == origin.x;
}

bool IsTooThinToDraw(HDC dc, const Area& area)
{
    SIZE window;
    SIZE viewport;
    if (!GetWindowExtEx(dc, &window) || !GetViewportExtEx(dc, &viewport) || viewport.cx == 0)
        return false;
    const long long unitsPerPixel = std::llabs(window.cx / viewport.cx);
    return std::min(std::llabs(area.width), std::llabs(area.height)) < kFewestPixels * unitsPerPixel;
}

bool Stretch(HDC dc, const Area& to, HDC source, const Area& from, DWORD rop)
{
    return StretchBlt(dc, to.x, to.y, to.width, to.height, source, from.x, from.y, from.width, from.height,
                      rop);
}

// Half the pixels of the area each way, and no more than half of a viewport.
Area HalfOf(HDC dc, const Area& area)
{
    const Area pixels = DeviceArea(dc, area);
    SIZE most{pixels.width, pixels.height};
    if (GetMapMode(dc) != MM_TEXT)
        GetViewportExtEx(dc, &most);
    // Extents can be negative, hence the absolute values; the floor of 1 keeps the bitmap from
    // being empty. In MM_TEXT, 800 by 600 pixels give 400 by 300.
    const auto half = [](int a, int b) { return std::max(std::min(std::abs(a / 2), std::abs(b / 2)), 1); };
    return {0, 0, half(pixels.width, most.cx), half(pixels.height, most.cy)};
}

// A driver that lacks the memory for one big stretch may manage two smaller ones.
bool StretchWithFallback(HDC dc, const Area& to, HDC source, const Area& from, DWORD rop, int halvings)
{
    if (Stretch(dc, to, source, from, rop))
        return true;
    // A destination 1600 pixels wide is tried through bitmaps of 800, 400, 200 and 100 before
    // giving up.
    if (halvings == kMostHalvings)
        return false;

    const Area half = HalfOf(dc, to);
    const OwnedBitmap bitmap{CreateCompatibleBitmap(dc, half.width, half.height)};
    // Declared after the bitmap, so the context is destroyed first and no longer holds the bitmap
    // when that is deleted.
    const MemoryDC memory = OpenMemoryDC(dc, bitmap.Get());
    if (!bitmap || !memory)
        return false;
    PatBlt(memory.Get(), 0, 0, half.width, half.height, BLACKNESS);
    SetStretchBltMode(memory.Get(), COLORONCOLOR);
    // The shrunken copy is a plain SRCCOPY; `rop` must combine with the destination just once, in
    // the final stretch.
    if (!StretchWithFallback(memory.Get(), half, source, from, SRCCOPY, halvings + 1))
        return false;
    if (Stretch(dc, to, memory.Get(), half, rop))
        return true;

    // An outer level returns as soon as its recursive call fails, so the user sees this box once
    // per transfer at most.
    gState.stretchFailed = TRUE;
    MessageBoxA(nullptr,
                "This operation requires more memory!\n"
                "Close other Windows applications to free memory and retry.\n",
                "Operation Failed", kLibraryBox | MB_ICONWARNING);
    return false;
}

} // namespace

Area MapArea(HDC dc, const Area& area)
{
    const XFORM* const m = FindTransform(dc);
    if (!m)
        return area;
    const POINT first = MapPoint(*m, area.x, area.y);
    const POINT last = MapPoint(*m, area.x + (area.width - 1.0), area.y + (area.height - 1.0));
    return {first.x, first.y, Reach(first.x, last.x, m->eM11 < 0), Reach(first.y, last.y, m->eM22 < 0)};
}

Area DeviceArea(HDC dc, const Area& area)
{
    // Converts both corners, not the size, because LPtoDP also applies the origins. The size turns
    // negative where an axis runs the other way.
    POINT ends[] = {
        {area.x, area.y},
        {Saturate(std::int64_t{area.x} + area.width), Saturate(std::int64_t{area.y} + area.height)}};
    LPtoDP(dc, ends, 2);
    return {ends[0].x, ends[0].y, Saturate(std::int64_t{ends[1].x} - ends[0].x),
            Saturate(std::int64_t{ends[1].y} - ends[0].y)};
}

BOOL WINAPI ZelBitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      DWORD rop)
{
    const Area to = MapArea(dc, {x, y, width, height});
    return BitBlt(dc, to.x, to.y, to.width, to.height, source, sourceX, sourceY, rop);
}

BOOL WINAPI ZelStretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, DWORD rop)
{
    const Area local{x, y, width, height};
    const Area from = MapArea(source, {sourceX, sourceY, sourceWidth, sourceHeight});
    // The test needs the unmapped rectangle, since MapArea keeps just two opposite corners and
    // would lose the slant.
    if (const XFORM* const transform = FindTransform(dc); transform && !IsUpright(*transform, local))
        return TransferRotated(dc, *transform, local, source, from, rop);
    const Area to = MapArea(dc, local);
    return IsTooThinToDraw(dc, to) || StretchWithFallback(dc, to, source, from, rop, 0);
}
