// For resource scripts: the parts from which every dialog template is made, so that all look alike.
//
//     LIGHT DIALOGEX 0, 0, 200, 78
//     MODAL_DIALOG("Light")
//     BEGIN
//         CHECK_BOX("Light &Active", IDC_ACTIVE, 7, 7, 80)
//         FIELD_LABEL("A&ngle:", 7, 21, 36)
//         NUMBER_FIELD(IDC_ANGLE, 45, 21, 44)
//         PREVIEW_BOX(IDC_SAMPLE, 110, 7, 83, 43)
//         OK_CANCEL_ROW(200, 78)
//     END
//
// Margins are 7 units and buttons 50 x 14. Fields are 12 high, in rows 16 apart; a label, a chip and a field
// that are given the same y line up.
#pragma once

#include <windows.h>

#include "ctlkit32/ctlkit32.h"

// clang-format off

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define DIALOG_FONT FONT 8, "MS Shell Dlg"
#define DIALOG_FRAME DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION
#define MODAL_DIALOG(title) STYLE DIALOG_FRAME | WS_SYSMENU CAPTION title DIALOG_FONT

// A label for the field whose top is at y. Only one that the dialog changes or hides by itself needs an id.
#define FIELD_LABEL(text, x, y, width) LTEXT text, IDC_STATIC, x, y + 2, width, 8
#define NAMED_LABEL(text, id, x, y, width) LTEXT text, id, x, y + 2, width, 8
// A label that shows a name or a path, in which "&" is no mnemonic.
#define VALUE_LABEL(id, x, y, width) \
    LTEXT "", id, x, y + 2, width, 8, SS_NOPREFIX | SS_ENDELLIPSIS

// A figure that Form::Label shows against the right edge.
#define FIGURE_LABEL(id, x, y, width) CONTROL "", id, "Static", SS_OWNERDRAW, x, y, width, 8

// An edit field and its spin, whose id is one higher. The width covers both.
#define SPIN_FIELD(id, x, y, width, spinStyle) \
    EDITTEXT id, x, y, width - 9, 12, ES_AUTOHSCROLL | WS_GROUP \
    CONTROL "", id + 1, SPIN_CLASS, spinStyle, x + width - 9, y, 9, 12
#define NUMBER_FIELD(id, x, y, width) SPIN_FIELD(id, x, y, width, SPIN_LONG_PAUSE | SPIN_ACCELERATE)
#define WRAPPING_FIELD(id, x, y, width) \
    SPIN_FIELD(id, x, y, width, SPIN_LONG_PAUSE | SPIN_ACCELERATE | SPIN_WRAP_VALUES)
#define TEXT_FIELD(id, x, y, width) EDITTEXT id, x, y, width, 12, ES_AUTOHSCROLL | WS_GROUP

#define DROP_LIST(id, x, y, width) \
    COMBOBOX id, x, y, width, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP

#define CHECK_BOX(text, id, x, y, width) AUTOCHECKBOX text, id, x, y + 1, width, 10, WS_TABSTOP | WS_GROUP
// The arrow keys move from a FIRST_RADIO through the NEXT_RADIOs after it.
#define FIRST_RADIO(text, id, x, y, width) AUTORADIOBUTTON text, id, x, y + 1, width, 10, WS_TABSTOP | WS_GROUP
#define NEXT_RADIO(text, id, x, y, width) AUTORADIOBUTTON text, id, x, y + 1, width, 10, NOT WS_TABSTOP
#define GROUP_BOX(text, x, y, width, height) GROUPBOX text, IDC_STATIC, x, y, width, height, WS_GROUP

// Chips are 13 wide.
#define COLOR_CHIP(id, x, y) CONTROL "", id, CHIP_CLASS, 0, x, y, 13, 12
#define SWITCHED_CHIP(id, x, y) CONTROL "", id, CHIP_CLASS, CHIP_ENABLE_DISABLE, x, y, 13, 12

// Form::PictureButton gives it the size of its bitmap; at 96 dpi a unit is 1.5 by 1.625 pixels.
#define PICTURE_BUTTON(id, x, y, width, height) \
    CONTROL "", id, "Button", BS_OWNERDRAW | WS_TABSTOP | WS_GROUP, x, y, width, height
#define PREVIEW_BOX(id, x, y, width, height) \
    CONTROL "", id, "Static", SS_OWNERDRAW | SS_SUNKEN, x, y, width, height
#define SEPARATOR(id, x, y, width) CONTROL "", id, LINE_CLASS, 0, x, y, width, 2

#define BUTTON(text, id, x, y) PUSHBUTTON text, id, x, y, 50, 14, WS_GROUP
#define DEFAULT_BUTTON(text, id, x, y) DEFPUSHBUTTON text, id, x, y, 50, 14, WS_GROUP

// In the bottom right corner of a dialog of this size; the other controls end 28 above its bottom.
#define OK_CANCEL_ROW(width, height) \
    DEFAULT_BUTTON("OK", IDOK, width - 111, height - 21) \
    BUTTON("Cancel", IDCANCEL, width - 57, height - 21)
// In the top right corner; the other controls end 64 before the right edge.
#define OK_CANCEL_COLUMN(width) \
    DEFAULT_BUTTON("OK", IDOK, width - 57, 7) \
    BUTTON("Cancel", IDCANCEL, width - 57, 25)

// clang-format on
