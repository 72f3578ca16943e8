// Reading BMP, Targa, PCX and TIFF files. The format follows from the file's name.
//
// A crop is in picture pixels from the top-left corner, with all four edges included; null stands
// for the whole picture. A crop that leaves the picture is refused.
#pragma once

#include "lvdesk/pictures/image_dib.h"

#include <optional>

// Size and depth of the picture. Nothing when the file is missing, is a variant that we do not
// decode or is too short for its size, so an answer is safe to allocate by. `outOfMemory`, when given, tells
// whether nothing came for want of memory, which says nothing about the file.
std::optional<BITMAPINFOHEADER> GetImageInfo(const char* path, bool* outOfMemory = nullptr);
std::optional<SIZE> GetImageSize(const char* path, bool* outOfMemory = nullptr);

// Reads the picture or the crop at its natural size into an image that was created with that size.
bool ReadImage(const char* path, ImageDIB& image, const RECT* crop = nullptr);

// Reads the picture or the crop scaled, without filtering, to the size that `image` was created with.
bool ScaleImageToDIB(const char* path, ImageDIB& image, const RECT* crop = nullptr);
