// Blurs an 8-bit plane by shrinking it and enlarging it again with a quadratic B-spline, so the cost does
// not grow with the radius. Any window of the result can be computed by itself, to the same values.
#pragma once

#include "lvdesk/render/raster/grid_of.h"

#include <vector>

using Plane = GridOf<std::uint8_t>;

// How a stretch of target samples along one axis draws on the source samples.
struct FilterWeights {
    struct Target {
        int firstSource;
        int count;
        int total;          // of its weights
        size_t firstWeight; // in `weights`
    };

    int firstTarget = 0;
    std::vector<Target> targets;
    std::vector<std::int16_t> weights;
};

struct Resampler {
    FilterWeights columns;
    FilterWeights rows;
};

struct BlurPlan {
    RECT source; // the window of the source plane that is needed
    Resampler shrink;
    Resampler enlarge;
};

// Plans the window `wanted`, which is not empty, of a blurred plane of `size` that shrinks by `factor` on
// the way. The source plane has `sourceSize`, which previews make smaller than `size`.
BlurPlan PlanBlur(SIZE sourceSize, SIZE size, double factor, const RECT& wanted);

// `source` holds the plan's source window. False when memory runs out.
Plane BlurPlane(const Plane& source, const BlurPlan& plan);
