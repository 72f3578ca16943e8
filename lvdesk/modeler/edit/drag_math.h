// What a cursor movement means for each drag tool. Arithmetic only.
#pragma once

#include "lvdesk/scene/element.h"

struct FloatPair {
    float x, y;
};

// The cursor, moved onto the horizontal, the vertical or a diagonal through the press point.
POINT ConstrainToAxes(POINT press, POINT cursor);

// The scale after a stretch. `press` and `cursor` are pixels from the transform centre; an axis on which the
// press lies on the centre is held. The result is never zero or infinite.
FloatPair StretchedScale(const GEPlacement& start, POINT press, POINT cursor, bool uniform);

// What a drag of that many pixels adds to the shear of an element with these flags.
FloatPair ShearChange(POINT pixels, GEFlags flags);

// What a drag about `center` adds to the angle of an element with these flags: half a turn at most.
float AngleChange(POINT center, POINT press, POINT cursor, GEFlags flags);
