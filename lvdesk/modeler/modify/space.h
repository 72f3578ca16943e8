// Space: spreads elements between two others, and blends their properties from the one to the other.
#pragma once

#include "lvdesk/dialogs/modify/space.h"
#include "lvdesk/modeler/modify/operation.h"

// One undo step. The first and the last of `elements` are the ends; if they are all, copies of the first are
// made to stand between them. They follow `path` unless it is null. A failure changes nothing.
bool SpaceObjectsGE(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path);
