#include "lvdesk/modeler/modify/morph_shapes.h"

#include "common/numeric.h"
#include "lvdesk/geometry/measure.h"
#include "lvdesk/geometry/path_edit.h"
#include "lvdesk/scene/transform.h"

#include <numeric>

namespace {

// A place this near the end of a segment, by its parameter, counts as the anchor there.
constexpr double kSnapToAnchor = 0.02;

// One subpath, with at least one segment. A closed one has the close bit on its last point.
struct Figure {
    OwnedPath path;
    bool closed = false;
    double length = 0; // with its handles
};

// The part of a figure from one anchor to a later one.
struct Stretch {
    PolyDrawPath& path;
    int first;
    int last;

    PolyDrawPath View() const { return path.Section(first, last); }
};

Stretch Whole(Figure& figure)
{
    return {*figure.path, 0, figure.path->count - 1};
}

// ---- Figures ----

bool AppendLine(PolyDrawPath& path, POINT to)
{
    BYTE type = PT_LINETO;
    VertexEditInfo node = kLineNode;
    path.Types().back() &= ~PT_CLOSEFIGURE;
    return AppendPath(path, {1, &to, &type, &node});
}

bool CloseWithLine(PolyDrawPath& path)
{
    if (!AppendLine(path, path.points[0]))
        return false;
    path.Types().back() |= PT_CLOSEFIGURE;
    return true;
}

std::optional<std::vector<Figure>> SplitIntoFigures(const Outline& outline)
{
    std::vector<Figure> figures;
    for (const SubpathInfo& subpath : BuildSubpathTable(*outline.path, outline.closed)) {
        Figure& figure = figures.emplace_back(OwnedPath{}, subpath.closed);
        PolyDrawPath& path = *figure.path;
        if (!AppendPath(path, outline.path->Section(subpath.first, subpath.last)))
            return std::nullopt;
        // A lone point gets a segment of no length: matching needs one to put anchors on.
        if (path.count == 1 && !AppendLine(path, path.points[0]))
            return std::nullopt;
        if (figure.closed)
            path.Types().back() |= PT_CLOSEFIGURE;
        const std::vector<double> lengths = PathSegmentLengths(path).at;
        figure.length = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    }
    return figures;
}

std::vector<size_t> LongestFirst(const std::vector<Figure>& figures)
{
    std::vector<size_t> order(figures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](size_t i) { return figures[i].length; });
    return order;
}

// Adds a figure like `model` with all its points at the centre of that one.
bool AddSeed(std::vector<Figure>& figures, const Figure& model)
{
    Figure& seed = figures.emplace_back(OwnedPath{}, model.closed);
    if (!AppendPath(*seed.path, *model.path))
        return false;
    std::ranges::fill(seed.path->Points(), Center(GetPointsBounds(model.path->Points())));
    return true;
}

// ---- Equal numbers of anchors ----

struct Anchor {
    int index;      // in the path
    double arrival; // the length of the segment that ends here
};

double SegmentLength(const PolyDrawPath& path, int start)
{
    return path.IsBezier(start + 1) ? CubicLength(CubicAt(path, start))
                                    : PointDistance(path.points[start], path.points[start + 1]);
}

std::vector<Anchor> MeasureAnchors(const Stretch& stretch)
{
    std::vector<Anchor> anchors{{stretch.first, 0}};
    for (int start = stretch.first; start < stretch.last; start = anchors.back().index)
        anchors.push_back({stretch.path.SegmentEnd(start), SegmentLength(stretch.path, start)});
    return anchors;
}

int CountSegments(const Stretch& stretch)
{
    int count = 0;
    for (int start = stretch.first; start < stretch.last; start = stretch.path.SegmentEnd(start))
        ++count;
    return count;
}

// How far along each anchor lies, from 0 to 1. Those of a stretch of no length are spread evenly.
std::vector<double> RelativePlaces(const std::vector<Anchor>& anchors)
{
    std::vector<double> places;
    double total = 0;
    for (const Anchor& anchor : anchors)
        places.push_back(total += anchor.arrival);
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = total > 0 ? places[i] / total : 1.0 * i / (places.size() - 1);
    return places;
}

// For each of the few places, in order, the nearest of the many that leaves enough of them for the rest.
std::vector<size_t> MatchPlaces(const std::vector<double>& few, const std::vector<double>& many)
{
    std::vector<size_t> matches{0};
    for (size_t i = 1; i + 1 < few.size(); ++i) {
        const size_t limit = many.size() - (few.size() - i);
        size_t best = matches.back() + 1;
        for (size_t j = best + 1; j <= limit && many[j - 1] < few[i]; ++j)
            if (std::abs(many[j] - few[i]) < std::abs(many[best] - few[i]))
                best = j;
        matches.push_back(best);
    }
    matches.push_back(many.size() - 1);
    return matches;
}

// Splits the segment that ends at `anchors[end]`, at a share of its length, and keeps the list right.
bool SplitSegment(PolyDrawPath& path, std::vector<Anchor>& anchors, size_t end, double share)
{
    const int start = anchors[end - 1].index;
    const PathPosition place = path.IsBezier(start + 1)
                                   ? PointAtCubicDistance(share * anchors[end].arrival, CubicAt(path, start))
                                   : PointOnLine(share, path.points[start], path.points[start + 1]);
    const std::optional<int> added = InsertPathPoint(path, start, place.point, place.t);
    if (!added)
        return false;
    for (size_t i = end; i < anchors.size(); ++i)
        anchors[i].index += *added - start;
    anchors[end].arrival = SegmentLength(path, *added);
    anchors.insert(anchors.begin() + end, {*added, SegmentLength(path, start)});
    return true;
}

// Gives `sparse` an anchor wherever `dense` has one without a match, from the end backwards.
bool AddMissingAnchors(const Stretch& sparse, const Stretch& dense)
{
    const std::vector<double> many = RelativePlaces(MeasureAnchors(dense));
    for (std::vector<Anchor> anchors = MeasureAnchors(sparse); anchors.size() < many.size();) {
        const std::vector<size_t> matches = MatchPlaces(RelativePlaces(anchors), many);
        size_t end = matches.size() - 1;
        while (matches[end] == matches[end - 1] + 1)
            --end;
        const double before = many[matches[end - 1]];
        const double span = many[matches[end]] - before;
        const double share = span > 0 ? (many[matches[end] - 1] - before) / span : 0.5;
        if (!SplitSegment(sparse.path, anchors, end, share))
            return false;
    }
    return true;
}

// Answers the anchor nearest to the target, which it inserts unless there is one close by.
std::optional<int> SplitAtNearestPoint(Stretch& stretch, POINT target)
{
    const NearestPoint nearest = NearestPointOnPath(target, stretch.View());
    const int start = stretch.first + nearest.segment;
    if (nearest.t <= kSnapToAnchor)
        return start;
    if (nearest.t >= 1 - kSnapToAnchor)
        return stretch.path.SegmentEnd(start);
    const std::optional<int> added = InsertPathPoint(stretch.path, start, nearest.point, nearest.t);
    if (added)
        stretch.last += *added - start;
    return added;
}

// Both stretches are first cut at the middle one of the corners, and their halves at the corners beside it,
// so that what lies at one side of the first shape goes to the same side of the second.
bool MatchSubpaths(Stretch a, Stretch b, std::span<const POINT> corners)
{
    if (!corners.empty() && CountSegments(a) != CountSegments(b)) {
        const size_t middle = corners.size() / 2;
        const std::optional<int> cutA = SplitAtNearestPoint(a, corners[middle]);
        const std::optional<int> cutB = SplitAtNearestPoint(b, corners[middle]);
        if (!cutA || !cutB)
            return false;
        // The later halves go first: what they insert moves no index of the earlier ones.
        if (a.first < *cutA && *cutA < a.last && b.first < *cutB && *cutB < b.last)
            return MatchSubpaths({a.path, *cutA, a.last}, {b.path, *cutB, b.last},
                                 corners.subspan(middle + 1)) &&
                   MatchSubpaths({a.path, a.first, *cutA}, {b.path, b.first, *cutB}, corners.first(middle));
    }
    return CountSegments(a) < CountSegments(b) ? AddMissingAnchors(a, b) : AddMissingAnchors(b, a);
}

// ---- A pair of figures ----

bool StartNear(Figure& figure, POINT target)
{
    if (!figure.closed)
        return true;
    Stretch whole = Whole(figure);
    const std::optional<int> start = SplitAtNearestPoint(whole, target);
    if (!start)
        return false;
    PolyDrawPath& path = *figure.path;
    const bool endsWhereItBegan = path.Points().back() == path.points[0];
    if (*start == 0 || (*start == whole.last && endsWhereItBegan))
        return true;
    // Turning the start drops the last point, which must therefore be the first one again.
    if (!endsWhereItBegan && !CloseWithLine(path))
        return false;
    RotateClosedPath(path, *start);
    return true;
}

// Where one has a line and the other a cubic, the line becomes a cubic.
bool MatchSegmentKinds(PolyDrawPath& a, PolyDrawPath& b)
{
    for (int start = 0; start + 1 < a.count; start = a.SegmentEnd(start))
        if (a.IsBezier(start + 1) != b.IsBezier(start + 1) &&
            !LineToCurve(a.IsBezier(start + 1) ? b : a, start + 1))
            return false;
    return true;
}

bool MatchFigures(Figure& a, Figure& b, const RECT& box)
{
    const POINT start = !a.closed ? a.path->points[0] : !b.closed ? b.path->points[0] : TopLeft(box);
    const POINT corners[] = {{box.right, box.top}, BottomRight(box), {box.left, box.bottom}};
    const size_t cuts = a.closed && b.closed ? std::size(corners) : 0;
    if (!StartNear(a, start) || !StartNear(b, start) || !MatchSubpaths(Whole(a), Whole(b), {corners, cuts}) ||
        !MatchSegmentKinds(*a.path, *b.path))
        return false;
    // The shapes between are closed like the first one, across the gap that opens toward the second.
    return !a.closed || b.closed || (CloseWithLine(*a.path) && CloseWithLine(*b.path));
}

} // namespace

std::optional<MorphShapes> MatchOutlines(const Outline& from, const Outline& to, const RECT& box)
{
    std::optional<std::vector<Figure>> a = SplitIntoFigures(from);
    std::optional<std::vector<Figure>> b = SplitIntoFigures(to);
    if (!a || !b)
        return std::nullopt;

    const std::vector<size_t> orderA = LongestFirst(*a);
    const std::vector<size_t> orderB = LongestFirst(*b);
    std::vector<size_t> partners(std::max(a->size(), b->size())); // for each figure of a, one of b
    for (size_t rank = 0; rank < partners.size(); ++rank) {
        const size_t i = rank < orderA.size() ? orderA[rank] : rank;
        const size_t j = rank < orderB.size() ? orderB[rank] : rank;
        partners[i] = j;
        const bool matched = i == a->size()   ? AddSeed(*a, (*b)[j])
                             : j == b->size() ? AddSeed(*b, (*a)[i])
                                              : MatchFigures((*a)[i], (*b)[j], box);
        if (!matched)
            return std::nullopt;
    }

    // A text has thousands of figures, and copying the whole path for each would take time in their square.
    PathBuilder fromAll;
    PathBuilder toAll;
    for (size_t i = 0; i < partners.size(); ++i)
        if (!fromAll.Append(*(*a)[i].path) || !toAll.Append(*(*b)[partners[i]].path))
            return std::nullopt;
    return MorphShapes{fromAll.Finish(), toAll.Finish()};
}

void InterpolateMorphPoints(const MorphShapes& shapes, double t, std::span<POINT> points)
{
    const PolyDrawPath& from = *shapes.from;
    const PolyDrawPath& to = *shapes.to;
    CubicCounter counter;
    for (int i = 0; i < from.count; ++i) {
        // A control point keeps its place beside its anchor, wherever rounding puts that.
        const PointRole role = counter.Next(from.types[i]);
        const int anchor = role == PointRole::FirstControl    ? i - 1
                           : role == PointRole::SecondControl ? i + 1
                                                              : i;
        for (LONG POINT::*axis : {&POINT::x, &POINT::y}) {
            const auto handle = [&](const PolyDrawPath& path) {
                return 0.0 + path.points[i].*axis - path.points[anchor].*axis;
            };
            points[i].*axis = Truncate(StepToward(from.points[anchor].*axis, to.points[anchor].*axis, t) +
                                       std::lerp(handle(from), handle(to), t));
        }
    }
}
