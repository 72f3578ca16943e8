// The mouse in a scene's logical units, and the modifier keys.
#pragma once

#include "common/win32.h"

struct MouseState {
    POINT position;
    bool leftDown;
    bool rightDown;
};

// As it is now.
MouseState GetMousePosition(HDC dc);
// As it was at the mouse message with this position word.
MouseState GetMouseMessagePosition(HDC dc, LPARAM position);

// As they are now.
bool IsAltDown();
