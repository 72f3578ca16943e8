/*
 * Writes a picture in strips, so that a caller need not hold all of it in memory. WriteImageHeader
 * creates the ImageFile and writes the header, WriteImageStrip encodes rows through the format,
 * and CloseImageFile adds any trailer and commits. The ImageFile carries the state between them:
 * its count of rows numbers each row for the encoder and must reach the height before the commit.
 */
#include "lvdesk/pictures/picture_writer.h"

#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/pictures/formats/format.h"
#include "lvdesk/pictures/formats/pixel_rows.h"

struct ImageFile {
    const PictureFormat& format;
    Encoding encoding;
    ReplacingFile output;
    ZelPtr<RGBQUAD[]> widenedRow;
    ZelPtr<uint8_t[]> encodedRow;
    int rowsWritten = 0;
};

// Defined here because ImageFile is a complete type only in this source, and delete needs that.
void ImageFileDeleter::operator()(ImageFile* file) const
{
    delete file;
}

namespace {

bool WriteRow(ImageFile& file, const uint8_t* row, int rowBits)
{
    const size_t width = file.encoding.size.cx;
    const auto* pixels = reinterpret_cast<const RGBQUAD*>(row);
    // Encoders take four-byte pixels: 32-bit rows are passed on in place, 24-bit rows are widened
    // first.
    if (rowBits == 24) {
        UnpackTrueColor(row, rowBits, {file.widenedRow.get(), width});
        pixels = file.widenedRow.get();
    }
    uint8_t* const encoded = file.encodedRow.get();
    const uint8_t* const end =
        file.format.encodeRow(file.encoding, file.rowsWritten++, {pixels, width}, encoded);
    return file.output.Write({encoded, end});
}

} // namespace

OwnedImageFile WriteImageHeader(const char* path, SIZE size, ImageStyle style)
{
    const PictureFormat* format = FindPictureFormat(path);
    const Encoding encoding{size, style};
    ByteWriter header;
    // The sides are tested before encodeHeader runs, because the TIFF encoder divides by the row
    // length.
    if (!format || size.cx <= 0 || size.cy <= 0 || !format->encodeHeader(encoding, header))
        return nullptr;

    OwnedImageFile file{new ImageFile{*format, encoding, ReplacingFile{path}, ZelAllocArray<RGBQUAD>(size.cx),
                                      ZelAllocArray<uint8_t>(MostEncodedRowBytes(size.cx))}};
    if (!file->widenedRow || !file->encodedRow || !file->output.Write(header.Written()))
        return nullptr;
    return file;
}

bool TakesTopStripFirst(const ImageFile& file)
{
    return file.format.writtenOrder == RowOrder::TopFirst;
}

bool WriteImageStrip(ImageFile& file, const void* rows, int rowCount, int rowBits)
{
    const SIZE size = file.encoding.size;
    if ((rowBits != 24 && rowBits != 32) || rowCount < 0 || rowCount > size.cy - file.rowsWritten)
        return false;

    // Rows are padded to four bytes: 3 pixels of 24 bits fill 9 bytes but lie 12 apart.
    const auto rowBytes = static_cast<size_t>(DIBRowBytes(size.cx, rowBits));
    for (int i = 0; i < rowCount; ++i) {
        // A strip holds its bottom row first. For a format written from the top, a strip of 4 rows
        // is taken as 3, 2, 1, 0, and the caller must bring the top strip first.
        const int row = TakesTopStripFirst(file) ? rowCount - 1 - i : i;
        if (!WriteRow(file, static_cast<const uint8_t*>(rows) + rowBytes * row, rowBits)) {
            AuxDebugPrint("write failed in %s\n", Format(kLogWriteStrip, file.format.name).c_str());
            return false;
        }
    }
    return true;
}

// Takes ownership, so the ImageFile is destroyed on return whether or not it was committed.
bool CloseImageFile(OwnedImageFile file)
{
    if (!file || file->rowsWritten != file->encoding.size.cy)
        return false;
    ByteWriter trailer;
    if (file->format.encodeTrailer)
        file->format.encodeTrailer(file->encoding, trailer);
    return file->output.Write(trailer.Written()) && file->output.Commit();
}

bool WriteImage(const char* path, const ImageDIB& image, ImageStyle style)
{
    OwnedImageFile file = WriteImageHeader(path, image.Size(), style);
    return file && WriteImageStrip(*file, image.Pixels(), image.header.biHeight, 32) &&
           CloseImageFile(std::move(file));
}
