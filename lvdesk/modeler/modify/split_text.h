// Split Text: one text element for each line, word or character, standing where it stood.
#pragma once

#include "lvdesk/dialogs/modify/split_text.h"

// The coarsest mode worth offering for the selection; the top-most text of one line decides.
SplitMode GetCoarsestSplitMode(HDC dc);

// Replaces every selected text by its selected pieces, in one undo step. A failure changes nothing.
bool SplitTextGE(HDC dc, SplitMode mode);
