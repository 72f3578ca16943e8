#include "lvdesk/geometry/path.h"

#include <algorithm>

namespace {

// An array that could not shrink is merely longer than it need be.
template <class T>
bool Resize(T*& array, int from, int to)
{
    if (!ZelResizeArray(array, to))
        return to <= from;
    if (to > from)
        std::fill(array + from, array + to, T{});
    return true;
}

} // namespace

bool ResizePath(PolyDrawPath& path, int count)
{
    if (count < 0)
        return false;
    if (!Resize(path.points, path.count, count) || !Resize(path.types, path.count, count) ||
        !Resize(path.nodes, path.count, count)) {
        if (path.count == 0)
            FreePath(path);
        return false;
    }
    path.count = count;
    return true;
}

bool AppendPath(PolyDrawPath& path, const PolyDrawPath& tail)
{
    const int at = path.count;
    const int added = tail.count;
    if (added > INT32_MAX - at || !ResizePath(path, at + added))
        return false;
    std::copy_n(tail.points, added, path.points + at);
    std::copy_n(tail.types, added, path.types + at);
    std::copy_n(tail.nodes, added, path.nodes + at);
    return true;
}

void FreePath(PolyDrawPath& path)
{
    ZelMemFree(path.points);
    ZelMemFree(path.types);
    ZelMemFree(path.nodes);
    path = {};
}

std::optional<OwnedPath> CopyPath(const PolyDrawPath& path)
{
    OwnedPath copy;
    if (!AppendPath(*copy, path))
        return std::nullopt;
    return copy;
}
