/*
 * Resizes, joins, copies and frees the three parallel arrays of a path, and gathers long paths
 * with room to spare. A count grows only after all three arrays have the space, so a failure part
 * way leaves the same points in view. PathBuilder keeps the room it has in `capacity_`, apart from
 * the path's count, and trims the excess in Finish.
 */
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
        // With no points to keep, arrays gained before the failure are given back.
        if (path.count == 0)
            FreePath(path);
        return false;
    }
    path.count = count;
    return true;
}

bool AppendPath(PolyDrawPath& path, const PolyDrawPath& tail)
{
    // Both counts are read before resizing, which changes `tail.count` too when a path is appended
    // to itself.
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

bool PathBuilder::Reserve(int added)
{
    PolyDrawPath& path = *path_;
    if (added <= capacity_ - path.count)
        return true;
    if (added > INT32_MAX - path.count)
        return false;
    constexpr int kFewestPoints = 64;
    // Full at 64 points, one more makes room for 96, while 100 more make room for 164. The product
    // is 64 bits wide because three times the capacity can overflow an int.
    const int capacity =
        static_cast<int>(std::clamp<int64_t>(int64_t{capacity_} * 3 / 2, path.count + added, INT32_MAX));
    const int least = std::max(capacity, kFewestPoints);
    // An array that grew while another could not is merely longer than the capacity says.
    if (!ZelResizeArray(path.points, least) || !ZelResizeArray(path.types, least) ||
        !ZelResizeArray(path.nodes, least))
        return false;
    capacity_ = least;
    return true;
}

bool PathBuilder::Append(const PolyDrawPath& tail)
{
    if (!Reserve(tail.count))
        return false;
    PolyDrawPath& path = *path_;
    std::copy_n(tail.points, tail.count, path.points + path.count);
    std::copy_n(tail.types, tail.count, path.types + path.count);
    std::copy_n(tail.nodes, tail.count, path.nodes + path.count);
    path.count += tail.count;
    return true;
}

bool PathBuilder::Add(POINT point, BYTE type, const VertexEditInfo& node)
{
    VertexEditInfo record = node;
    return Append({1, &point, &type, &record});
}

OwnedPath PathBuilder::Finish()
{
    PolyDrawPath& path = *path_;
    // Resizing to the present count adds no points and only trims the spare capacity.
    if (path.count == 0)
        FreePath(path);
    else if (capacity_ > path.count)
        ResizePath(path, path.count);
    // Must fall to 0 along with the arrays handed over, or the next Append would count on room
    // that the new empty path lacks.
    capacity_ = 0;
    return std::exchange(path_, OwnedPath{});
}
