// True-colour Targa files, raw or run-length encoded.
#include "lvdesk/pictures/formats/format.h"
#include "lvdesk/pictures/formats/pixel_rows.h"

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr uint8_t kRawImage = 2;
constexpr uint8_t kRunLengthImage = 10;

// Bits of the image descriptor.
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopRowFirst = 0x20;
constexpr uint8_t kInterleaved = 0xC0;

// A packet's first byte is its length less one, with this bit added when one pixel repeats.
constexpr uint8_t kRunPacket = 0x80;
// Seven bits hold the length less one, so 0 to 127 stand for 1 to 128 pixels.
constexpr size_t kLongestPacket = 128;

struct Layout {
    SIZE size;
    int bits;
    bool compressed;
    RowOrder order;
    uint64_t pixelOffset;

    size_t PixelBytes() const { return static_cast<size_t>(bits) / 8; }
};

bool IsTrueColor(int bits)
{
    return bits == 16 || bits == 24 || bits == 32;
}

// The least that a complete file can hold, so that a short one is refused before its pixels are
// read. Packets may cross rows, so the bound is taken over the whole picture: 300 pixels of 24
// bits need at least 3 packets of 1 + 3 bytes, 12 in all.
uint64_t FewestStoredBytes(const Layout& layout)
{
    const uint64_t pixels = static_cast<uint64_t>(layout.size.cx) * layout.size.cy;
    if (!layout.compressed)
        return pixels * layout.PixelBytes();
    return (pixels + kLongestPacket - 1) / kLongestPacket * (1 + layout.PixelBytes());
}

std::optional<Layout> ReadLayout(BufferedInput& input)
{
    ByteReader in{input.TakeAt(0, kHeaderBytes)};
    const uint8_t identificationBytes = in.U8();
    const bool hasColorMap = in.U8() != 0;
    const uint8_t imageType = in.U8();
    in.Skip(2); // first entry of the colour map
    const unsigned colorMapEntries = in.U16();
    // The header gives the entry size in bits; 15 bits take up 2 bytes.
    const unsigned colorMapEntryBytes = (in.U8() + 7) / 8;
    in.Skip(4); // origin
    // Braces evaluate from left to right, so the width is read before the height. As arguments of
    // a function call the two reads could happen in either order.
    const SIZE size{in.U16(), in.U16()};
    const int bits = in.U8();
    const uint8_t descriptor = in.U8();

    if ((imageType != kRawImage && imageType != kRunLengthImage) || !IsTrueColor(bits) ||
        (descriptor & (kRightToLeft | kInterleaved)) || ImageDIBBytes(size) == 0)
        return std::nullopt;

    // A true-colour file may still carry a colour map, which is stepped over: 10 bytes of
    // identification and 256 entries of 3 bytes put the pixels at 18 + 10 + 768 = 796.
    const Layout layout{
        .size = size,
        .bits = bits,
        .compressed = imageType == kRunLengthImage,
        .order = descriptor & kTopRowFirst ? RowOrder::TopFirst : RowOrder::BottomFirst,
        .pixelOffset =
            kHeaderBytes + identificationBytes + (hasColorMap ? colorMapEntries * colorMapEntryBytes : 0),
    };
    if (layout.pixelOffset + FewestStoredBytes(layout) > input.Size())
        return std::nullopt;
    return layout;
}

// Reads at the current position, so calls must follow the order of the stream. `pixels` must not
// be empty, because an empty result counts as failure.
bool TakePixels(BufferedInput& input, const Layout& layout, std::span<RGBQUAD> pixels)
{
    const ByteSpan stored = input.Take(pixels.size() * layout.PixelBytes());
    if (stored.empty())
        return false;
    UnpackTrueColor(stored.data(), layout.bits, pixels);
    return true;
}

// What is left of the packet being decoded; other programs let packets cross the end of a row.
struct Packet {
    size_t pixels = 0;
    bool repeats = false;
    RGBQUAD value{};
};

// A first byte of 0x83 opens a run of 4 pixels, whose one value is read here. 0x02 opens 3
// separate pixels, which stay in the input for ReadTGARLE to take.
bool BeginPacket(BufferedInput& input, const Layout& layout, Packet& packet)
{
    const ByteSpan head = input.Take(1);
    if (head.empty())
        return false;
    packet.pixels = (head[0] & ~kRunPacket) + 1;
    packet.repeats = head[0] & kRunPacket;
    return !packet.repeats || TakePixels(input, layout, {&packet.value, 1});
}

bool ReadTGARLE(BufferedInput& input, const Layout& layout, Packet& packet, std::span<RGBQUAD> pixels)
{
    while (!pixels.empty()) {
        if (packet.pixels == 0 && !BeginPacket(input, layout, packet))
            return false;
        // A packet of 5 pixels met with 3 left in the row gives 3 now and keeps 2 in `packet`. The
        // caller must therefore pass the same Packet for row after row.
        const std::span<RGBQUAD> part = pixels.first(std::min(packet.pixels, pixels.size()));
        if (packet.repeats)
            std::ranges::fill(part, packet.value);
        else if (!TakePixels(input, layout, part))
            return false;
        packet.pixels -= part.size();
        pixels = pixels.subspan(part.size());
    }
    return true;
}

std::optional<BITMAPINFOHEADER> GetTGAImageInfo(BufferedInput& input)
{
    const auto layout = ReadLayout(input);
    if (!layout)
        return std::nullopt;
    return DescribePicture(layout->size, layout->bits, layout->compressed);
}

bool ReadTGAImage(BufferedInput& input, const ReadRequest& request)
{
    const auto layout = ReadLayout(input);
    if (!layout)
        return false;
    if (!layout->compressed) {
        return ResampleRows(request, layout->size, layout->order, [&](int row, std::span<RGBQUAD> pixels) {
            // Raw rows have a fixed length, so rows that are not wanted are jumped over. `pixels`
            // spans a whole row of the file even when there is a crop, so its size gives the
            // distance between rows.
            input.Seek(layout->pixelOffset + uint64_t{pixels.size()} * layout->PixelBytes() * row);
            return TakePixels(input, *layout, pixels);
        });
    }

    input.Seek(layout->pixelOffset);
    Packet packet;
    int nextRow = 0;
    return ResampleRows(request, layout->size, layout->order, [&](int row, std::span<RGBQUAD> pixels) {
        // Where a compressed row starts is known only after decoding those before it. Asked for
        // row 3 after row 0, this decodes 1, 2 and 3 into the same span, each overwriting the
        // last. It relies on rows being asked for in rising order.
        for (; nextRow <= row; ++nextRow) {
            if (!ReadTGARLE(input, *layout, packet, pixels))
                return false;
        }
        return true;
    });
}

bool EncodeHeader(const Encoding& encoding, ByteWriter& out)
{
    const auto [size, style] = encoding;
    // The header has 16 bits for each side.
    if (!IsTrueColor(style.bits) || size.cx > UINT16_MAX || size.cy > UINT16_MAX)
        return false;
    out.Zeros(2); // no identification, no colour map
    out.U8(style.compressed ? kRunLengthImage : kRawImage);
    out.Zeros(9); // colour map and origin
    out.U16(static_cast<uint16_t>(size.cx));
    out.U16(static_cast<uint16_t>(size.cy));
    out.U8(static_cast<uint8_t>(style.bits));
    out.U8(0); // bottom row first, no attribute bits
    return true;
}

// Each row is encoded by itself, so no packet written here crosses a row's end. A packet of
// separate pixels stops before two equal ones: A B C C C becomes 0x01 A B, then 0x82 C. The last
// pixel has no successor and never counts as equal to one.
uint8_t* WriteTGARLE(std::span<const RGBQUAD> pixels, int bits, uint8_t* out)
{
    // Pixels are equal when what is stored of them is.
    const uint32_t storedBits = bits == 16 ? 0xF8F8F8 : bits == 24 ? 0xFFFFFF : 0xFFFFFFFF;
    // At 16 bits the mask ignores the low three bits of each channel, so blues of 0x40 and 0x47
    // can share a run. At 24 bits it ignores the fourth byte.
    const auto equalsNext = [&](size_t i) {
        return i + 1 < pixels.size() &&
               ((std::bit_cast<uint32_t>(pixels[i]) ^ std::bit_cast<uint32_t>(pixels[i + 1])) & storedBits) ==
                   0;
    };

    while (!pixels.empty()) {
        const size_t longest = std::min(pixels.size(), kLongestPacket);
        const bool repeats = equalsNext(0);
        size_t length = 1;
        while (length < longest && (repeats ? equalsNext(length - 1) : !equalsNext(length)))
            ++length;
        *out++ = static_cast<uint8_t>((length - 1) | (repeats ? kRunPacket : 0));
        out = PackTrueColor(pixels.first(repeats ? 1 : length), bits, out);
        pixels = pixels.subspan(length);
    }
    return out;
}

uint8_t* EncodeRow(const Encoding& encoding, int, std::span<const RGBQUAD> pixels, uint8_t* out)
{
    const auto [bits, compressed] = encoding.style;
    return compressed ? WriteTGARLE(pixels, bits, out) : PackTrueColor(pixels, bits, out);
}

} // namespace

// Bottom row first must agree with the descriptor of 0 that EncodeHeader writes. The null stands
// for no trailer.
const PictureFormat kTargaFormat{
    "TGA", GetTGAImageInfo, ReadTGAImage, RowOrder::BottomFirst, EncodeHeader, EncodeRow, nullptr,
};
