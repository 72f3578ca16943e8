// Convert to Curves, Combine Curves and Join Curves.
#pragma once

#include "lvdesk/scene/element.h"

// Whether the element's transform goes into the points, or stays a transform.
enum class Bake { No, Yes };

// An up-to-date bezier, in no list, that looks like a top-level element. Null for an element without an
// outline, and when memory runs out.
OwnedGE ConvertGEToBezier(HDC dc, GE* source, Bake bake);

// Replaces each selected element that has an outline by a selected bezier, in one undo step.
void ConvertToCurvesGE(HDC dc);

// Where outlines overlap, Combine fills and Join leaves a hole.
enum class CurveMerge { Combine, Join };

// Replaces the selection by one selected bezier in the style of its first element, in one undo step. Null,
// with nothing changed, when memory runs out, or after telling the user that it holds an image or a group.
GE* CombineCurvesGE(HDC dc, CurveMerge merge);

// Moves the position of a bezier without a transform to the centre of its bounds, and leaves its shape where
// it is. Updates it.
void CenterBezierGE(HDC dc, GE* bezier);
