// The window that shows one picture, fitted into it with its aspect kept.
#pragma once

#include "lvdesk/pictures/image_dib.h"

#include <string>

// The title is the picture's path, or "Untitled". `fullSize` is false for a picture that was reduced to fit
// into memory. Null, after telling the user, when there is no room for another document.
HWND CreateImageWindow(const std::string& title, OwnedImageDIB image, bool fullSize = true);

// Brings back the picture from before the last plug-in ran.
void UndoImage(HDC dc);
