#pragma once

#define IDC_TYPES_SELECT 201
#define IDC_TYPES_DESELECT 202
#define IDC_TYPES_DESELECT_FIRST 211
#define IDC_TYPES_SELECT_FIRST 212
// One box for each GEType, in its order.
#define IDC_TYPES_BOXES 301
#define IDC_TYPES_TOTAL 401
#define IDC_TYPES_SELECTED 402
