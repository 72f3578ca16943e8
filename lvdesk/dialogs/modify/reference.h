// Which point of an element Align, Space and Morph put in place.
#pragma once

#include "common/win32.h"

class Form;

// Both are in the order of their lists. Origin and baseline are those of a text's first line, and the left
// and bottom edge of anything else.
enum HorizontalReference { REF_KEEP_X, REF_HCENTER, REF_LEFT, REF_RIGHT, REF_ORIGIN };
enum VerticalReference { REF_KEEP_Y, REF_VCENTER, REF_TOP, REF_BOTTOM, REF_BASELINE };

struct Reference {
    HorizontalReference horizontal = REF_HCENTER;
    VerticalReference vertical = REF_VCENTER;
};

// The point of a box that a reference names; the centre in a direction that is kept.
POINT GetBoxRefPoint(const RECT& box, Reference reference);

// `to`, but for the coordinates that the reference keeps.
POINT AlignedPoint(POINT from, POINT to, Reference reference);

// How the dialog of an operation that can follow a path has ended.
enum class PathDialogResult { Ok = 1, Cancel, ResetPath, EditPath, GetPath };

// The two lists, whose ids are consecutive.
void ReferenceLists(Form& form, int horizontalId, Reference& reference);

// A button that ends the dialog with this result.
void PathButton(Form& form, int id, PathDialogResult result);
