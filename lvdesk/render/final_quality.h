// The finest curves and bitmaps of the graphics layer, for one scope.
#pragma once

#include "common/guards.h"
#include "gdx32/gdx32.h"

class [[nodiscard]] FinalQuality : Pinned {
public:
    FinalQuality() { ZelSetModeState(ZEL_MODE_FINAL); }
    ~FinalQuality() { ZelSetModeState(previous_); }

private:
    int previous_ = ZelGetModeState();
};
