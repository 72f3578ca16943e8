// The Split Text dialog.
#pragma once

#include "common/win32.h"

#include <optional>

// From the coarsest to the finest.
enum SplitMode { SPLIT_LINES, SPLIT_WORDS, SPLIT_CHARACTERS };

// Offers `coarsest` and the finer modes. Nothing when the user cancels.
std::optional<SplitMode> ChooseSplitMode(HWND owner, SplitMode coarsest);
