// Bringing two outlines into correspondence, point for point, and the shapes between them.
#pragma once

#include "lvdesk/scene/outline.h"

// Two paths with the same number of points and the same kind of segment in each place.
struct MorphShapes {
    OwnedPath from;
    OwnedPath to;
};

// Pairs the subpaths by length and adds anchors without changing either shape. A subpath without a partner
// faces a single point. Closed subpaths are matched at the corners of `box`, which should surround both
// outlines. Nothing when memory runs out.
std::optional<MorphShapes> MatchOutlines(const Outline& from, const Outline& to, const RECT& box);

// Writes the shape the fraction `t` of the way into `points`, which has room for it.
void InterpolateMorphPoints(const MorphShapes& shapes, double t, std::span<POINT> points);
