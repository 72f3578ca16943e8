// Run-length encoded PCX files, top row first: black and white, 256 colours, or three planes of 8 bits.
#include "common/numeric.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/pictures/formats/dither.h"
#include "lvdesk/pictures/formats/format.h"
#include "lvdesk/pictures/formats/pixel_rows.h"

#include <vector>

namespace {

constexpr size_t kHeaderBytes = 128;
// Where the number of planes stands, followed by the bytes in a line of one plane.
constexpr size_t kPlanesOffset = 65;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunLengthEncoding = 1;

// The palette of an 8-bit file comes last, after this byte.
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr size_t kPaletteEntries = 256;
constexpr size_t kPaletteBytes = 3 * kPaletteEntries;

// A byte with both of these bits set counts the repeats of the byte after it.
constexpr uint8_t kRunBits = 0xC0;
constexpr size_t kLongestRun = 63;

struct Layout {
    SIZE size;
    int planeBits;
    int planes;
    // Taken from the file; it may be more than the width needs, and the surplus is padding.
    size_t planeBytes;
    std::vector<RGBQUAD> palette;

    int Bits() const { return planeBits * planes; }
    size_t LineBytes() const { return planeBytes * planes; }
};

// One plane of 8 bits, three planes of 8 bits, or one plane of 1 bit.
bool IsDecoded(const Layout& layout)
{
    return layout.planeBits == 8 ? layout.planes == 1 || layout.planes == 3
                                 : layout.planeBits == 1 && layout.planes == 1;
}

// Also keeps the lines from running on into the palette.
bool ReadPalette(BufferedInput& input, Layout& layout)
{
    if (input.Size() < kHeaderBytes + kPaletteBytes)
        return false;
    // Counted from the end of the file, because the length of the encoded lines is not known in
    // advance.
    const uint64_t offset = input.Size() - kPaletteBytes;
    const ByteSpan stored = input.TakeAt(offset, kPaletteBytes);
    if (stored.empty())
        return false;
    layout.palette.resize(kPaletteEntries);
    UnpackRedFirst(stored.data(), layout.palette);
    // Must follow the TakeAt, which could not reach the palette any more. It also lowers Size(),
    // so the length check in ReadLayout counts the lines without the palette.
    input.EndAt(offset);
    return true;
}

std::optional<Layout> ReadLayout(BufferedInput& input)
{
    ByteReader in{input.TakeAt(0, kHeaderBytes)};
    const uint8_t manufacturer = in.U8();
    in.Skip(1); // version
    const uint8_t encoding = in.U8();
    Layout layout{};
    layout.planeBits = in.U8();
    // Left, top, right and bottom, in the order of both the file and RECT. The bounds are
    // inclusive: 0 to 639 is 640 pixels wide.
    const RECT window{in.U16(), in.U16(), in.U16(), in.U16()};
    layout.size = {window.right - window.left + 1, window.bottom - window.top + 1};
    in.Seek(kPlanesOffset);
    layout.planes = in.U8();
    layout.planeBytes = in.U16();

    if (manufacturer != kManufacturer || encoding != kRunLengthEncoding || ImageDIBBytes(layout.size) == 0)
        return std::nullopt;
    // Checked after the signature, so that the log does not call a file unsupported when it is no
    // PCX at all.
    if (!IsDecoded(layout)) {
        AuxDebugPrint("%d bit/pixel PCX images are not supported.\n", layout.Bits());
        return std::nullopt;
    }
    if (layout.Bits() == 1)
        layout.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (layout.Bits() == 8 && !ReadPalette(input, layout))
        return std::nullopt;

    // Without this, unpacking a row would read past the end of the line. A width of 100 at 1 bit
    // needs 13 bytes, which hold 104 pixels.
    const bool linesHoldWidth =
        layout.planeBytes * 8 >= static_cast<size_t>(layout.size.cx * layout.planeBits);
    // Two bytes yield at most 63, so a line of 640 bytes takes at least 1280 / 63, rounded up to
    // 21. A file too short even for that is refused before any line is decoded.
    const uint64_t fewestBytesInLine = (2 * layout.LineBytes() + kLongestRun - 1) / kLongestRun;
    if (!linesHoldWidth || kHeaderBytes + fewestBytesInLine * layout.size.cy > input.Size())
        return std::nullopt;
    return layout;
}

// The part of a run that reaches beyond the line is dropped.
bool ReadPCXLine(BufferedInput& input, std::span<uint8_t> line)
{
    size_t filled = 0;
    // More than one round is needed when runs of length zero use up input without filling
    // anything, or when Peek returns less than was asked.
    while (filled < line.size()) {
        // Enough for the rest of the line, unless some of its runs are empty.
        const ByteSpan stored = input.Peek(2 * (line.size() - filled));
        size_t used = 0;
        while (filled < line.size() && used < stored.size()) {
            const uint8_t code = stored[used];
            if (code < kRunBits) {
                line[filled++] = code;
                ++used;
            } else if (used + 1 < stored.size()) {
                // 0xC5 repeats the next byte 5 times, or fewer where the line ends first.
                const size_t count = std::min<size_t>(code - kRunBits, line.size() - filled);
                std::fill_n(line.data() + filled, count, stored[used + 1]);
                filled += count;
                used += 2;
            } else {
                // The count is the last byte at hand. It stays unused, so that the next Peek
                // brings it together with its value.
                break;
            }
        }
        // The input has ended, or ends in half a run. Going on would loop for ever.
        if (used == 0)
            return false;
        // Skips just what was used, not what was peeked, so that the next line starts at its own
        // first code.
        input.Skip(used);
    }
    return true;
}

// The line holds all the red bytes, then all the green, then all the blue. With 4 bytes in a
// plane, pixel 1 is made of bytes 1, 5 and 9.
void MergePlanes(const uint8_t* line, size_t planeBytes, std::span<RGBQUAD> pixels)
{
    for (size_t x = 0; x < pixels.size(); ++x)
        pixels[x] = {line[2 * planeBytes + x], line[planeBytes + x], line[x], 0};
}

std::optional<BITMAPINFOHEADER> GetPCXImageInfo(BufferedInput& input)
{
    const auto layout = ReadLayout(input);
    if (!layout)
        return std::nullopt;
    return DescribePicture(layout->size, layout->Bits(), true);
}

void LogScaling(const ReadRequest& request, SIZE picture)
{
    // The crop includes its right and bottom edges, hence the + 1. The sums are made in 64 bits
    // and then saturated, so extreme edges cannot overflow.
    const SIZE source = request.crop ? SIZE{Saturate(int64_t{request.crop->right} - request.crop->left + 1),
                                            Saturate(int64_t{request.crop->bottom} - request.crop->top + 1)}
                                     : picture;
    const SIZE target = request.image.Size();
    AuxDebugPrint("%s: crop is %d x %d  target is %d x %d\n", Format(kLogScaleImage, "PCX").c_str(),
                  int{source.cx}, int{source.cy}, int{target.cx}, int{target.cy});
}

bool ReadPCXImage(BufferedInput& input, const ReadRequest& request)
{
    const auto layout = ReadLayout(input);
    // One buffer serves all the lines. It is null both when the layout is refused and when memory
    // runs out.
    const auto line = layout ? ZelAllocArray<uint8_t>(layout->LineBytes()) : nullptr;
    if (!line)
        return false;
    if (request.scaling == Scaling::ToImageSize)
        LogScaling(request, layout->size);

    // ReadLayout has moved the position, for an 8-bit file as far as the palette at the end.
    input.Seek(kHeaderBytes);
    int nextRow = 0;
    return ResampleRows(request, layout->size, RowOrder::TopFirst, [&](int row, std::span<RGBQUAD> pixels) {
        // Lines differ in length, so the way to a row leads through all those before it, even if
        // they are not wanted. `nextRow` is the first line not yet decoded; asking again for the
        // last row finds it still in the buffer, but an earlier one cannot be had any more. Rows
        // must therefore be asked for in rising order.
        for (; nextRow <= row; ++nextRow) {
            if (!ReadPCXLine(input, {line.get(), layout->LineBytes()}))
                return false;
        }
        if (layout->planes == 1)
            return UnpackIndexes(line.get(), layout->planeBits, layout->palette, pixels);
        MergePlanes(line.get(), layout->planeBytes, pixels);
        return true;
    });
}

// Rounded up to an even number: 5 pixels take 6 bytes, 6 pixels also 6.
size_t WrittenPlaneBytes(int width)
{
    return (static_cast<size_t>(width) + 1) / 2 * 2;
}

bool EncodeHeader(const Encoding& encoding, ByteWriter& out)
{
    const auto [size, style] = encoding;
    // These sizes go into 16-bit fields. As the width is rounded up to even, 65534 is the widest
    // picture that fits; 65535 would need 65536.
    if ((style.bits != 8 && style.bits != 24) || WrittenPlaneBytes(size.cx) > UINT16_MAX ||
        size.cy > UINT16_MAX)
        return false;
    out.U8(kManufacturer);
    out.U8(kVersion);
    out.U8(kRunLengthEncoding);
    out.U8(8);    // bits per plane
    out.Zeros(4); // left and top
    out.U16(static_cast<uint16_t>(size.cx - 1));
    out.U16(static_cast<uint16_t>(size.cy - 1));
    out.Zeros(kPlanesOffset - out.Size());
    // One plane for 8 bits, three for 24.
    out.U8(static_cast<uint8_t>(style.bits / 8));
    out.U16(static_cast<uint16_t>(WrittenPlaneBytes(size.cx)));
    out.Zeros(kHeaderBytes - out.Size());
    return true;
}

// `out` may lie before `line` in the same buffer, as long as it starts a line's length earlier.
uint8_t* WritePCXLine(ByteSpan line, uint8_t* out)
{
    // All planes are encoded as one line, so a run may cross from one plane into the next;
    // ReadPCXLine fills them in one go as well.
    for (size_t at = 0; at < line.size();) {
        const uint8_t value = line[at];
        // The count has six bits, hence at most 63.
        const size_t longest = std::min(line.size() - at, kLongestRun);
        size_t count = 1;
        while (count < longest && line[at + count] == value)
            ++count;
        // A lone byte below 0xC0 stands for itself. A lone 0xC1 needs a count of 1, as it would
        // otherwise be read as a count: it becomes C1 C1, while 7 7 7 becomes C3 07.
        if (count > 1 || value >= kRunBits)
            *out++ = static_cast<uint8_t>(kRunBits | count);
        *out++ = value;
        at += count;
    }
    return out;
}

uint8_t* EncodeRow(const Encoding& encoding, int row, std::span<const RGBQUAD> pixels, uint8_t* out)
{
    const size_t planeBytes = WrittenPlaneBytes(encoding.size.cx);
    const size_t lineBytes = planeBytes * encoding.style.bits / 8;

    // The plain line waits in the far half of the room; encoding at most doubles it, so never overtakes.
    uint8_t* const line = out + lineBytes;
    // Clears the last byte of each plane, which is padding when the width is odd: for 5 pixels in
    // 24 bits these are bytes 5, 11 and 17. It must come before the pixels, which overwrite these
    // bytes when the width is even.
    for (size_t end = planeBytes; end <= lineBytes; end += planeBytes)
        line[end - 1] = 0;
    if (encoding.style.bits == 8) {
        DitherRow(pixels, row, line);
    } else {
        for (size_t x = 0; x < pixels.size(); ++x) {
            const RGBQUAD pixel = pixels[x];
            line[x] = pixel.rgbRed;
            line[planeBytes + x] = pixel.rgbGreen;
            line[2 * planeBytes + x] = pixel.rgbBlue;
        }
    }
    return WritePCXLine({line, lineBytes}, out);
}

void EncodeTrailer(const Encoding& encoding, ByteWriter& out)
{
    // Files of 24 bits carry no palette.
    if (encoding.style.bits != 8)
        return;
    uint8_t palette[kPaletteBytes];
    PackRedFirst(kDitherPalette, palette);
    out.U8(kPaletteMarker);
    out.Bytes(palette);
}

} // namespace

const PictureFormat kPcxFormat{
    "PCX", GetPCXImageInfo, ReadPCXImage, RowOrder::TopFirst, EncodeHeader, EncodeRow, EncodeTrailer,
};
