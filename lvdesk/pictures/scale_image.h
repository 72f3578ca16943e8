// Drawing a picture file on a device context.
#pragma once

#include "common/win32.h"

// Draws the picture, or its crop, scaled to the device size of `area` (logical units, edges included). False
// when the picture cannot be read, memory runs out or the device refuses the pixels.
bool ScaleImage(HDC dc, const RECT& area, const char* path, const RECT* crop = nullptr);
