// Keeps every scene window at a size in which its page can be shown.
#pragma once

#include "common/win32.h"

// Tile and Cascade. An arrangement that leaves some scene without a view is taken back, with two beeps.
void TileDocuments();
void CascadeDocuments();

// Carries out the system command SC_SIZE. A size that leaves the scene without a view is taken back.
void LetUserResize(HWND window, WPARAM systemCommand, LPARAM position);

// After any other change of size: a window without a view is maximised, or restored if it was.
void KeepViewMappable(HWND window);
