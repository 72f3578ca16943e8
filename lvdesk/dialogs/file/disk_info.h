// The Disk dialog, and what else the program asks about drives.
#pragma once

#include "common/win32.h"

#include <string>

// Shows the space, type and name of a drive of the user's choice. With `drive` it has OK and Cancel in place
// of Done, and reports the chosen entry of the drive list, or -1.
void ShowDiskInfo(HWND owner, int* drive = nullptr);

bool IsCDROMDrive(const std::string& path);
