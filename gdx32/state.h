// Inside the library: the drawing quality and the flags that all contexts share.
#pragma once

#include "gdx32/gdx32.h"

struct DrawingState {
    int mode = ZEL_MODE_INTERACTIVE;
    int previewLevel = 4;
    int curveSteps = 5; // straight pieces per bezier segment
    int fillType = 0;
    BOOL overflowed = FALSE;
    BOOL stretchFailed = FALSE;
};

inline DrawingState gState;

// The library's message boxes have no owner. Task-modal, they still disable the program's windows, so that
// nothing is closed or changed under the work that they interrupt. The urgent ones stay in front of all else.
constexpr UINT kLibraryBox = MB_OK | MB_TASKMODAL;
constexpr UINT kUrgentLibraryBox = kLibraryBox | MB_TOPMOST;
