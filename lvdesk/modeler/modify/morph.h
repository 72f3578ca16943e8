// Morph: beziers whose shapes lead step by step from one element's outline to another's.
#pragma once

#include "lvdesk/dialogs/modify/space.h"
#include "lvdesk/modeler/modify/operation.h"

// One undo step. The beziers follow `path` unless it is null. False, with nothing changed, unless there are
// exactly two elements and both have an outline, or when memory runs out.
bool MorphGE(HDC dc, const SpaceMorphRequest& request, Elements elements, const GE* path);
