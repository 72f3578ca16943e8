#pragma once

#define IDC_GUIDES_ON_OBJECTS 201
#define IDC_GUIDES_ON_VERTICES 202
#define IDC_GRID_SNAP 301
#define IDC_GRID_SHOW 302

#define IDC_GRID_SPACING_X 401
#define IDC_GRID_SPACING_Y 501
#define IDC_GRID_ORIGIN_X 601
#define IDC_GRID_ORIGIN_Y 701
// The label after a field and its spin.
#define IDC_GRID_UNIT(field) ((field) + 2)
