// The four files used last, at the end of the File menu. The list lasts until the program ends.
#pragma once

#include "common/win32.h"

#include <string>

// A file that is in the list already keeps its place.
void AddRecentFile(const std::string& path);

// The entry behind one of the commands from CMD_RECENT_FIRST on; empty when it is not used yet.
const std::string& GetRecentFile(UINT command);

void UpdateRecentFileMenu();
