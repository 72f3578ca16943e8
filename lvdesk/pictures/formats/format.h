// What a picture format supplies to the readers and writers.
#pragma once

#include "lvdesk/pictures/formats/buffered_input.h"
#include "lvdesk/pictures/formats/resample.h"
#include "lvdesk/pictures/picture_writer.h"

#include <optional>

// The picture that is being written.
struct Encoding {
    SIZE size;
    ImageStyle style;
};

// Room for the longest row that any format can make of `width` pixels: PCX may double each of a
// pixel's three bytes, and TIFF leaves a gap after a strip.
constexpr uint64_t MostEncodedRowBytes(int width)
{
    return 6 * static_cast<uint64_t>(width) + 4096;
}

struct PictureFormat {
    const char* name;

    // Nothing unless the file is a variant that `read` decodes and is long enough for its size.
    std::optional<BITMAPINFOHEADER> (*describe)(BufferedInput& input);
    bool (*read)(BufferedInput& input, const ReadRequest& request);

    RowOrder writtenOrder;
    // False when the format cannot hold the size or the style.
    bool (*encodeHeader)(const Encoding& encoding, ByteWriter& out);
    // `row` counts in the order of the file. Returns the end of what it wrote to `out`.
    uint8_t* (*encodeRow)(const Encoding& encoding, int row, std::span<const RGBQUAD> pixels, uint8_t* out);
    // May be null.
    void (*encodeTrailer)(const Encoding& encoding, ByteWriter& out);
};

// The file header and the shortest info header of a BMP file.
constexpr uint32_t kBmpHeadersBytes = 54;

extern const PictureFormat kBmpFormat;
extern const PictureFormat kPcxFormat;
extern const PictureFormat kTargaFormat;
extern const PictureFormat kTiffFormat;

// Null when the name is not that of a picture file.
const PictureFormat* FindPictureFormat(const char* path);

// The answer of `describe` for a format that has no such header of its own.
BITMAPINFOHEADER DescribePicture(SIZE size, int bits, bool compressed);
