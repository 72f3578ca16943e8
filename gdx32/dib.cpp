// Transfers between device contexts and device-independent bitmaps.
#include "common/export.h"
#include "gdx32/gdx32.h"
#include "gdx32/state.h"
#include "gdx32/transfer.h"
#include "gdx32/transform.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr size_t kBandBytes = 1 << 20;
constexpr int kNoMemoryForCopy = -1;
// A 32-bit picture up to this size as plain pixels goes to the device in one piece, anything larger in
// bands of the second size: everything that the program renders stays whole.
constexpr std::uint64_t kMostWholeCopyBytes = 64 << 20;
constexpr size_t kCopyBandBytes = 16 << 20;

size_t RowBytes(const BITMAPINFOHEADER& header)
{
    return static_cast<size_t>((std::uint64_t{header.biBitCount} * std::max<LONG>(header.biWidth, 0) + 31) /
                               32 * 4);
}

int RowCount(const BITMAPINFOHEADER& header)
{
    return std::abs(header.biHeight);
}

// A header for the same picture as plain blue, green and red bytes.
BITMAPINFO PlainInfo(const BITMAPINFOHEADER& header, WORD bitsPerPixel)
{
    return {{sizeof header, header.biWidth, header.biHeight, 1, bitsPerPixel, BI_RGB, 0, 0, 0, 0, 0}, {}};
}

// A header with room for whatever colours or masks follow it.
struct BandInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

BandInfo CopyInfo(const BITMAPINFO& info)
{
    BandInfo copy{info.bmiHeader, {}};
    size_t entries = copy.header.biCompression == BI_BITFIELDS ? 3 : 0;
    if (copy.header.biBitCount <= 8)
        entries = copy.header.biClrUsed ? copy.header.biClrUsed : 1u << copy.header.biBitCount;
    std::memcpy(copy.colors, reinterpret_cast<const BYTE*>(&info) + sizeof copy.header,
                std::min(entries, std::size(copy.colors)) * sizeof(RGBQUAD));
    copy.header.biSizeImage = 0;
    return copy;
}

int Stretch(HDC dc, const Area& to, const Area& from, const void* bits, const BITMAPINFO& info)
{
    const int lines = StretchDIBits(dc, to.x, to.y, to.width, to.height, from.x, from.y, from.width,
                                    from.height, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    return lines == static_cast<int>(GDI_ERROR) ? 0 : std::abs(lines);
}

// Gives `rows` rows of the band's form from the `first` stored row on; null when memory runs out.
using BandRows = std::function<const BYTE*(int first, int rows)>;

// The bands go from the bottom of the destination upward, and each holds about `bandBytes`.
int StretchInBands(HDC dc, const Area& to, const Area& from, const BITMAPINFO& info, size_t bandBytes,
                   const BandRows& rowsAt)
{
    const size_t rowBytes = RowBytes(info.bmiHeader);
    if (rowBytes == 0) {
        MessageBoxA(nullptr, "Error detected reading file!", "Operation Failed", kLibraryBox | MB_ICONERROR);
        return 0;
    }
    const int rowCount = RowCount(info.bmiHeader);
    if (from.y < 0 || from.height > rowCount - from.y)
        return 0;

    const bool topDown = info.bmiHeader.biHeight < 0;
    const int bandRows = static_cast<int>(std::clamp<size_t>(bandBytes / rowBytes, 1, INT_MAX));
    const auto edgeAbove = [&](int rows) { return to.y + to.height - MulDiv(rows, to.height, from.height); };
    BandInfo band = CopyInfo(info);
    int lines = 0;
    for (int done = 0; done < from.height; done += bandRows) {
        const int rows = std::min(bandRows, from.height - done);
        const int top = edgeAbove(done + rows);
        const Area share{to.x, top, to.width, edgeAbove(done) - top};
        if (DeviceArea(dc, share).height == 0)
            continue;
        const BYTE* const stored = rowsAt(topDown ? rowCount - (from.y + done + rows) : from.y + done, rows);
        if (!stored)
            return kNoMemoryForCopy;
        band.header.biHeight = topDown ? -rows : rows;
        lines = Stretch(dc, share, {from.x, 0, from.width, rows}, stored,
                        *reinterpret_cast<const BITMAPINFO*>(&band));
        if (lines == 0)
            break;
    }
    return lines;
}

// For drivers that refuse a large bitmap.
int StretchWholeOrInBands(HDC dc, const Area& to, const Area& from, const BYTE* bits, const BITMAPINFO& info)
{
    const int lines = Stretch(dc, to, from, bits, info);
    const size_t rowBytes = RowBytes(info.bmiHeader);
    return lines ? lines : StretchInBands(dc, to, from, info, kBandBytes, [&](int first, int) {
        return bits + first * rowBytes;
    });
}

// The rows as blue, green and red bytes, each row padded to four bytes.
void CopyPlainRows(const BYTE* pixel, int width, int rows, size_t rowBytes, BYTE* copy)
{
    for (int y = 0; y < rows; ++y) {
        BYTE* const row = copy + y * rowBytes;
        for (int x = 0; x < width; ++x, pixel += sizeof(RGBQUAD))
            std::memcpy(row + x * sizeof(RGBTRIPLE), pixel, sizeof(RGBTRIPLE));
    }
}

// The fourth byte of a 32-bit pixel must not reach the device, and not every printer takes such pixels. A
// large picture goes over in bands, so that neither this copy nor the system's own of what it is given
// comes near the picture's size.
int DrawDib(HDC dc, const Area& to, const Area& from, const void* bits, const BITMAPINFO& info)
{
    const auto* pixels = static_cast<const BYTE*>(bits);
    if (info.bmiHeader.biBitCount != 32)
        return StretchWholeOrInBands(dc, to, from, pixels, info);

    const BITMAPINFO narrow = PlainInfo(info.bmiHeader, 24);
    const int width = narrow.bmiHeader.biWidth;
    const size_t rowBytes = RowBytes(narrow.bmiHeader);
    const int rowCount = RowCount(narrow.bmiHeader);
    const size_t pixelRowBytes = static_cast<size_t>(width) * sizeof(RGBQUAD);
    if (std::uint64_t{rowBytes} * rowCount <= kMostWholeCopyBytes) {
        const auto copy = ZelAllocArray<BYTE>(std::uint64_t{rowBytes} * rowCount);
        if (!copy)
            return kNoMemoryForCopy;
        CopyPlainRows(pixels, width, rowCount, rowBytes, copy.get());
        return StretchWholeOrInBands(dc, to, from, copy.get(), narrow);
    }
    const size_t bandRows = std::max<size_t>(kCopyBandBytes / rowBytes, 1);
    const auto band = ZelAllocArray<BYTE>(std::uint64_t{rowBytes} * bandRows);
    if (!band)
        return kNoMemoryForCopy;
    return StretchInBands(dc, to, from, narrow, kCopyBandBytes, [&](int first, int rows) {
        CopyPlainRows(pixels + first * pixelRowBytes, width, rows, rowBytes, band.get());
        return band.get();
    });
}

int Read32BitLines(HDC dc, HBITMAP bitmap, UINT start, UINT lines, RGBQUAD* pixels, const BITMAPINFO& info)
{
    BITMAPINFO plain = PlainInfo(info.bmiHeader, 32);
    const int read = GetDIBits(dc, bitmap, start, lines, pixels, &plain, DIB_RGB_COLORS);
    for (RGBQUAD& pixel : std::span{pixels, read * RowBytes(plain.bmiHeader) / sizeof(RGBQUAD)})
        pixel.rgbReserved = 0;
    return read;
}

} // namespace

int WINAPI ZelStretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT,
                            DWORD)
{
    return Exported(0, {bits, info}, [&] {
        return DrawDib(dc, MapArea(dc, {x, y, width, height}),
                       MapArea(dc, {sourceX, sourceY, sourceWidth, sourceHeight}), bits, *info);
    });
}

int WINAPI ZelSetDIBitsToDevice(HDC dc, int x, int y, DWORD, DWORD, int sourceX, int sourceY, UINT,
                                UINT lines, const void* bits, const BITMAPINFO* info, UINT)
{
    return Exported(0, {bits, info}, [&] {
        POINT origin = MapPoint(dc, x, y);
        LPtoDP(dc, &origin, 1);
        // A size that is taken to logical units and back can be a pixel off, which would repeat or drop a
        // row.
        const InDevicePixels unmapped{dc};
        const int width = info->bmiHeader.biWidth;
        return DrawDib(dc, {origin.x, origin.y, width, RowCount(info->bmiHeader)},
                       {sourceX, sourceY, width, static_cast<int>(lines)}, bits, *info);
    });
}

int WINAPI ZelGetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                        UINT usage)
{
    // Without bits, GetDIBits only fills in the header.
    return Exported(0, {info}, [&] {
        if (bits && info->bmiHeader.biBitCount == 32)
            return Read32BitLines(dc, bitmap, start, lines, static_cast<RGBQUAD*>(bits), *info);
        const int read = GetDIBits(dc, bitmap, start, lines, bits, info, usage);
        if (read || !bits)
            return read;

        auto* row = static_cast<BYTE*>(bits);
        for (UINT line = start; line < lines; ++line, row += RowBytes(info->bmiHeader)) {
            if (!GetDIBits(dc, bitmap, line, 1, row, info, usage))
                return 0;
        }
        return static_cast<int>(start < lines);
    });
}
