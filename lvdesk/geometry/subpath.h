// The subpaths of a path, and what surrounds a node inside one.
#pragma once

#include "lvdesk/geometry/path.h"

#include <vector>

struct SubpathInfo {
    int first; // the index of its move point
    int last;
    bool closed;

    bool operator==(const SubpathInfo&) const = default;
};

using SubpathTable = std::vector<SubpathInfo>;

// One row per move point. The element's closed flag counts only for a single subpath without a close bit.
SubpathTable BuildSubpathTable(const PolyDrawPath& path, bool elementClosed);

// The sides of a node on which a cubic lies; the values are bits.
enum NodeSegments { CURVE_NONE = 0, CURVE_BEFORE = 1, CURVE_AFTER = 2, CURVE_BOTH = 3 };

// The first and the last point of a closed subpath are one node.
NodeSegments GetNodeSegmentKinds(const PolyDrawPath& path, const SubpathInfo& subpath, int index);
