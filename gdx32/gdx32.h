// The graphics layer: a software world transform per device context, drawing and bitmap transfer through
// it, and the heap that every record comes from. Nothing here locks; call it from one thread only.
#pragma once

#include "common/owner.h"
#include "common/win32.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

// The size of the registry, and what the registry calls answer in place of a slot or a context.
constexpr int ZEL_MAX_HANDLES = 500;

// Added to the PT_MOVETO that starts a glyph, so that the glyph's figures are filled together.
constexpr BYTE PT_GLYPHSTART = 0x8;

constexpr int ZEL_FILL_ALTERNATE = 10001;
constexpr int ZEL_FILL_WINDING = 10002;

constexpr int ZEL_MODE_FINAL = 0;
constexpr int ZEL_MODE_INTERACTIVE = 1;

struct PageUnits {
    float scaleX; // the page's width in its own units
    float scaleY;
    std::int32_t unit; // logical units per page unit
    std::int32_t pageWidth;
    std::int32_t pageHeight;
};
static_assert(sizeof(PageUnits) == 20);

extern "C" {

// ---- Registry ----

// Frees every slot and answers ZEL_MAX_HANDLES.
int WINAPI ZelInitHandles();
// Answers `dc`, or ZEL_MAX_HANDLES as a handle when the registry is full, `dc` belongs to another window or
// `dc` is no live device context.
// Registering a pair again keeps its mode, transform and page. Memory contexts have no window.
HDC WINAPI ZelSaveHandle(HWND window, HDC dc);
// Frees every slot of `window`; without a window, frees the slot of `dc` and answers its index.
int WINAPI ZelRemoveHandle(HWND window, HDC dc);
HWND WINAPI ZelWindowFromDC(HDC dc);

// A context that is not registered stores no page and reads as zeros.
int WINAPI ZelPageUnitsSet(HDC dc, float width, float height, int unit, int = 0, int = 0);
void WINAPI ZelPageUnitsGet(HDC dc, PageUnits* units);
int WINAPI ZelPageSizeSet(HDC dc, int width, int height);
int WINAPI ZelPageSizeGet(HDC dc, SIZE* size);

// ---- World transform ----

// GM_COMPATIBLE or GM_ADVANCED; refused while the transform is not the identity.
BOOL WINAPI ZelSetGraphicsMode(HDC dc, int mode);
// These three need a registered context in GM_ADVANCED. GDI itself never sees the transform.
BOOL WINAPI ZelSetWorldTransform(HDC dc, const XFORM* transform);
BOOL WINAPI ZelGetWorldTransform(HDC dc, XFORM* transform);
// MWT_IDENTITY (no transform needed), MWT_LEFTMULTIPLY (applied first) or MWT_RIGHTMULTIPLY (applied last).
BOOL WINAPI ZelModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);

// ---- Drawing ----
// Points go through the transform, plus 0.5, truncated toward zero; the result is in the context's logical
// units. On a context that is not registered the first six calls draw untransformed and the rest not at all,
// and all but ZelSetPixelV and ZelGetPixel answer 0.

BOOL WINAPI ZelMoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL WINAPI ZelLineTo(HDC dc, int x, int y);
COLORREF WINAPI ZelSetPixel(HDC dc, int x, int y, COLORREF color);
BOOL WINAPI ZelSetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF WINAPI ZelGetPixel(HDC dc, int x, int y);
// The polygon of the four corners: right and bottom are part of it.
BOOL WINAPI ZelRectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI ZelPolyline(HDC dc, const POINT* points, int count);
BOOL WINAPI ZelPolygon(HDC dc, const POINT* points, int count);
// Arcs run from +x toward +y. Equal start and end angles give the whole ellipse.
BOOL WINAPI ZelArc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY);
BOOL WINAPI ZelPie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                   int endY);
BOOL WINAPI ZelEllipse(HDC dc, int left, int top, int right, int bottom);
// Strokes a path of PT_ types with the selected pen.
BOOL WINAPI ZelPolydraw(HDC dc, const POINT* points, const BYTE* types, int count);
// Fills and outlines a path of PT_ types, and leaves the context's polygon fill mode as `fillType` says.
// Fails for a figure of more than about 2000 points.
BOOL WINAPI ZelFillPolyBezier(HDC dc, const POINT* points, const BYTE* types, int count, int, int fillType,
                              RECT, LOGBRUSH brush, LOGPEN pen);

// ---- Bitmaps ----

// Maps the destination rectangle; the source position is passed as it is.
BOOL WINAPI ZelBitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      DWORD rop);
// Maps each rectangle through its own context's transform; the destination may end up rotated or sheared.
// A rotated one takes the source pixel under the centre of each of its own, whatever the stretch mode of
// `dc`; a large source is first shrunk to at most two pixels per destination pixel in the same way.
// An upright one under three pixels wide or high is skipped, which counts as success.
BOOL WINAPI ZelStretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, DWORD rop);
// Maps both rectangles through the transform of `dc` and always copies RGB colours. Answers the lines drawn,
// 0 on failure, or -1 when there is no memory for the 24-bit copy of a 32-bit bitmap.
int WINAPI ZelStretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                            UINT = DIB_RGB_COLORS, DWORD = SRCCOPY);
// Draws the bitmap at (x, y), one of its pixels to a device pixel. Answers as ZelStretchDIBits.
int WINAPI ZelSetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                                UINT firstLine, UINT lines, const void* bits, const BITMAPINFO* info,
                                UINT = DIB_RGB_COLORS);
// Non-zero on success. 32-bit pixels arrive as blue, green, red, 0.
int WINAPI ZelGetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                        UINT usage);

// ---- Memory ----

// A zero-filled block, or null, possibly after the "Low Memory" box.
void* WINAPI ZelMemAlloc(size_t size);
// Added bytes are not zeroed. Size 0 frees the block. On failure the old block stays valid.
void* WINAPI ZelMemReAlloc(void* block, size_t size);
void WINAPI ZelMemFree(void* block);

// ---- Quality and flags ----

// ZEL_MODE_FINAL also selects the finest curves, which stay until the next ZelSetPreviewMode.
int WINAPI ZelSetModeState(int state);
int WINAPI ZelGetModeState();
// From 1 (finest) to 4: the smoothness of curves and the resolution of rotated bitmaps while editing.
int WINAPI ZelSetPreviewMode(int level);
// True, after telling the user, when a value lies outside the 16-bit coordinate range.
BOOL WINAPI ZelGEOverflow16BitTest(HDC dc, int left, int top, int right, int bottom);
// Stores the overflow flag and answers its previous value.
BOOL WINAPI ZelGEOverflowed16Bit(BOOL overflowed);
// Whether a stretch ran out of memory since the last call.
BOOL WINAPI ZelStretchFailed();
int WINAPI ZelSetFillType(int fillType);
int WINAPI ZelGetFillType();

// ---- Stand-ins for system calls ----

DWORD WINAPI ZelGetCurrentDirectory(DWORD length, char* buffer);
UINT WINAPI ZelGetDriveType(const char* root);
// Plays the default message beep whatever the arguments.
BOOL WINAPI ZelBeep(DWORD frequency, DWORD duration);
HPEN WINAPI ZelExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD = 0,
                            const DWORD* = nullptr);
BOOL WINAPI ZelGetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size);
BOOL WINAPI ZelGetCharWidth32(HDC dc, UINT first, UINT last, int* widths);
// Right and bottom are the last column and row inside the window.
BOOL WINAPI ZelGetClientRect(HWND window, RECT* rect);
BOOL WINAPI ZelGetWindowRect(HWND window, RECT* rect);

// The layer draws at once and keeps no path, so these have nothing to do.
int WINAPI ZelSetArcDirection(HDC dc, int direction);
BOOL WINAPI ZelGdiFlush();
BOOL WINAPI ZelBeginPath(HDC dc);
BOOL WINAPI ZelEndPath(HDC dc);
BOOL WINAPI ZelStrokePath(HDC dc);
BOOL WINAPI ZelStrokeAndFillPath(HDC dc);
BOOL WINAPI ZelFlattenPath(HDC dc);
BOOL WINAPI ZelWidenPath(HDC dc);
BOOL WINAPI ZelSelectClipPath(HDC dc, int mode);
int WINAPI ZelGetPath(HDC dc, POINT* points, BYTE* types, int count);

} // extern "C"

// ---- C++ conveniences ----

struct ZelDeleter {
    void operator()(void* block) const { ZelMemFree(block); }
};

// Owns a block of ZelMemAlloc: ZelPtr<T> one record, ZelPtr<T[]> an array. No constructor or destructor runs.
template <typename T>
using ZelPtr = std::unique_ptr<T, ZelDeleter>;

template <typename T>
constexpr bool ZelArrayFits(std::uint64_t count)
{
    static_assert(std::is_trivially_copyable_v<T>, "the heap hands out plain bytes");
    return count <= PTRDIFF_MAX / sizeof(T);
}

// `count` zero-filled elements; null when memory runs out or the count is negative or too large.
template <typename T>
ZelPtr<T[]> ZelAllocArray(std::uint64_t count)
{
    if (!ZelArrayFits<T>(count))
        return nullptr;
    return ZelPtr<T[]>{static_cast<T*>(ZelMemAlloc(static_cast<size_t>(count) * sizeof(T)))};
}

// One zero-filled record, or null.
template <typename T>
ZelPtr<T> ZelAlloc()
{
    return ZelPtr<T>{ZelAllocArray<T>(1).release()};
}

// Added elements are not zeroed; a count of 0 frees the array. Failure leaves the array as it was.
template <typename T>
bool ZelResizeArray(T*& array, std::uint64_t count)
{
    if (!ZelArrayFits<T>(count))
        return false;
    void* const resized = ZelMemReAlloc(array, static_cast<size_t>(count) * sizeof(T));
    if (!resized && count != 0)
        return false;
    array = static_cast<T*>(resized);
    return true;
}

// Deletes a memory device context that is registered for as long as it lives.
struct CloseMemoryDC {
    void operator()(HDC dc) const
    {
        ZelRemoveHandle(nullptr, dc);
        DeleteDC(dc);
    }
};
using MemoryDC = Owned<HDC, CloseMemoryDC>;

// A registered memory device context, or none on failure. `like` may be null for the screen. The bitmap
// stays the caller's, who declares it before the context.
inline MemoryDC OpenMemoryDC(HDC like, HBITMAP bitmap = nullptr)
{
    MemoryDC dc{CreateCompatibleDC(like)};
    if (dc && (ZelSaveHandle(nullptr, dc.Get()) != dc.Get() || (bitmap && !SelectObject(dc.Get(), bitmap))))
        dc.Reset();
    return dc;
}

// A 32-bit bitmap that both GDI and the program can draw on: top row first, pixels 0x00RRGGBB, black when
// new. Converts to a null HBITMAP on failure. Call GdiFlush between drawing with GDI and touching the pixels.
class DibSection {
public:
    DibSection() = default;

    DibSection(int width, int height)
    {
        constexpr std::int64_t kMostPixels = INT32_MAX / sizeof(std::uint32_t);
        if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMostPixels)
            return;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels_ = static_cast<std::uint32_t*>(bits);
        size_ = {width, height};
    }

    operator HBITMAP() const { return bitmap_.Get(); }

    int Width() const { return bitmap_ ? size_.cx : 0; }
    int Height() const { return bitmap_ ? size_.cy : 0; }
    std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * size_.cx; }
    std::span<std::uint32_t> Pixels() const { return {pixels_, static_cast<size_t>(Width()) * Height()}; }

private:
    OwnedBitmap bitmap_;
    std::uint32_t* pixels_ = nullptr;
    SIZE size_{};
};

// Between a COLORREF (0x00BBGGRR) and a pixel of a DibSection (0x00RRGGBB), in either direction.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t color)
{
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
