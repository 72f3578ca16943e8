// The crop-and-scale loop that every picture format feeds with rows.
#pragma once

#include "lvdesk/pictures/image_dib.h"

#include <functional>

enum class RowOrder { BottomFirst, TopFirst };

enum class Scaling { None, ToImageSize };

struct ReadRequest {
    ImageDIB& image;
    const RECT* crop;
    Scaling scaling;
};

// Fills `pixels` with a whole row. Rows count in the order of the file and are asked for in rising
// order, each at most once.
using RowDecoder = std::function<bool(int row, std::span<RGBQUAD> pixels)>;

// Every target pixel is one source pixel: of n target columns, column i takes column i * width / n of
// the crop, and rows are picked likewise in the order of the file.
bool ResampleRows(const ReadRequest& request, SIZE pictureSize, RowOrder order, const RowDecoder& decodeRow);
