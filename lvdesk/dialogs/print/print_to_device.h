// The Print to Device command.
#pragma once

#include "common/win32.h"

// Asks for a printer and prints the picture or the scene on one page. True when it was printed.
bool PrintDialog(HDC document);
