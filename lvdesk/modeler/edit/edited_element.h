// From a polygon or bezier element to its working copy, and back.
#pragma once

#include "lvdesk/modeler/edit/edited_path.h"
#include "lvdesk/scene/element.h"

// In page coordinates. Nothing when memory runs out or the element has no points.
std::optional<EditedPath> CopyForEditing(GE* ge);

// Gives the element the edited points, about the centre of their bounds and without any transform, and
// updates it. False, with the element as it was, when memory runs out.
bool StoreEditedPath(HDC dc, GE* ge, const EditedPath& edited);
