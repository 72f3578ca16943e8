// The host of the image-processing plug-ins (sdk/lumivane_plugin.h).
#pragma once

#include "common/win32.h"

#include <string>
#include <vector>

// Looks in the start-up directory, and answers the menu labels by index.
std::vector<std::string> FindImagePlugins();

// Runs one on an image window. True when the window must be repainted.
bool RunImagePlugin(HDC dc, size_t index);
