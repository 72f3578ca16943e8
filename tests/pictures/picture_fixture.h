// Shared by the tests of reading and of writing pictures.
#pragma once

#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/pictures/picture_writer.h"
#include "tests/support/host.h"
#include "tests/support/picture.h"

#include <bit>

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

inline Bytes Slice(const Bytes& bytes, size_t offset, size_t count)
{
    // A range that runs past the end gives no bytes at all, not a shortened piece.
    return offset + count <= bytes.size() ? Bytes(&bytes[offset], &bytes[offset] + count) : Bytes{};
}

inline Picture ToPicture(ImageDIB& image)
{
    Picture picture{image.Size().cx, image.Size().cy, {}};
    // Row 0 of the image is the bottom one, while a Picture lists its pixels from the top, so the
    // rows are taken last to first.
    for (int row = picture.height - 1; row >= 0; --row) {
        for (const RGBQUAD pixel : image.Row(row))
            picture.pixels.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
    }
    return picture;
}

// `colorAt(x, y)` counts y from the top.
inline OwnedImageDIB MakeImage(SIZE size, auto colorAt)
{
    OwnedImageDIB image = CreateImageDIB(size);
    for (int y = 0; y < size.cy; ++y) {
        // COLORREF keeps red in its lowest byte and RGBQUAD keeps blue there, hence the swap
        // before the bits are reused.
        for (int x = 0; x < size.cx; ++x)
            image->Row(size.cy - 1 - y)[x] = std::bit_cast<RGBQUAD>(SwapRedAndBlue(colorAt(x, y)));
    }
    return image;
}

// Empty when the file is refused.
inline Picture ReadPicture(const std::string& path)
{
    // The image gets the file's exact size, as ReadImage refuses one of another size.
    const auto size = GetImageSize(path.c_str());
    const OwnedImageDIB image = size ? CreateImageDIB(*size) : nullptr;
    return image && ReadImage(path.c_str(), *image) ? ToPicture(*image) : Picture{};
}

inline Picture WithFiveBitChannels(Picture picture)
{
    // The mask clears the low three bits of a channel: 191 becomes 184.
    for (COLORREF& color : picture.pixels)
        color &= 0xF8F8F8;
    return picture;
}

inline testing::AssertionResult Succeeds(const std::string& command)
{
    const HostResult result = RunHostCommand(command);
    return testing::AssertionResult{result.status == 0} << command << ": " << result.output;
}
