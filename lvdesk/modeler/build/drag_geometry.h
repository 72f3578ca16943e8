// What a drag makes of each type of element. Arithmetic only.
#pragma once

#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/element.h"

// Sets the position and the geometry that a drag between two points gives; an arc becomes a whole ellipse.
// `aspect` is the page's, 1 for square units. Answers the size to show, whose signs follow the drag.
SIZE ApplyDrag(GE* ge, POINT press, POINT cursor, BuildDrawMode mode, double aspect);

// Where the ray from the arc's centre through `toward` meets its ellipse; both are relative to the centre.
POINT ProjectOntoArc(const ArcData& arc, POINT toward);
