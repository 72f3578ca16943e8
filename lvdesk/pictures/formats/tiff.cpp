// Little-endian TIFF files of uncompressed 24-bit RGB in strips.
#include "lvdesk/pictures/formats/format.h"
#include "lvdesk/pictures/formats/pixel_rows.h"

#include <vector>

namespace {

// The bytes 'I', 'I', 42, 0 read as one little-endian number. Big-endian files begin with 'M', 'M'
// and fail the comparison.
constexpr uint32_t kSignature = 'I' | 'I' << 8 | 42 << 16;
constexpr size_t kEntryBytes = 12;
constexpr size_t kValueFieldBytes = 4;
constexpr uint32_t kSamples = 3;
constexpr uint32_t kSampleBits = 8;

enum Tag : uint16_t {
    TAG_SUBFILE_TYPE = 255,
    TAG_WIDTH = 256,
    TAG_HEIGHT = 257,
    TAG_BITS_PER_SAMPLE = 258,
    TAG_COMPRESSION = 259,
    TAG_PHOTOMETRIC = 262,
    TAG_FILL_ORDER = 266,
    TAG_STRIP_OFFSETS = 273,
    TAG_ORIENTATION = 274,
    TAG_SAMPLES_PER_PIXEL = 277,
    TAG_ROWS_PER_STRIP = 278,
    TAG_STRIP_BYTE_COUNTS = 279,
    TAG_PLANAR_CONFIGURATION = 284,
    TAG_SAMPLE_FORMAT = 339,
};

enum FieldType : uint16_t { TYPE_SHORT = 3, TYPE_LONG = 4 };

// The values of those tags that we know.
constexpr uint32_t kFullResolution = 1;
constexpr uint32_t kUncompressed = 1;
constexpr uint32_t kRgb = 2;
constexpr uint32_t kHighBitsFirst = 1;
constexpr uint32_t kTopLeft = 1;
constexpr uint32_t kBottomLeft = 4;
constexpr uint32_t kChunky = 1;
constexpr uint32_t kUnsigned = 1;

// Far beyond real files; they end a loop of directories and bound the work that a hostile file can cause.
constexpr int kMostDirectories = 256;
constexpr size_t kMostEntries = 256;

struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t field; // the values when they fit, else their offset
};

struct Directory {
    uint32_t width = 0;
    uint32_t height = 0;
    // Without the tag all rows lie in one strip: dividing any row by this default gives 0.
    uint32_t rowsPerStrip = UINT32_MAX;
    uint32_t orientation = kTopLeft;
    bool isRgb = false;
    Entry stripOffsets{};

    // A side above INT32_MAX becomes negative here, and ImageDIBBytes then refuses the size.
    SIZE Size() const { return {static_cast<LONG>(width), static_cast<LONG>(height)}; }
    // Needs a height of at least 1, which ReadTIFHeader makes sure of first. 60 rows at 27 to a
    // strip give 59 / 27 + 1 = 3.
    uint32_t Strips() const { return (height - 1) / rowsPerStrip + 1; }
};

// The first `values.size()` values of the entry.
bool ReadValues(BufferedInput& input, const Entry& entry, std::span<uint32_t> values)
{
    if ((entry.type != TYPE_SHORT && entry.type != TYPE_LONG) || entry.count < values.size())
        return false;
    const size_t valueBytes = entry.type == TYPE_SHORT ? 2 : 4;
    // Turns the number back into the bytes as they stood in the file, so that a short is read from
    // the first two.
    const auto field = std::bit_cast<std::array<uint8_t, kValueFieldBytes>>(entry.field);
    // The entry's own count decides where the values lie, not how many are wanted. Two shorts or
    // one long fit into the field; three shorts do not.
    const bool fits = entry.count <= kValueFieldBytes / valueBytes;
    ByteReader in{fits ? ByteSpan{field} : input.TakeAt(entry.field, values.size() * valueBytes)};
    for (uint32_t& value : values)
        value = entry.type == TYPE_SHORT ? in.U16() : in.U32();
    return in.Ok();
}

// False when the entry describes a variant that we do not decode.
bool ApplyEntry(BufferedInput& input, const Entry& entry, Directory& directory)
{
    // Zero is refused too, which keeps rowsPerStrip usable as a divisor.
    const auto take = [&](uint32_t& value) { return ReadValues(input, entry, {&value, 1}) && value != 0; };
    const auto is = [&](uint32_t wanted) {
        uint32_t value = 0;
        return take(value) && value == wanted;
    };

    switch (entry.tag) {
    case TAG_WIDTH: return take(directory.width);
    case TAG_HEIGHT: return take(directory.height);
    case TAG_ROWS_PER_STRIP: return take(directory.rowsPerStrip);
    case TAG_COMPRESSION: return is(kUncompressed);
    case TAG_FILL_ORDER: return is(kHighBitsFirst);
    case TAG_SAMPLES_PER_PIXEL: return is(kSamples);
    case TAG_PLANAR_CONFIGURATION: return is(kChunky);
    case TAG_SAMPLE_FORMAT: return is(kUnsigned);
    // This tag has to be present, since isRgb starts out false. A missing compression or planar
    // tag, by contrast, is let through.
    case TAG_PHOTOMETRIC: return directory.isRgb = is(kRgb);
    // Only the entry is kept: how many offsets are needed depends on the height and the rows per
    // strip, and the latter has a higher tag and normally comes later.
    case TAG_STRIP_OFFSETS: directory.stripOffsets = entry; return true;
    case TAG_ORIENTATION:
        return take(directory.orientation) &&
               (directory.orientation == kTopLeft || directory.orientation == kBottomLeft);
    case TAG_BITS_PER_SAMPLE: {
        std::array<uint32_t, kSamples> bits{};
        return entry.count == kSamples && ReadValues(input, entry, bits) &&
               bits == std::array{kSampleBits, kSampleBits, kSampleBits};
    }
    // Tags without a case are ignored, among them the strip byte counts; ReadTIFImage finds rows
    // from the width instead.
    default: return true;
    }
}

// Moves `offset` on to the next directory, or to 0 after the last.
std::optional<Directory> ReadDirectory(BufferedInput& input, uint32_t& offset)
{
    const size_t count = ByteReader{input.TakeAt(offset, 2)}.U16();
    if (count > kMostEntries)
        return std::nullopt;
    // All entries, and the next offset that follows them, are read before any entry is applied,
    // because ReadValues may move the input to another place in the file.
    ByteReader in{input.Take(count * kEntryBytes)};
    std::vector<Entry> entries;
    while (in.Remaining() > 0)
        entries.push_back({in.U16(), in.U16(), in.U32(), in.U32()});
    offset = ByteReader{input.Take(4)}.U32();

    Directory directory;
    for (const Entry& entry : entries) {
        if (!ApplyEntry(input, entry, directory))
            return std::nullopt;
    }
    return directory;
}

std::optional<Directory> ReadTIFHeader(BufferedInput& input)
{
    ByteReader in{input.TakeAt(0, 8)};
    if (in.U32() != kSignature)
        return std::nullopt;

    std::optional<Directory> last;
    uint32_t offset = in.U32();
    // The picture comes from the last directory of the chain, but every directory on the way must
    // pass ApplyEntry. A chain that loops never reaches offset 0 and fails once a 257th directory
    // has been read.
    for (int count = 0; offset != 0; ++count) {
        last = ReadDirectory(input, offset);
        if (!last || count == kMostDirectories)
            return std::nullopt;
    }
    // The size is tested before Strips is called, which a height of 0 would upset. Uncompressed
    // pixels take 3 bytes each, so 100 x 60 of them need a file of at least 18000 bytes.
    if (!last || !last->isRgb || ImageDIBBytes(last->Size()) == 0 ||
        last->stripOffsets.count < last->Strips() ||
        uint64_t{kSamples} * last->width * last->height > input.Size())
        return std::nullopt;
    return last;
}

std::optional<BITMAPINFOHEADER> GetTIFImageInfo(BufferedInput& input)
{
    const auto directory = ReadTIFHeader(input);
    if (!directory)
        return std::nullopt;
    BITMAPINFOHEADER info = DescribePicture(directory->Size(), kSamples * kSampleBits, false);
    // The depth given is 24 bits, but the byte size is that of the four-byte image in memory: 16
    // for 2 x 2 pixels.
    info.biSizeImage = DescribeImageDIB(directory->Size()).header.biSizeImage;
    return info;
}

bool ReadTIFImage(BufferedInput& input, const ReadRequest& request)
{
    const auto directory = ReadTIFHeader(input);
    // A strip may be one row, so the offsets of a picture too large to read would be a bomb of their own.
    const bool readable = directory && !IsTooLargeToRead(directory->Size());
    const auto offsets = readable ? ZelAllocArray<uint32_t>(directory->Strips()) : nullptr;
    if (!offsets || !ReadValues(input, directory->stripOffsets, {offsets.get(), directory->Strips()}))
        return false;

    const RowOrder order = directory->orientation == kTopLeft ? RowOrder::TopFirst : RowOrder::BottomFirst;
    return ResampleRows(request, directory->Size(), order, [&](int row, std::span<RGBQUAD> pixels) {
        const size_t rowBytes = kSamples * pixels.size();
        // With 27 rows to a strip, row 30 is row 3 of strip 1 and lies 3 * rowBytes after that
        // strip's offset. Rows within a strip are taken to follow one another without padding.
        const uint64_t strip = offsets[row / directory->rowsPerStrip];
        const ByteSpan stored =
            input.TakeAt(strip + uint64_t{rowBytes} * (row % directory->rowsPerStrip), rowBytes);
        if (stored.empty())
            return false;
        UnpackRedFirst(stored.data(), pixels);
        return true;
    });
}

// Where the strips of a file that we write lie.
struct StripPlan {
    uint64_t rowBytes;
    uint32_t rowsPerStrip;
    uint32_t strips;
    uint64_t pitch; // from one strip to the next: its rows, a spare byte for each, and up to an even number
};

// Aims at strips of up to 8 KB, with at least one row and at most the whole picture. Both sides
// must be positive, as rowBytes is a divisor and clamp needs its bounds in order. 100 x 60 pixels
// give rows of 300 bytes, 27 rows to a strip, 3 strips and a pitch of (301 * 27 + 1) / 2 * 2 =
// 8128.
StripPlan PlanStrips(SIZE size)
{
    constexpr uint64_t kPreferredStripBytes = 8192;
    const uint64_t rowBytes = uint64_t{kSamples} * size.cx;
    const auto rows =
        static_cast<uint32_t>(std::clamp<uint64_t>(kPreferredStripBytes / rowBytes, 1, size.cy));
    return {rowBytes, rows, (size.cy + rows - 1) / rows, ((rowBytes + 1) * rows + 1) / 2 * 2};
}

bool EncodeHeader(const Encoding& encoding, ByteWriter& out)
{
    constexpr uint16_t kEntries = 12;
    constexpr uint32_t kDirectoryOffset = 10;
    // 10 + 2 + 12 * 12 + 4 = 160, and three shorts put the tables at 166. These offsets must match
    // what is written below, byte for byte.
    constexpr uint32_t kSampleBitsOffset = kDirectoryOffset + 2 + kEntries * kEntryBytes + 4;
    constexpr uint32_t kTablesOffset = kSampleBitsOffset + 2 * kSamples;

    const uint32_t width = encoding.size.cx;
    const uint32_t height = encoding.size.cy;
    const StripPlan plan = PlanStrips(encoding.size);
    if (height > UINT16_MAX)
        return false;
    // The offset and the byte count of a single strip fit into their entries; more need a table each.
    const uint32_t tableBytes = plan.strips > 1 ? 4 * plan.strips : 0;
    // With a single strip this equals kTablesOffset, so the strip offset entry is right in both
    // cases: it holds the offset itself or points to the table. Three strips give 166 + 2 * 12 =
    // 190.
    const uint32_t pixelOffset = kTablesOffset + 2 * tableBytes;
    // Offsets in the file have 32 bits.
    if (pixelOffset + plan.pitch * plan.strips > UINT32_MAX)
        return false;
    // The last strip may be shorter: of 60 rows at 27 to a strip, strip 2 holds 60 - 54 = 6.
    const auto bytesOfStrip = [&](uint32_t strip) {
        return static_cast<uint32_t>(plan.rowBytes *
                                     std::min(plan.rowsPerStrip, height - strip * plan.rowsPerStrip));
    };

    // TIFF wants entries in ascending order of tag, so a new one must go in its place and be
    // counted in kEntries.
    const Entry entries[kEntries] = {
        {TAG_SUBFILE_TYPE, TYPE_SHORT, 1, kFullResolution},
        {TAG_WIDTH, TYPE_LONG, 1, width},
        {TAG_HEIGHT, TYPE_LONG, 1, height},
        {TAG_BITS_PER_SAMPLE, TYPE_SHORT, kSamples, kSampleBitsOffset},
        {TAG_COMPRESSION, TYPE_SHORT, 1, kUncompressed},
        {TAG_PHOTOMETRIC, TYPE_SHORT, 1, kRgb},
        {TAG_STRIP_OFFSETS, TYPE_LONG, plan.strips, kTablesOffset},
        {TAG_ORIENTATION, TYPE_SHORT, 1, kTopLeft},
        {TAG_SAMPLES_PER_PIXEL, TYPE_SHORT, 1, kSamples},
        {TAG_ROWS_PER_STRIP, TYPE_LONG, 1, plan.rowsPerStrip},
        {TAG_STRIP_BYTE_COUNTS, TYPE_LONG, plan.strips,
         tableBytes ? kTablesOffset + tableBytes : bytesOfStrip(0)},
        {TAG_PLANAR_CONFIGURATION, TYPE_SHORT, 1, kChunky},
    };

    out.U32(kSignature);
    out.U32(kDirectoryOffset);
    out.U16(static_cast<uint16_t>(height)); // the rows written, in a gap that readers pass over
    out.U16(kEntries);
    for (const Entry& entry : entries) {
        out.U16(entry.tag);
        out.U16(entry.type);
        out.U32(entry.count);
        out.U32(entry.field);
    }
    out.U32(0); // no further directory
    for (uint32_t i = 0; i < kSamples; ++i)
        out.U16(kSampleBits);
    if (tableBytes) {
        for (uint32_t strip = 0; strip < plan.strips; ++strip)
            out.U32(static_cast<uint32_t>(pixelOffset + plan.pitch * strip));
        for (uint32_t strip = 0; strip < plan.strips; ++strip)
            out.U32(bytesOfStrip(strip));
    }
    return true;
}

uint8_t* EncodeRow(const Encoding& encoding, int row, std::span<const RGBQUAD> pixels, uint8_t* out)
{
    // The plan follows from the size alone, so it is the same one that EncodeHeader laid out.
    const StripPlan plan = PlanStrips(encoding.size);
    // The gap after a strip is written ahead of the next strip's first row: 8128 - 27 * 300 = 28
    // zeros before row 27 of a 100 x 60 picture. `out` needs room for the gap and the row
    // together.
    if (row > 0 && row % plan.rowsPerStrip == 0)
        out = std::fill_n(out, plan.pitch - plan.rowBytes * plan.rowsPerStrip, 0);
    return PackRedFirst(pixels, out);
}

} // namespace

// Top row first must agree with the kTopLeft that EncodeHeader writes.
const PictureFormat kTiffFormat{
    "TIF", GetTIFImageInfo, ReadTIFImage, RowOrder::TopFirst, EncodeHeader, EncodeRow, nullptr,
};
