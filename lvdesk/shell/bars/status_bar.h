// The bar along the bottom of the frame that shows the three texts of base/status.h.
#pragma once

// 0 while it is hidden.
int GetStatusBarHeight();
