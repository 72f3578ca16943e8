// Fitting cubics to digitized points: least squares with fixed end tangents, refined by Newton steps, and
// split at the worst point until every piece is close enough.
#pragma once

#include "lvdesk/geometry/curve_list.h"

#include <functional>
#include <span>

// An open chain that passes every point at a squared distance below `error`. Points less than 2 units from
// the one before are passed over, and a turn sharper than 45 degrees stays a corner. Empty when fewer than
// two points remain. `onAttempt` is called for each piece that is tried.
CurveList FitCurve(
    std::span<const Vec> points, double error, const std::function<void()>& onAttempt = [] {});
