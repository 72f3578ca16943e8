// Where the glyphs of a finished text lie, and their shapes. Coordinates are local.
#pragma once

#include "lvdesk/scene/element.h"

// Where the first character of a run stands: the run's origin, moved by the text's alignment.
POINT GetTextRunStart(const GE* text, int run, SIZE em);

// Appends the figures of every character.
bool AppendTextOutline(HDC dc, GE* text, PolyDrawPath& path);
