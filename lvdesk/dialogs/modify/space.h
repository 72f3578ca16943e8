// The Space dialog and its twin, the Morph dialog.
#pragma once

#include "common/win32.h"
#include "lvdesk/dialogs/modify/reference.h"

enum class SpaceKind { Space, Morph };

// A property that may pass gradually from the first element's value to the last one's.
struct Blend {
    bool on = false;
    int acceleration = 0; // all accelerations are those of GetAcceleration
};

struct SpaceMorphRequest {
    SpaceKind kind = SpaceKind::Space;
    int count = 5; // of the elements to create
    Blend color{};
    Blend transparency{};
    Blend size{};              // Space only
    Blend rotation{};          // Space only
    int shapeAcceleration = 0; // Morph only
    Reference reference{};
    int horizontalAcceleration = 0; // also along a path
    int verticalAcceleration = 0;
    bool rotateOnPath = false;
};

// Cancel leaves the request as it was.
PathDialogResult EditSpaceMorphRequest(HWND owner, SpaceMorphRequest& request, int selectedCount,
                                       bool pathActive);
