// The Print to File command.
#pragma once

#include "common/win32.h"

// Asks for a picture file and its size, and renders the scene into it. The choices are offered again next
// time.
void PrintToFile(HDC scene);
