#include "lvdesk/geometry/subpath.h"

#include <algorithm>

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

const SubpathInfo* FindSubpath(const SubpathTable& subpaths, int index)
{
    const auto row = std::ranges::lower_bound(subpaths, index, {}, &SubpathInfo::last);
    return row != subpaths.end() && row->first <= index ? &*row : nullptr;
}

NodeSegments GetNodeSegmentKinds(const PolyDrawPath& path, const SubpathInfo& subpath, int index)
{
    const int arriving = subpath.closed && index == subpath.first ? subpath.last : index;
    const int leaving = (subpath.closed && index == subpath.last ? subpath.first : index) + 1;
    const NodeSegments before = path.IsBezier(arriving) ? CURVE_BEFORE : CURVE_NONE;
    const NodeSegments after = leaving <= subpath.last && path.IsBezier(leaving) ? CURVE_AFTER : CURVE_NONE;
    return static_cast<NodeSegments>(before | after);
}

int FindControlAnchor(const PolyDrawPath& path, const SubpathInfo& subpath, int index)
{
    CubicCounter counter;
    PointRole role = PointRole::Anchor;
    for (int i = subpath.first; i <= index; ++i)
        role = counter.Next(path.types[i]);

    int anchor = index;
    if (role == PointRole::FirstControl)
        anchor = index - 1;
    else if (role == PointRole::SecondControl)
        anchor = index + 1;
    return subpath.closed && anchor == subpath.last ? subpath.first : anchor;
}
