#include "lvdesk/render/offscreen.h"

#include "lvdesk/base/debug_log.h"

namespace {

constexpr size_t kMostSparePixels = 3840 * 2160;

// Touching the pages of a new bitmap takes longer than drawing most scenes, so the largest one is kept.
DibSection gSpare;

DibSection TakeBitmap(int width, int height)
{
    if (gSpare.Width() >= width && gSpare.Height() >= height)
        return std::exchange(gSpare, {});
    return {width, height};
}

} // namespace

InPixels::InPixels(HDC dc) : saved_{dc}
{
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

Affine DeviceMapping(HDC dc)
{
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE window{1, 1};
    SIZE viewport{1, 1};
    GetWindowOrgEx(dc, &windowOrigin);
    GetViewportOrgEx(dc, &viewportOrigin);
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    const auto box = [](POINT origin, SIZE extent) {
        return Box{ToVec(origin), ToVec(origin) + ToVec({extent.cx, extent.cy})};
    };
    return BoxOnto(box(windowOrigin, window), box(viewportOrigin, viewport));
}

RECT PixelsUnder(const Affine& toDevice, const RECT& area)
{
    // An edge that falls on a pixel boundary must not reach the next pixel by a rounding error.
    constexpr double kSlack = 1e-6;
    if (area.right < area.left || area.bottom < area.top)
        return {};
    return PixelsOf(toDevice(InclusiveBox(area)).Grown(-kSlack));
}

Offscreen::Offscreen(HDC dc, const RECT& pixels, Start start, const char* caller) : dc_{dc}, caller_{caller}
{
    surface_.toDevice = DeviceMapping(dc);
    const InPixels inPixels{dc};
    RECT clip{};
    GetClipBox(dc, &clip);
    const RECT area = Intersection(pixels, clip);
    if (IsEmpty(area)) {
        fine_ = true;
        return;
    }

    bitmap_ = TakeBitmap(Width(area), Height(area));
    if (!bitmap_) {
        AuxDebugPrint("CreateCompatibleBitmap failed in %s\n", caller);
        return;
    }
    memory_ = OpenMemoryDC(dc, bitmap_);
    if (!memory_) {
        AuxDebugPrint("CreateCompatibleDC failed in %s\n", caller);
        return;
    }
    if (start == Start::AsDevice)
        BitBlt(memory_.Get(), 0, 0, Width(area), Height(area), dc, area.left, area.top, SRCCOPY);
    else
        PatBlt(memory_.Get(), 0, 0, Width(area), Height(area), BLACKNESS);
    GdiFlush();
    const int bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
    surface_ = {area, bitmap_.Row(0), bitmap_.Width(), surface_.toDevice, memory_.Get(), bitsPerPixel};
    fine_ = true;
}

Offscreen::~Offscreen()
{
    memory_.Reset();
    const size_t pixels = bitmap_.Pixels().size();
    if (pixels > gSpare.Pixels().size() && pixels <= kMostSparePixels)
        gSpare = std::move(bitmap_);
}

bool Offscreen::Present() const
{
    const RECT& area = surface_.area;
    if (IsEmpty(area))
        return fine_;
    const InPixels inPixels{dc_};
    if (BitBlt(dc_, area.left, area.top, Width(area), Height(area), memory_.Get(), 0, 0, SRCCOPY) &&
        GdiFlush())
        return true;
    AuxDebugPrint("SetDIBitsToDevice() failed in %s\n", caller_);
    return false;
}
