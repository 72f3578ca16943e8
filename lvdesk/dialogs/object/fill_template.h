// For resource scripts: the controls of FillControls. Each row is a label of 40 units and what follows it.
#pragma once

#include "lvdesk/dialogs/kit/templates.h"

// clang-format off
#define COLOR_ROW(text, id, x, y) \
    FIELD_LABEL(text, x, y, 38) \
    COLOR_CHIP(id, x + 40, y)

#define GRADIENT_ROW(id, x, y) \
    FIELD_LABEL("Colors:", x, y, 38) \
    SWITCHED_CHIP(id, x + 40, y) \
    SWITCHED_CHIP(id + 1, x + 56, y) \
    SWITCHED_CHIP(id + 2, x + 72, y) \
    SWITCHED_CHIP(id + 3, x + 88, y) \
    SWITCHED_CHIP(id + 4, x + 104, y) \
    SWITCHED_CHIP(id + 5, x + 120, y) \
    SWITCHED_CHIP(id + 6, x + 136, y) \
    SWITCHED_CHIP(id + 7, x + 152, y)

// A name in a sunken box, with its chooser at id + 1 and its label at id - 1.
#define CHOOSER_ROW(text, id, x, y) \
    NAMED_LABEL(text, id - 1, x, y, 38) \
    LTEXT "", id, x + 40, y, 105, 12, SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE | SS_SUNKEN \
    PUSHBUTTON " ...", id + 1, x + 147, y, 18, 12, WS_GROUP

// Three rows, with six consecutive ids from nameId - 1.
#define PICTURE_ROWS(nameId, x, y) \
    CHOOSER_ROW("&Image:", nameId, x, y) \
    NAMED_LABEL("Directory:", nameId + 2, x, y + 16, 38) \
    VALUE_LABEL(nameId + 3, x + 40, y + 16, 125) \
    PUSHBUTTON "C&rop Image...", nameId + 4, x + 40, y + 32, 62, 14, WS_GROUP
// clang-format on
