// Windows bitmap files without compression, bottom row first.
#include "lvdesk/pictures/formats/dither.h"
#include "lvdesk/pictures/formats/format.h"
#include "lvdesk/pictures/formats/pixel_rows.h"

#include <vector>

namespace {

// The letters B and M in file order, read as one little-endian word: 0x4D42.
constexpr uint16_t kSignature = 'B' | 'M' << 8;
constexpr uint32_t kFileHeaderBytes = 14;

// Red, green, blue.
using ChannelMasks = std::array<uint32_t, 3>;
constexpr ChannelMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kMasks888{0xFF0000, 0xFF00, 0xFF};

// What both the describing and the reading side need to know of a file. The height, width and
// depth in `info` have passed the checks of ReadLayout.
struct Layout {
    BITMAPINFOHEADER info;
    uint32_t pixelOffset;
    size_t rowBytes;
    std::vector<RGBQUAD> palette;
    // Set only when the masks differ from those that UnpackTrueColor has built in.
    std::optional<ChannelMasks> unusualMasks;
};

// The braces matter: they evaluate the reads from left to right, in the order of the file, which
// the arguments of an ordinary call would not guarantee.
BITMAPINFOHEADER ReadInfoHeader(ByteReader& in)
{
    return {in.U32(), in.I32(), in.I32(), in.U16(), in.U16(), in.U32(),
            in.U32(), in.I32(), in.I32(), in.U32(), in.U32()};
}

bool IsDecoded(const BITMAPINFOHEADER& info)
{
    switch (info.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24: return info.biCompression == BI_RGB;
    case 16:
    case 32: return info.biCompression == BI_RGB || info.biCompression == BI_BITFIELDS;
    default: return false;
    }
}

// The masks follow the short info header; the longer headers have them in the same place.
bool ReadMasks(BufferedInput& input, Layout& layout)
{
    ByteReader in{input.TakeAt(kBmpHeadersBytes, sizeof(ChannelMasks))};
    const ChannelMasks masks{in.U32(), in.U32(), in.U32()};
    const int bits = layout.info.biBitCount;
    // A mask must be one unbroken run of bits inside the pixel. 0x03E0 has 5 zeros below 5 ones
    // and a width of 10, so it passes; 0x0500 has 8 zeros and 2 ones but a width of 11, so it
    // fails.
    for (const uint32_t mask : masks) {
        const int end = std::bit_width(mask);
        if (mask == 0 || end > bits || std::countr_zero(mask) + std::popcount(mask) != end)
            return false;
    }
    if (masks != (bits == 16 ? kMasks555 : kMasks888))
        layout.unusualMasks = masks;
    // The pixels must not begin inside the masks.
    return layout.pixelOffset >= kBmpHeadersBytes + sizeof masks;
}

bool ReadPalette(BufferedInput& input, uint64_t offset, Layout& layout)
{
    // The table is limited by the depth and by the room before the pixels: at 4 bits with a gap of
    // 40 bytes, min(16, 10) gives 10 entries. The subtraction cannot wrap, as ReadLayout has
    // checked that the pixels start no earlier than `offset`.
    uint64_t entries = std::min<uint64_t>(1u << layout.info.biBitCount, (layout.pixelOffset - offset) / 4);
    // Zero stands for the full table of this depth.
    if (layout.info.biClrUsed != 0)
        entries = std::min<uint64_t>(entries, layout.info.biClrUsed);

    ByteReader in{input.TakeAt(offset, static_cast<size_t>(entries) * 4)};
    for (uint64_t i = 0; i < entries; ++i) {
        layout.palette.push_back({in.U8(), in.U8(), in.U8(), 0});
        in.Skip(1);
    }
    // A short table is accepted here; a pixel that points beyond it makes UnpackIndexes fail
    // later.
    return in.Ok() && entries > 0;
}

std::optional<Layout> ReadLayout(BufferedInput& input)
{
    ByteReader in{input.TakeAt(0, kBmpHeadersBytes)};
    const uint16_t signature = in.U16();
    in.Skip(8); // file size and two reserved words
    Layout layout{};
    layout.pixelOffset = in.U32();
    const BITMAPINFOHEADER& info = layout.info = ReadInfoHeader(in);

    // Added in 64 bits, so a huge header size cannot wrap round and pass the checks. A 12-byte
    // info header ends at 26, below 54, and is refused.
    const uint64_t headersEnd = uint64_t{kFileHeaderBytes} + info.biSize;
    if (signature != kSignature || headersEnd < kBmpHeadersBytes || layout.pixelOffset < headersEnd ||
        !IsDecoded(info) || ImageDIBBytes({info.biWidth, info.biHeight}) == 0)
        return std::nullopt;

    layout.rowBytes = static_cast<size_t>(DIBRowBytes(info.biWidth, info.biBitCount));
    // All the rows must lie within the file, so a truncated one is refused before any pixel is
    // decoded. This comes after the size check because the height enters an unsigned product.
    if (layout.pixelOffset + uint64_t{layout.rowBytes} * info.biHeight > input.Size())
        return std::nullopt;
    if (info.biCompression == BI_BITFIELDS && !ReadMasks(input, layout))
        return std::nullopt;
    if (info.biBitCount <= 8 && !ReadPalette(input, headersEnd, layout))
        return std::nullopt;
    return layout;
}

void UnpackMasked(const uint8_t* stored, int bits, const ChannelMasks& masks, std::span<RGBQUAD> pixels)
{
    // The top bit of the channel becomes the top bit of the byte.
    const auto channel = [](uint32_t value, uint32_t mask) {
        // For a green mask of 0x07E0 the shift is 21, which brings bit 10 to bit 31; the top byte
        // is then the result. A narrow channel leaves zeros below, so full green of 6 bits reads
        // as 0xFC, not 0xFF.
        return static_cast<BYTE>((value & mask) << std::countl_zero(mask) >> 24);
    };
    for (RGBQUAD& pixel : pixels) {
        // Two bytes are enough for 16 bits; a 32-bit pixel replaces this value with all four.
        uint32_t value = stored[0] | stored[1] << 8;
        if (bits == 32)
            std::memcpy(&value, stored, sizeof value);
        // RGBQUAD starts with blue while the masks start with red, hence the reversed order.
        pixel = {channel(value, masks[2]), channel(value, masks[1]), channel(value, masks[0]), 0};
        stored += bits / 8;
    }
}

// `row` counts in the order of the file, so row 0 is the bottom one. Each row is found by its own
// offset and may be asked for in any order.
bool DecodeRow(BufferedInput& input, const Layout& layout, int row, std::span<RGBQUAD> pixels)
{
    const ByteSpan stored =
        input.TakeAt(layout.pixelOffset + uint64_t{layout.rowBytes} * row, layout.rowBytes);
    const int bits = layout.info.biBitCount;
    if (stored.empty())
        return false;
    if (bits <= 8)
        return UnpackIndexes(stored.data(), bits, layout.palette, pixels);
    if (layout.unusualMasks)
        UnpackMasked(stored.data(), bits, *layout.unusualMasks, pixels);
    else
        UnpackTrueColor(stored.data(), bits, pixels);
    return true;
}

// Passes the same checks as ReadBMPImage, so both refuse the same headers.
std::optional<BITMAPINFOHEADER> GetBMPImageInfo(BufferedInput& input)
{
    const auto layout = ReadLayout(input);
    return layout ? std::optional{layout->info} : std::nullopt;
}

bool ReadBMPImage(BufferedInput& input, const ReadRequest& request)
{
    const auto layout = ReadLayout(input);
    if (!layout)
        return false;
    const BITMAPINFOHEADER& info = layout->info;
    const auto decode = [&](int row, std::span<RGBQUAD> pixels) {
        return DecodeRow(input, *layout, row, pixels);
    };
    if (!ResampleRows(request, {info.biWidth, info.biHeight}, RowOrder::BottomFirst, decode))
        return false;
    // Copied only once the rows have succeeded, and as stored: scaling does not change the
    // resolution.
    request.image.header.biXPelsPerMeter = info.biXPelsPerMeter;
    request.image.header.biYPelsPerMeter = info.biYPelsPerMeter;
    return true;
}

// What stands between the headers and the pixels: the palette at 8 bits, the three masks at 32,
// nothing at 24. The spans point to constants, so they outlive the call.
ByteSpan ColorTableFor(int bits)
{
    if (bits == 8)
        return {reinterpret_cast<const uint8_t*>(&kDitherPalette), sizeof kDitherPalette};
    if (bits == 32)
        return {reinterpret_cast<const uint8_t*>(&kMasks888), sizeof kMasks888};
    return {};
}

bool EncodeHeader(const Encoding& encoding, ByteWriter& out)
{
    const int bits = encoding.style.bits;
    if (bits != 8 && bits != 24 && bits != 32)
        return false;
    const ByteSpan colorTable = ColorTableFor(bits);
    const uint64_t pixelOffset = kBmpHeadersBytes + colorTable.size();
    const uint64_t pixelBytes = DIBRowBytes(encoding.size.cx, bits) * encoding.size.cy;
    // The file size is a 32-bit field, so a picture whose headers and pixels together exceed it is
    // refused before anything is written.
    if (pixelBytes > UINT32_MAX - pixelOffset)
        return false;

    out.U16(kSignature);
    out.U32(static_cast<uint32_t>(pixelOffset + pixelBytes));
    // The two reserved words.
    out.U32(0);
    out.U32(static_cast<uint32_t>(pixelOffset));

    out.U32(sizeof(BITMAPINFOHEADER));
    out.I32(encoding.size.cx);
    out.I32(encoding.size.cy);
    out.U16(1); // planes
    out.U16(static_cast<uint16_t>(bits));
    out.U32(bits == 32 ? BI_BITFIELDS : BI_RGB);
    out.U32(static_cast<uint32_t>(pixelBytes));
    // 38 bytes are written by now, so 16 zeros follow. A colour count of zero means a full table,
    // which matches the 256 entries written at 8 bits.
    out.Zeros(kBmpHeadersBytes - out.Size()); // resolution and colour counts
    out.Bytes(colorTable);
    return true;
}

uint8_t* EncodeRow(const Encoding& encoding, int row, std::span<const RGBQUAD> pixels, uint8_t* out)
{
    const int bits = encoding.style.bits;
    uint8_t* const end = out + DIBRowBytes(encoding.size.cx, bits);
    // The packers return the end of the pixels, and the rest of the row is cleared as padding.
    // Five pixels of 8 bits take 5 bytes of a row of 8, which leaves 3 zeros.
    std::fill(bits == 8 ? DitherRow(pixels, row, out) : PackTrueColor(pixels, bits, out), end, 0);
    return end;
}

} // namespace

const PictureFormat kBmpFormat{
    "BMP", GetBMPImageInfo, ReadBMPImage, RowOrder::BottomFirst, EncodeHeader, EncodeRow, nullptr,
};
