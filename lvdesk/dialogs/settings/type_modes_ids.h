#pragma once

// The first radio button of each group: Center, Corners and, for circles, Diameter.
#define IDC_DRAW_CIRCLE 201
#define IDC_DRAW_ELLIPSE 301
#define IDC_DRAW_RECTANGLE 401
#define IDC_DRAW_REG_POLYGON 501
#define IDC_DRAW_SQUARE 601

// Likewise: On, Off, Optional and Below 2K.
#define IDC_QUALITY_CURVES 201
#define IDC_QUALITY_GEOMETRICS 301
#define IDC_QUALITY_IMAGES 401
#define IDC_QUALITY_TEXT 501
