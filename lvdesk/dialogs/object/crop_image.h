// The Crop Image dialog.
#pragma once

#include "common/win32.h"

#include <string>

// Lets the user choose a part of a picture file: in its pixels, all four edges included. False, with the
// crop untouched, when cancelled.
bool CropImage(HWND owner, const std::string& path, RECT& crop);
