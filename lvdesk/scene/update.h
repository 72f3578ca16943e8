// Bringing an element's derived state (world transform, rectangles, texture) up to date after a change.
#pragma once

#include "lvdesk/scene/element.h"

#include <optional>
#include <vector>

// While set, updating an Image element does not load its picture.
inline bool skipImageCache = false;

// Derives `worldXform`, `bounds`, `fullBounds` and `markRect`, and takes or releases the texture; a group
// updates its members first. Erase the element's selection marks beforehand, or repaint them. The element
// need not be in the list, and `dc` is left with the identity transform. False when the picture of an Image
// cannot be loaded, and for the marker.
bool UpdateGE(HDC dc, GE* ge);

// Updates every live element, and deselects those that are out of view. False when any update failed.
bool UpdateAllGE(HDC dc);

// The shape through its world transform, widened by the pen. For a group, the union of the members'
// `fullBounds`, which it updates. Nothing for a text that cannot be measured.
std::optional<RECT> GetGEBounds(HDC dc, GE* ge);

// The box in local coordinates, without the pen (but with the frame of an Image); a text keeps it as its
// `textBox`. Except for a group, `dc` need not have a scene and keeps its transform.
std::optional<RECT> GetGEBaseBounds(HDC dc, GE* ge);

// The rectangle of that size about the local origin.
constexpr RECT CenteredRect(int width, int height)
{
    return {-(width / 2), -(height / 2), width / 2, height / 2};
}

// An Image element's size with its frame.
SIZE FramedImageSize(const GE* image);

// The corners by which a regular polygon is bounded; the first lies on the +x axis.
std::vector<POINT> RegPolyCorners(const RegPolyData& polygon);
