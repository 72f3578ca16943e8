// The one form in which pictures are held in memory.
#pragma once

#include "gdx32/gdx32.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The head of a block from ZelMemAlloc; the pixels follow it directly, bottom row first. Plug-ins
// receive this block, so its layout is fixed.
struct ImageDIB {
    BITMAPINFOHEADER header; // 32 bits per pixel, BI_BITFIELDS, positive height
    DWORD masks[3];

    SIZE Size() const { return {header.biWidth, header.biHeight}; }
    RGBQUAD* Pixels() { return reinterpret_cast<RGBQUAD*>(this + 1); }
    const RGBQUAD* Pixels() const { return reinterpret_cast<const RGBQUAD*>(this + 1); }

    // For the GDI calls that take a bitmap description.
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }

    // Row 0 is the bottom of the picture.
    std::span<RGBQUAD> Row(int row)
    {
        const size_t width = static_cast<size_t>(header.biWidth);
        return {Pixels() + static_cast<size_t>(row) * width, width};
    }
};
static_assert(sizeof(ImageDIB) == 52);

using OwnedImageDIB = ZelPtr<ImageDIB>;

// The most pixels that a picture read from a file may have: 8192 x 8192, 256 MB at four bytes a pixel. The
// 32-bit program, with 2 GB of addresses, still holds that beside its undo copy and what drawing it needs; a
// larger picture is refused before any of its pixels is decoded, however small the file.
constexpr int64_t kMostPicturePixels = int64_t{8192} * 8192;

constexpr bool IsTooLargeToRead(SIZE size)
{
    return int64_t{size.cx} * size.cy > kMostPicturePixels;
}

// Bytes in the block of a picture of this size; 0 when a side is not positive or the block would
// reach 2 GB.
size_t ImageDIBBytes(SIZE size);

// Header and masks for a picture of this size.
ImageDIB DescribeImageDIB(SIZE size);

// A black picture with its header filled in; null when the size is impossible or memory runs out.
OwnedImageDIB CreateImageDIB(SIZE size);

// Bytes from one row of a device-independent bitmap to the next.
constexpr uint64_t DIBRowBytes(int width, int bits)
{
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
}
