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
