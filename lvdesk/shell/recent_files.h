// The four files used last, at the end of the File menu. The list lasts until the program ends.
#pragma once

#include "common/win32.h"

#include <string>

// A file that is in the list already, in whatever case, keeps its place. Names are kept as the disk spells
// them.
void AddRecentFile(const std::string& path);

// The entry behind one of the commands from CMD_RECENT_FIRST on; empty when it is not used yet.
const std::string& GetRecentFile(UINT command);

void UpdateRecentFileMenu();
