// The window that shows one scene.
#pragma once

#include "lvdesk/shell/documents.h"

// An empty scene with the default settings, and as yet without a file whatever its title. Null, after telling
// the user, when there is no room for another document.
HWND CreateSceneWindow(const std::string& title, const Placement& placement = {});
