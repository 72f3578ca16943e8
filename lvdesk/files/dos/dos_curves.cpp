/*
 * Reads trees of curve groups into one flat list of curves, and turns such a list into the points,
 * types and node infos of a bezier's path. Reading goes from group to curve list to node and fails
 * as a whole on a bad count. Conversion first sizes the path for the longest possible result, then
 * writes one subpath after another and trims the path to the points used. Curves keep their DOS
 * coordinates until WriteSubpath rounds and scales them.
 */
#include "lvdesk/files/dos/dos_curves.h"

namespace {

// A nested group can be as short as three bytes, so without a limit a small file could drive the
// recursion through the stack.
constexpr int kDeepestNesting = 64;
constexpr uint8_t kGroupOfGroups = 1;
constexpr size_t kVectorBytes = 32; // x, y and two derived values
constexpr double kNoHandle = -9999999;

Vec ReadVector(ByteReader& in)
{
    const Vec vector{in.F64(), in.F64()};
    in.Skip(kVectorBytes - 2 * sizeof(double));
    return vector;
}

// Handles are offsets from the anchor, so an absent one becomes the zero vector and its control
// point falls on the anchor.
Vec ReadHandle(ByteReader& in)
{
    const auto marksAbsence = [](double part) { return std::abs(part - kNoHandle) < 0.00001; };
    const Vec handle = ReadVector(in);
    return marksAbsence(handle.x) || marksAbsence(handle.y) ? Vec{} : handle;
}

bool ReadCurveList(ByteReader& in, CurveList& list)
{
    const int32_t count = in.I32();
    const bool closed = in.I32() != 0;
    // A node takes 96 bytes. Asking before the resize keeps a damaged count from claiming memory
    // that the input could never fill.
    if (!in.Ok() || !in.Holds(count, 3 * kVectorBytes))
        return false;
    list.nodes.resize(count);
    for (CurveNode& node : list.nodes) {
        node.in = ReadHandle(in);
        node.out = ReadHandle(in);
        node.anchor = ReadVector(in);
    }
    if (closed)
        CloseCurveList(list);
    return true;
}

bool ReadNestedGroup(ByteReader& in, int depth, CurveGroup& group)
{
    const bool ofGroups = in.U8() == kGroupOfGroups;
    const int count = in.I16();
    group.hasSubgroups |= ofGroups;
    if (!in.Ok() || count < 0 || depth > kDeepestNesting)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!(ofGroups ? ReadNestedGroup(in, depth + 1, group)
                       : ReadCurveList(in, group.curves.emplace_back())))
            return false;
    }
    return true;
}

// Four nodes make four segments when closed and three when open. A single open node makes none.
size_t SegmentCount(const CurveList& curve)
{
    return curve.closed || curve.nodes.empty() ? curve.nodes.size() : curve.nodes.size() - 1;
}

// The path has room for the subpath from `at` on. Answers the place after it.
int WriteSubpath(const CurveList& curve, StraightSegments straight, const DosUnits& units, PolyDrawPath& path,
                 int at)
{
    const auto add = [&](Vec point, BYTE type, NodeKind kind) {
        path.points[at] = units.Offset(RoundToNearest(point.x), RoundToNearest(point.y));
        path.types[at] = type;
        path.nodes[at++] = kind == NODE_SMOOTH ? kSmoothNode : VertexEditInfo{.kind = kind, .ratio = 1};
    };
    const int move = at;
    add(curve.nodes[0].anchor, PT_MOVETO, NODE_NONE);
    for (size_t i = 0; i < SegmentCount(curve); ++i) {
        const CurveNode& from = curve.nodes[i];
        // The remainder leads the last segment of a closed curve back to the first node.
        const CurveNode& to = curve.nodes[(i + 1) % curve.nodes.size()];
        if (straight == StraightSegments::BecomeLines && IsStraightSegment(from, to)) {
            add(to.anchor, PT_LINETO, NODE_LINE);
        } else {
            add(from.anchor + from.out, PT_BEZIERTO, NODE_NONE);
            add(to.anchor + to.in, PT_BEZIERTO, NODE_NONE);
            add(to.anchor, PT_BEZIERTO, NODE_SMOOTH);
        }
    }
    if (curve.closed) {
        path.types[at - 1] |= PT_CLOSEFIGURE;
        // The last point of a closed subpath is the same node as its first, so both carry the same
        // info.
        path.nodes[move] = path.nodes[at - 1];
    }
    return at;
}

} // namespace

std::optional<CurveGroup> ReadCurveGroup(ByteReader& in)
{
    CurveGroup group;
    if (!ReadNestedGroup(in, 0, group))
        return std::nullopt;
    return group;
}

bool ConvertZelCurveGroupToData(const std::vector<CurveList>& curves, StraightSegments straight,
                                const DosUnits& units, BezierData& bezier)
{
    // One point for the move and three for each cubic: a closed curve of four nodes needs at most
    // 13. Segments that become lines take one point, hence the trim at the end.
    int64_t mostPoints = 0;
    for (const CurveList& curve : curves)
        mostPoints += 1 + kCubicPoints * SegmentCount(curve);
    if (!ResizePath(bezier.path, Saturate(mostPoints)))
        return false;

    int count = 0;
    bezier.closed = TRUE;
    bezier.fillMode = WINDING;
    for (const CurveList& curve : curves) {
        // WriteSubpath reads the first node without a test, so empty curves must be left out here.
        if (SegmentCount(curve) == 0)
            continue;
        count = WriteSubpath(curve, straight, units, bezier.path, count);
        // One open curve makes the whole bezier open.
        bezier.closed &= curve.closed;
    }
    return ResizePath(bezier.path, count);
}
