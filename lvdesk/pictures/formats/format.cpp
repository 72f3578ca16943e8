/*
 * Finds the functions of a picture format by the file's extension, and builds a plain info header
 * for formats without one.
 */
#include "lvdesk/pictures/formats/format.h"

#include "lvdesk/pictures/file_type.h"

const PictureFormat* FindPictureFormat(const char* path)
{
    switch (GetFileTypeCode(path)) {
    case FT_BMP: return &kBmpFormat;
    case FT_PCX: return &kPcxFormat;
    case FT_TGA: return &kTargaFormat;
    case FT_TIF: return &kTiffFormat;
    // Known types that are no pictures, such as FT_DXF, end here too.
    default: return nullptr;
    }
}

BITMAPINFOHEADER DescribePicture(SIZE size, int bits, bool compressed)
{
    // Here BI_RLE8 only says that the file is compressed, whatever its depth: a 24-bit PCX gets it
    // too.
    const DWORD compression = compressed ? BI_RLE8 : BI_RGB;
    return {
        sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, static_cast<WORD>(bits), compression, 0, 0, 0, 0, 0};
}
