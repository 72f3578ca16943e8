/*
 * Sizes, describes and allocates the memory block of a picture, with ImageDIBBytes as the one
 * place that decides which sizes are possible.
 */
#include "lvdesk/pictures/image_dib.h"

namespace {

// Plug-ins may count on one spare word after the last pixel.
constexpr size_t kBlockOverhead = sizeof(ImageDIB) + sizeof(RGBQUAD);
// Keeps the whole block, overhead included, within INT32_MAX bytes.
constexpr uint64_t kMostPixels = (INT32_MAX - kBlockOverhead) / sizeof(RGBQUAD);

} // namespace

size_t ImageDIBBytes(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return 0;
    // The product is formed in 64 bits, so it cannot wrap before the comparison. One pixel needs
    // 52 + 4 + 4 = 60 bytes.
    const uint64_t pixels = static_cast<uint64_t>(size.cx) * static_cast<uint64_t>(size.cy);
    return pixels <= kMostPixels ? kBlockOverhead + static_cast<size_t>(pixels) * sizeof(RGBQUAD) : 0;
}

ImageDIB DescribeImageDIB(SIZE size)
{
    const auto pixelBytes = static_cast<DWORD>(DIBRowBytes(size.cx, 32) * static_cast<uint64_t>(size.cy));
    return {{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 32, BI_BITFIELDS, pixelBytes, 0, 0, 0, 0},
            {0xFF0000, 0xFF00, 0xFF}};
}

OwnedImageDIB CreateImageDIB(SIZE size)
{
    const size_t bytes = ImageDIBBytes(size);
    OwnedImageDIB image{bytes ? static_cast<ImageDIB*>(ZelMemAlloc(bytes)) : nullptr};
    if (image)
        *image = DescribeImageDIB(size);
    return image;
}
