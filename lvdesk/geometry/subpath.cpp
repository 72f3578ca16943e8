/*
 * Scans a path's point types once to list its subpaths, and tells for a node of one of them
 * whether cubics arrive and leave, wrapping round where a closed subpath meets itself.
 */
#include "lvdesk/geometry/subpath.h"

SubpathTable BuildSubpathTable(const PolyDrawPath& path, bool elementClosed)
{
    SubpathTable subpaths;
    for (int i = 0; i < path.count; ++i) {
        if (path.IsMove(i))
            subpaths.push_back({i, i, false});
        if (subpaths.empty())
            continue;
        subpaths.back().last = i;
        if (path.types[i] & PT_CLOSEFIGURE)
            subpaths.back().closed = true;
    }
    if (subpaths.size() == 1 && elementClosed)
        subpaths.front().closed = true;
    return subpaths;
}

NodeSegments GetNodeSegmentKinds(const PolyDrawPath& path, const SubpathInfo& subpath, int index)
{
    const int arriving = subpath.closed && index == subpath.first ? subpath.last : index;
    const int leaving = (subpath.closed && index == subpath.last ? subpath.first : index) + 1;
    const NodeSegments before = path.IsBezier(arriving) ? CURVE_BEFORE : CURVE_NONE;
    // The last node of an open subpath would leave toward `last` + 1; the bound rejects that
    // before the type is read.
    const NodeSegments after = leaving <= subpath.last && path.IsBezier(leaving) ? CURVE_AFTER : CURVE_NONE;
    return static_cast<NodeSegments>(before | after);
}
