// Reading BMP, Targa, PCX and TIFF files. The format follows from the file's name.
//
// A crop is in picture pixels from the top-left corner, with all four edges included; null stands
// for the whole picture. A crop that leaves the picture is refused.
#pragma once

#include "lvdesk/pictures/image_dib.h"

#include <optional>

// Why a picture gave nothing.
enum class PictureFault {
    None,
    Unreadable, // missing, damaged, or a variant that we do not decode
    NoMemory,   // memory ran out on the way, which says nothing about the file
    TooLarge,   // more pixels than kMostPicturePixels, which holds until the file changes
};

// Size and depth of the picture. Nothing when the file is missing, is a variant that we do not
// decode, is too short for its size or holds a picture too large to read, so an answer is safe to allocate
// by. `fault`, when given, tells why nothing came.
std::optional<BITMAPINFOHEADER> GetImageInfo(const char* path, PictureFault* fault = nullptr);
std::optional<SIZE> GetImageSize(const char* path, PictureFault* fault = nullptr);

// Reads the picture or the crop at its natural size into an image that was created with that size. A
// picture too large to read is refused before a row is decoded, by these two as by GetImageInfo.
bool ReadImage(const char* path, ImageDIB& image, const RECT* crop = nullptr);

// Reads the picture or the crop scaled, without filtering, to the size that `image` was created with.
bool ScaleImageToDIB(const char* path, ImageDIB& image, const RECT* crop = nullptr);
