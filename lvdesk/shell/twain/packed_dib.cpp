/*
 * Turns a packed bitmap into an image of the program's own form. ReadLayout first works out from
 * the header where the pixels start and how many bytes they take, and ImageOfPackedDIB checks that
 * against the length of the block before GDI reads the pixels. The block stays the caller's.
 */
#include "lvdesk/shell/twain/packed_dib.h"

#include "common/numeric.h"

#include <optional>

namespace {

struct PackedLayout {
    SIZE size;
    uint64_t pixelOffset, pixelBytes;
};

// Deeper bitmaps carry their colours in the pixels themselves, so they answer 0 and no table is
// counted for them.
uint64_t ColorsOfDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 ? 1 << bits : 0;
}

std::optional<PackedLayout> ReadLayout(ByteReader in)
{
    const uint64_t headerBytes = in.U32();
    const bool core = headerBytes == sizeof(BITMAPCOREHEADER);
    // A negative height marks rows stored from the top down. It is made positive in 64 bits, as
    // the least 32-bit value has no positive counterpart in 32. The braces fix the order of the
    // reads, width first.
    const SIZE size = core ? SIZE{in.U16(), in.U16()} : SIZE{in.I32(), Saturate(std::abs(int64_t{in.I32()}))};
    in.Skip(sizeof(WORD)); // planes
    const int bits = in.U16();
    if (ImageDIBBytes(size) == 0 || (!core && headerBytes < sizeof(BITMAPINFOHEADER)))
        return std::nullopt;
    const uint64_t plainBytes = DIBRowBytes(size.cx, bits) * size.cy;
    if (core)
        return PackedLayout{size, headerBytes + ColorsOfDepth(bits) * sizeof(RGBTRIPLE), plainBytes};

    const DWORD compression = in.U32();
    const DWORD compressedBytes = in.U32();
    in.Skip(2 * sizeof(LONG)); // resolution
    const DWORD usedColors = in.U32();
    // The longer headers have the masks inside them.
    const bool masksFollow = compression == BI_BITFIELDS && headerBytes == sizeof(BITMAPINFOHEADER);
    // An 8-bit picture with a 40-byte header and no count of its own has 256 entries, so its
    // pixels start at 40 + 256 * 4 = 1064.
    const uint64_t entries = (usedColors ? usedColors : ColorsOfDepth(bits)) + (masksFollow ? 3 : 0);
    const bool plain = compression == BI_RGB || compression == BI_BITFIELDS;
    return PackedLayout{size, headerBytes + entries * sizeof(RGBQUAD), plain ? plainBytes : compressedBytes};
}

} // namespace

// Through a 32-bit bitmap of our own, so that the depth of the display costs no colours.
OwnedImageDIB ImageOfPackedDIB(ByteSpan block)
{
    const std::optional<PackedLayout> layout = ReadLayout(ByteReader{block});
    if (!layout || layout->pixelOffset + layout->pixelBytes > block.size())
        return nullptr;
    const DibSection bitmap{layout->size.cx, layout->size.cy};
    const MemoryDC dc = OpenMemoryDC(nullptr);
    OwnedImageDIB image = CreateImageDIB(layout->size);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(block.data());
    const UINT rows = layout->size.cy;
    const bool converted =
        bitmap && image &&
        SetDIBits(dc.Get(), bitmap, 0, rows, block.data() + layout->pixelOffset, info, DIB_RGB_COLORS) &&
        ZelGetDIBits(dc.Get(), bitmap, 0, rows, image->Pixels(), image->Info(), DIB_RGB_COLORS);
    return converted ? std::move(image) : nullptr;
}
