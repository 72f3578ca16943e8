// A surface for part of a device context. Drawing happens in memory and reaches the device in one transfer,
// which is faster than asking the window system for every shape, and does not flicker.
#pragma once

#include "common/guards.h"
#include "lvdesk/render/surface.h"

// From the context's logical units to its pixels. The world transform is no part of it.
Affine DeviceMapping(HDC dc);

// The pixels that a logical rectangle, all edges included, touches.
RECT PixelsUnder(const Affine& toDevice, const RECT& area);

// Lets a context be addressed in pixels, which spares a rounding through logical units and back. Restores
// all its state.
class [[nodiscard]] InPixels {
public:
    explicit InPixels(HDC dc);

private:
    SavedDC saved_;
};

class Offscreen : Pinned {
public:
    enum class Start { Black, AsDevice };

    // Covers those of `pixels` that the context's clipping lets through. Failures are logged in the name
    // of `caller`.
    Offscreen(HDC dc, const RECT& pixels, Start start, const char* caller);
    ~Offscreen();

    // True also when everything is clipped away; the surface is empty then.
    explicit operator bool() const { return fine_; }
    const Surface& GetSurface() const { return surface_; }

    // Copies the surface to the device.
    bool Present() const;

private:
    HDC dc_;
    const char* caller_;
    DibSection bitmap_;
    MemoryDC memory_;
    Surface surface_;
    bool fine_ = false;
};
