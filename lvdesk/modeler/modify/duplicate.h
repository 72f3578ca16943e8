// Duplicate: copies whose size, rotation and offset change from each to the next.
#pragma once

#include "lvdesk/dialogs/modify/duplicate.h"
#include "lvdesk/modeler/modify/operation.h"

// One undo step, which the user may stop early. A failure changes nothing.
bool DuplicateGE(HDC dc, const DuplicateParams& params, Elements elements);
