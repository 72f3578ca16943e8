// Writing BMP, Targa, PCX and TIFF files, whole or in strips. The format follows from the file's
// name. A file of that name is replaced only once the new picture is complete.
#pragma once

#include "lvdesk/pictures/image_dib.h"

#include <memory>

// How the pixels are stored. BMP takes 8 (dithered), 24 or 32 bits, Targa 16, 24 or 32, PCX 8
// (dithered) or 24; TIFF always stores 24. Only Targa leaves compression to choice.
struct ImageStyle {
    int bits = 24;
    bool compressed = false;
};

bool WriteImage(const char* path, const ImageDIB& image, ImageStyle style);

// A picture on its way to disk. Dropping it without CloseImageFile abandons the picture and leaves
// nothing behind, so callers never delete a file after a failure or a stop.
struct ImageFile;
struct ImageFileDeleter {
    void operator()(ImageFile* file) const;
};
using OwnedImageFile = std::unique_ptr<ImageFile, ImageFileDeleter>;

// Null when the format cannot hold the size or the style, or the file cannot be created.
OwnedImageFile WriteImageHeader(const char* path, SIZE size, ImageStyle style);

// True when the strips must come from the top of the picture down (PCX, TIFF), false when from the
// bottom up (BMP, Targa).
bool TakesTopStripFirst(const ImageFile& file);

// Appends `rowCount` rows that lie in memory as in a device-independent bitmap of `rowBits` (24 or
// 32) bits per pixel: bottom row first, each padded to four bytes. Rows beyond the picture's height fail.
bool WriteImageStrip(ImageFile& file, const void* rows, int rowCount, int rowBits);

// Puts the file in place. Fails when rows are missing or any write failed.
bool CloseImageFile(OwnedImageFile file);
