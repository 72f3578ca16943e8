// The path of a bezier or polygon while it is clicked together, in page coordinates. Its last segment is the
// rubber band, whose end follows the cursor. Functions that answer false have run out of memory.
#pragma once

#include "lvdesk/scene/element.h"

// The anchor at which the rubber band starts: the vertex placed last.
int LastVertex(const PolyDrawPath& path);

inline bool IsBandCurved(const PolyDrawPath& path)
{
    return path.IsBezier(path.count - 1);
}

// Fixes the rubber band's end, or starts an empty path, and begins a straight rubber band there.
bool PlaceVertex(PolyDrawPath& path, POINT at);

// Makes the vertex placed last the end of the rubber band again. There must be one besides the start.
void TakeBackVertex(PolyDrawPath& path, POINT cursor);

void MoveBand(PolyDrawPath& path, POINT cursor);

// Curves the rubber band and puts its first control point at the cursor. A curve that ends at the same vertex
// follows, so that the two join smoothly.
bool PullHandle(PolyDrawPath& path, POINT cursor);

// Hands the path to a Bezier or Poly element, about the centre of its points. For a closed one, the rubber
// band becomes the closing side; an open one is only stroked. `dc` tells which handles are too short to see.
void StoreDraft(HDC dc, GE* ge, OwnedPath draft, bool closed);
