// Drawing that several dialogs share.
#pragma once

#include "common/win32.h"

#include <array>
#include <span>

// White with a diagonal cross-hatch: the ground on which samples show their transparency.
void FillHatched(HDC dc, const RECT& box, COLORREF hatch = RGB(200, 200, 200));

// A solid polygon with a one-pixel outline.
void FillPolygon(HDC dc, std::span<const POINT> corners, COLORREF fill, COLORREF outline = RGB(0, 0, 0));

// How far each corner of a five-pointed star lies from its centre, clockwise from the top.
using StarRadii = std::array<double, 10>;
std::array<POINT, 10> StarCorners(POINT center, const StarRadii& radii, int degrees = 0);

// Paints an owner-drawn label's text against its right edge, each character where GetTextExtentExPoint
// measures it. Wine draws a comma or a full stop of the dialog font a pixel wider than it measures one, so a
// static control's right-aligned "25,270,329,344" ran two pixels past its edge and lost its last digit.
void DrawRightAlignedLabel(const DRAWITEMSTRUCT& item);

// Paints one of a group of picture buttons, pressed if it is the current one. A button that the user is
// holding down becomes the current one, and then the answer is true.
bool DrawBitmapButton(const DRAWITEMSTRUCT& item, bool current, const char* bitmap, int depth);
