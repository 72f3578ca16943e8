// The one blend of the renderer: (alpha x source + (255 - alpha) x target + 128) >> 8 per channel, except
// that alpha 0 keeps the target and alpha 255 takes the source exactly.
#pragma once

#include <cstdint>
#include <span>

// 0x00RRGGBB, as in a 32-bit bitmap.
using Pixel = std::uint32_t;

constexpr int kOpaque = 255;

// Where each channel of a pixel begins: blue, green, red.
constexpr int kChannelShifts[] = {0, 8, 16};

constexpr int Channel(Pixel pixel, int shift)
{
    return pixel >> shift & 0xFF;
}

// The weights add up to at most 256.
constexpr Pixel WeighPixels(Pixel a, unsigned weightA, Pixel b, unsigned weightB)
{
    constexpr Pixel kRedAndBlue = 0xFF00FF;
    constexpr Pixel kGreen = 0x00FF00;
    const Pixel outer = (a & kRedAndBlue) * weightA + (b & kRedAndBlue) * weightB + 0x800080;
    const Pixel middle = (a & kGreen) * weightA + (b & kGreen) * weightB + 0x008000;
    return (outer >> 8 & kRedAndBlue) | (middle >> 8 & kGreen);
}

constexpr Pixel Blend(Pixel target, Pixel source, int alpha)
{
    if (alpha == 0 || alpha == kOpaque)
        return alpha ? source : target;
    return WeighPixels(source, alpha, target, kOpaque - alpha);
}

// The same over a row. `source` and `alphas` are as long as `target`.
void BlendColor(std::span<Pixel> target, Pixel color, int alpha);
void BlendPixels(std::span<Pixel> target, const Pixel* source, int alpha);
void BlendMasked(std::span<Pixel> target, const Pixel* source, const std::uint8_t* alphas);

// The alpha of a coverage under a transparency in percent.
constexpr int AlphaOf(int coverage, int transparency)
{
    return (coverage * (100 - transparency) + 50) / 100;
}

// Fast drawing rounds the background's share instead: 50 % gives 127, not 128.
constexpr int FastAlphaOf(int coverage, int transparency)
{
    const int hidden = (transparency * kOpaque + 50) / 100;
    return coverage > hidden ? coverage - hidden : 0;
}
