// Scene backgrounds, and the gradient painters behind them. Rectangles are logical, all edges included.
#pragma once

#include "common/win32.h"

#include <cstdint>
#include <span>
#include <vector>

enum class PaintQuality { Fast = 1, Final = 2 };

struct Gradient {
    std::vector<COLORREF> colors;
    int cycles = 1;      // how often the list of colours repeats
    float angle = 0;     // radians from +x toward +y; linear gradients only
    bool banded = false; // rings in visible steps; no dither for a linear gradient on a 16-bit display
};

// The colours whose bit is set in `mask`, in order.
std::vector<COLORREF> ChosenColors(std::span<const COLORREF, 8> colors, std::uint32_t mask);

// Lay a gradient over `frame` and paint the part of it that lies in `area`. A linear gradient starts
// with the first colour; rings have it at their centre. False without two colours and a cycle.
bool PaintGradLinear(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                     PaintQuality quality);
bool PaintGradRing(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient);

// Paints the part in `area` of the background of the scene that `dc` stands for, laid over `page`.
bool DrawBackground(HDC dc, const RECT& page, const RECT& area, PaintQuality quality);
