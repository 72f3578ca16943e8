// The five by five zones of a selected element's mark rectangle.
#pragma once

#include "common/win32.h"

#include <optional>
#include <string>

enum EditAction {
    EDIT_MOVE,
    EDIT_COPY,
    EDIT_SHEAR,
    EDIT_DELETE,
    EDIT_ROTATE,
    EDIT_FLIP_HORIZONTAL,
    EDIT_FLIP_VERTICAL,
    EDIT_STRETCH,
    EDIT_CONTENT, // vertices, nodes or text
    EDIT_TRANSFORM_CENTER,
    EDIT_DESELECT,
};

// Nothing outside the rectangle, and in what is left over at its right and bottom by the division into five.
std::optional<EditAction> GetEditZoneAction(POINT point, const RECT& markRect, bool editable);

void SetEditActionCursor(HDC dc, EditAction action);
std::string GetEditActionName(EditAction action);
