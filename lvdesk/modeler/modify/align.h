// Align: lines elements up on one of them or on the page, or strings them along a polygon or a path.
#pragma once

#include "lvdesk/dialogs/modify/align.h"
#include "lvdesk/modeler/modify/operation.h"

// One undo step. `elements` are in the order of their selection; `path` is read for ALIGN_TO_PATH only. False
// when there is no polygon among them to follow, or memory runs out.
bool AlignObjectsGE(HDC dc, const AlignParams& params, Elements elements, const GE* path);

// Makes every subpath run the other way.
void ReversePath(BezierData& bezier);
