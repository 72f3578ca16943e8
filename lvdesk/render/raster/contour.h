// Shapes as chains of straight pieces in device pixels: curves flattened, and outlines widened.
#pragma once

#include "lvdesk/render/raster/affine.h"

#include <span>
#include <vector>

struct Contour {
    std::vector<Vec> points;
    bool closed = false; // matters to outlines only: a fill closes every contour
};

using Contours = std::vector<Contour>;

// How far a straight piece may stray from its curve, in pixels: well below one of 8 x 8 subpixels.
constexpr double kFlatness = 1.0 / 48;

// Appends the arc of the unit circle from `start` over `sweep` radians, both ends included.
void AppendArc(std::vector<Vec>& points, const Affine& toDevice, double start, double sweep);

// Flattens a path of PT_ types; no cubic gets more than `mostSteps` pieces. A cubic that lacks points is
// left out.
Contours FlattenPath(std::span<const POINT> points, std::span<const BYTE> types, const Affine& toDevice,
                     int mostSteps);

// What an elliptic pen of that width and height covers along the contours, with round joins and ends.
// Fill the result by the winding rule.
Contours Stroke(std::span<const Contour> contours, Vec pen);

// Cuts the line into pieces by a pattern of lengths, drawn and left out in turn. A line too long for
// that stays whole.
Contours Dash(Vec from, Vec to, std::span<const int> pattern, double unit);
