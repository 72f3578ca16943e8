// From an element's local coordinates to the scene's, and the small operations on its placement.
// None of these updates bounds or marks; UpdateGE does.
#pragma once

#include "lvdesk/scene/element.h"

#include <span>

// What an element's transform adds up to, with its baked transform and those of its groups.
struct TransformTotals {
    float angle = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    bool flipH = false, flipV = false;
};

// Writes the element's `worldXform`.
TransformTotals ComposeWorldTransform(GE* ge);

// The same, and leaves `dc` (any registered context) in advanced mode with that transform selected.
TransformTotals SetGEWorldTransform(HDC dc, GE* ge);

// Advanced mode with the identity.
void ResetWorldTransform(HDC dc);

// Moves the whole transform, that of its groups included, into the base values and the position (truncated),
// and makes the element's own scale, shear, rotation and flips neutral. Without a parent it looks the same.
void BakeGETransform(GE* ge);

// A group's members follow through the group's transform.
void MoveGE(GE* ge, POINT by);
// Turns the fill along with the element.
void RotateGE(GE* ge, float radians);
// Keeps `fillAngle` in [0, 2 pi). Does nothing to a group.
void RotateGEFill(GE* ge, float radians);
// RotateGEFill for the element and its members at every depth.
void RotateGroupFill(GE* ge, float radians);

// `first`, then `second`.
XFORM MultiplyXforms(const XFORM& first, const XFORM& second);

// To the nearest unit; halves go up.
POINT TransformPoint(const XFORM& transform, POINT point);
void TransformPoints(const XFORM& transform, std::span<POINT> points);

// The box of the four mapped corners, each truncated toward zero.
RECT GetTransformedRectBounds(const XFORM& transform, const RECT& rect);

// The smallest and largest coordinates; all zero for no points.
RECT GetPointsBounds(std::span<const POINT> points);
