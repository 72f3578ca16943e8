// The settings that new scenes start with, and their file "DEFSET.INI" in the start-up directory.
#pragma once

#include "common/win32.h"

// A missing or damaged file gives the built-in settings.
void LoadDefaults();

// Makes the scene's settings, all but its page, the defaults, and writes them. Tells the user of a failure.
void SaveDefaults(HDC dc);
