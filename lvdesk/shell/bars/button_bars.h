// The tool bar down the left edge of the frame and the ribbon bar across its top. Their buttons send the
// frame the same commands as the menus do.
#pragma once

#include "common/win32.h"

#include <functional>

// Both take a button's id and whether it is enabled.
constexpr UINT WM_ENABLE_RIBBON_BUTTON = 1824;
constexpr UINT WM_ENABLE_TOOLBAR_BUTTON = 1924;

// One column if the buttons fit into that height, else two. Both answer 0 while their bar is hidden.
int GetToolbarWidth(int height);
int GetRibbonHeight();

// Sets every button of the bar by its command.
void EnableBarButtons(HWND bar, const std::function<bool(UINT command)>& isEnabled);
