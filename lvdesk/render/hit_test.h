// Picking elements by their drawn shape. Points are logical.
#pragma once

#include "common/win32.h"

struct GE;

// Whether the element's silhouette covers any of the 7 x 7 device pixels around the point. Never a group.
bool HitTestGE(HDC dc, POINT point, GE* ge);

enum class PickLevel {
    Element,  // the element that was hit
    TopGroup, // its outermost group, when it is in one
};

// The top-most visible, unlocked element under the point; null when there is none.
GE* FindGEAt(HDC dc, POINT point, PickLevel level);

// The same among beziers only.
GE* FindBezierGEAt(HDC dc, POINT point, PickLevel level);
