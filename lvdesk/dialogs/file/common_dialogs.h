// The system's font and colour dialogs, with the program's templates and hooks.
#pragma once

#include "common/win32.h"

#include <optional>

// Lets the user change a TrueType screen font and its effects; the size first shown follows from lfHeight, in
// pixels. Answers the chosen size in tenths of a point, or nothing, with the font untouched, when cancelled.
std::optional<int> ChooseTextFont(HWND owner, LOGFONTA& font);

// The Colors command: edits the custom colours that every chip offers. True when confirmed.
bool EditColorPalette(HWND owner);
