// Linear and radial gradients as paints. A gradient is at most 256 cells wide in a preview and 1024 in final
// output. Each pixel looks its cell up in the whole gradient, so there is no bitmap to build and no seam.
#pragma once

#include "common/win32.h"

#include <cstdint>
#include <span>
#include <vector>

struct Affine;
struct Paint;
struct Vec;

enum class PaintQuality { Fast, Final };

struct Gradient {
    std::vector<COLORREF> colors;
    int cycles = 1;      // how often the list of colours repeats
    float angle = 0;     // radians from +x toward +y; linear gradients only
    bool banded = false; // rings in visible steps; no dither for a linear gradient

    // Anything less paints in its first colour.
    bool IsComplete() const { return colors.size() >= 2 && cycles >= 1; }
};

// The colours whose bit is set in `mask`, in order.
std::vector<COLORREF> ChosenColors(std::span<const COLORREF, 8> colors, std::uint32_t mask);

// Both lay the gradient out on a sheet from (0, 0) to `size`, which `toDevice` puts in place. The linear
// one runs from the first colour in one corner to the last in the opposite one; in final output for a
// device of 16 bits per pixel it is dithered unless it is banded. The rings run from the first colour at the
// centre to the last at the middle of the farther sides.
Paint LinearGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice, PaintQuality quality,
                          int deviceDepth);
Paint RadialGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice, PaintQuality quality);

// Adds the noise that hides the steps of a 16-bit display.
Paint Dithered(Paint paint);
