#pragma once

#define IDC_PREFS_RESET 102
#define IDC_PREFS_USER_PAGE 201
#define IDC_PREFS_BEZIER_PAGE 202

// The controls of a page lie between the id of its frame and that of its last one.
#define IDC_PREFS_USER_FRAME 501
#define IDC_PREFS_ERROR_TONE 503
#define IDC_PREFS_REDRAW 505
#define IDC_PREFS_IMAGE_UNDO 507
#define IDC_PREFS_UNDO_LEVELS 510

#define IDC_PREFS_BEZIER_FRAME 601
#define IDC_PREFS_MARKER_LABELS 602
// Rows of five, whose ids are the values that the settings file stores.
#define IDC_PREFS_VERTEX_SIZES 605
#define IDC_PREFS_SELECT_SIZES 610
#define IDC_PREFS_PROXIMITIES 615
#define IDC_PREFS_ACTION_TONE 620
#define IDC_PREFS_FLASH_LABEL 622
#define IDC_PREFS_FLASH_RATE 623
#define IDC_PREFS_FASTER 624
#define IDC_PREFS_SLOWER 625
