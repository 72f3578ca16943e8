// Where the glyphs of a finished text lie, and their shapes. Coordinates are local.
#pragma once

#include "lvdesk/scene/outline.h"

// Where the first character of a run stands: the run's origin, moved by the text's alignment.
POINT GetTextRunStart(const GE* text, int run, SIZE em);

// The figures of every character. Nothing when a glyph has no outline, when memory runs out, or when
// `goOn` answers false.
std::optional<OwnedPath> GetTextOutline(HDC dc, GE* text, const OutlinePoll& goOn);
