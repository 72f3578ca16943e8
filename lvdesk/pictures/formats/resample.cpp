/*
 * Fills an ImageDIB from decoded rows, cropping and scaling by picking pixels without blending.
 * ResampleRows checks the crop and the sizes, works out which row of the file each target row
 * needs and has the decoder supply it; ScaleRow then picks the columns. Rows are asked for in file
 * order, so a decoder can run through its input without going back.
 */
#include "lvdesk/pictures/formats/resample.h"

#include "common/rect.h"

#include <algorithm>

namespace {

bool LiesInside(const RECT& crop, SIZE picture)
{
    return crop.left >= 0 && crop.left <= crop.right && crop.right < picture.cx && crop.top >= 0 &&
           crop.top <= crop.bottom && crop.bottom < picture.cy;
}

// Finds i * source / target without a division for each pixel. For 5 source and 3 target pixels,
// step is 1 and remainder 2, which takes positions 0, 1 and 3.
void ScaleRow(std::span<const RGBQUAD> source, std::span<RGBQUAD> target)
{
    const size_t step = source.size() / target.size();
    const size_t remainder = source.size() % target.size();
    size_t position = 0;
    size_t error = 0;
    for (RGBQUAD& pixel : target) {
        pixel = source[position];
        position += step;
        error += remainder;
        if (error >= target.size()) {
            error -= target.size();
            ++position;
        }
    }
}

} // namespace

bool ResampleRows(const ReadRequest& request, SIZE pictureSize, RowOrder order, const RowDecoder& decodeRow)
{
    const RECT crop = request.crop ? *request.crop : RECT{0, 0, pictureSize.cx - 1, pictureSize.cy - 1};
    ImageDIB& image = request.image;
    const SIZE target = image.Size();
    if (!LiesInside(crop, pictureSize) || ImageDIBBytes(target) == 0 || IsTooLargeToRead(pictureSize))
        return false;
    const SIZE source{InclusiveWidth(crop), InclusiveHeight(crop)};
    // The file may have changed since the caller sized the image by it.
    if (request.scaling == Scaling::None && source != target)
        return false;

    const auto buffer = ZelAllocArray<RGBQUAD>(pictureSize.cx);
    if (!buffer)
        return false;
    const std::span<RGBQUAD> wholeRow{buffer.get(), static_cast<size_t>(pictureSize.cx)};
    const bool keepsColumns = source.cx == pictureSize.cx && source.cx == target.cx;
    const bool topFirst = order == RowOrder::TopFirst;
    // The crop counts from the top, so in a file stored bottom first a crop ending at row 7 of 10
    // starts at row 2.
    const int firstRow = topFirst ? crop.top : pictureSize.cy - 1 - crop.bottom;

    image = DescribeImageDIB(target);
    int decodedRow = -1;
    std::span<RGBQUAD> previous;
    for (int i = 0; i < target.cy; ++i) {
        const int row = firstRow + static_cast<int>(int64_t{i} * source.cy / target.cy);
        const std::span<RGBQUAD> pixels = image.Row(topFirst ? target.cy - 1 - i : i);
        // When enlarging, several target rows share one source row. It is copied, since a decoder
        // that reads a stream cannot deliver it twice.
        if (row == decodedRow)
            std::ranges::copy(previous, pixels.begin());
        else if (!decodeRow(row, keepsColumns ? pixels : wholeRow))
            return false;
        else if (!keepsColumns)
            ScaleRow(wholeRow.subspan(crop.left, source.cx), pixels);
        decodedRow = row;
        previous = pixels;
    }
    return true;
}
