/*
 * Turns the contours of a shape into horizontal runs of coverage, one pixel row per call of
 * NextRow. The constructor cuts the contours into edges, which wait in waiting_ until the scan
 * reaches their first line and stay in active_ until their last. ScanLine finds the stretches
 * inside the shape on one sample line. With one sample per pixel these are the runs; otherwise
 * AddBoundary records them as changes in coverage, and CollectRuns adds the changes up after the
 * row's last line.
 */
#include "lvdesk/render/raster/scanner.h"

#include <bit>
#include <climits>
#include <limits>
#include <utility>

namespace {

constexpr int kBitsPerWord = 32;
constexpr size_t kUsualEdges = 16;

// The first sample whose centre lies beyond `position`, held to low .. high. NaN gives `low`.
int SampleAfter(double position, int low, int high)
{
    // Position 2.4 gives sample 2, whose centre is at 2.5, while position 2.5 gives sample 3. Both
    // limits are tested before the cast, so the value is sure to fit an int.
    const double nearest = position + 0.5;
    if (!(nearest > low))
        return low;
    if (nearest >= high)
        return high;
    const int truncated = static_cast<int>(nearest);
    // The cast rounds toward zero, so negative values need one step down: -1.2 becomes -1 and then
    // -2.
    return truncated - (truncated > nearest);
}

} // namespace

Box ShapeBox(const Shape& shape)
{
    // Starts inside out so that the first point sets both corners. A shape without points leaves
    // it that way.
    constexpr double kFar = std::numeric_limits<double>::max();
    Box box{{kFar, kFar}, {-kFar, -kFar}};
    for (const auto contours : {shape.fill, shape.stroke}) {
        for (const Contour& contour : contours) {
            for (const Vec point : contour.points) {
                box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
                box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
            }
        }
    }
    return box;
}

RECT ShapePixels(const Shape& shape, const RECT& clip)
{
    return Intersection(PixelsOf(ShapeBox(shape)), clip);
}

// The mask decides which winding numbers count as inside: ~0 accepts all but zero, 1 only odd
// ones. row_ starts one above the area because NextRow advances before it scans.
Scanner::Scanner(const Shape& shape, const RECT& clip, Sampling sampling)
    : area_{ShapePixels(shape, clip)}, shift_{static_cast<int>(sampling)},
      fillMask_{shape.fillMode == WINDING ? ~0 : 1}, row_{area_.top - 1}
{
    if (IsEmpty(area_))
        return;
    waiting_.reserve(kUsualEdges);
    active_.reserve(kUsualEdges);
    AddEdges(shape.fill, false);
    AddEdges(shape.stroke, true);
    // Descending order puts the next edge to start at the back, where it can be popped cheaply.
    std::ranges::sort(waiting_, std::greater{}, &Edge::firstLine);
    if (sampling != Sampling::Center) {
        // A boundary at the right border falls on pixel Width and also writes to the one after it,
        // hence two extra entries.
        change_.resize(Width(area_) + 2);
        touched_.resize(change_.size() / kBitsPerWord + 1);
    }
}

void Scanner::AddEdges(std::span<const Contour> contours, bool outline)
{
    const double samples = 1 << shift_;
    const int top = area_.top << shift_;
    const int bottom = area_.bottom << shift_;
    for (const Contour& contour : contours) {
        if (contour.points.empty())
            continue;
        // Starting from the last point closes the contour, so every line is crossed downward as
        // often as upward and the winding returns to zero.
        Vec from = contour.points.back() * samples;
        int fromLine = SampleAfter(from.y, top, bottom);
        for (const Vec point : contour.points) {
            const Vec to = point * samples;
            const int toLine = SampleAfter(to.y, top, bottom);
            // Drops edges that pass no line centre within the area, including level ones, so the
            // slope never divides by zero. Edges to the left or right stay, because they still
            // count toward the winding.
            if (fromLine != toLine) {
                const bool down = fromLine < toLine;
                Edge& edge = waiting_.emplace_back(Edge{down ? from : to, (to.x - from.x) / (to.y - from.y),
                                                        std::min(fromLine, toLine),
                                                        std::max(fromLine, toLine), 0, 0, 0});
                (outline ? edge.outlineTurn : edge.fillTurn) = down ? 1 : -1;
            }
            from = to;
            fromLine = toLine;
        }
    }
}

bool Scanner::NextRow()
{
    ++row_;
    // With no edge active, the rows up to the next edge are skipped. A row may still come back
    // without runs, since edges that have ended leave active_ only when the next line is scanned.
    if (active_.empty() && !waiting_.empty())
        row_ = std::max(row_, waiting_.back().firstLine >> shift_);
    if (row_ >= area_.bottom || (active_.empty() && waiting_.empty()))
        return false;

    runs_.clear();
    // With one sample to the pixel, the stretches inside are the runs.
    if (shift_ == 0) {
        ScanLine(row_, [this](int from, int to) { runs_.push_back({from, to - from, kFullCoverage}); });
        return true;
    }
    for (int line = row_ << shift_; line < (row_ + 1) << shift_; ++line) {
        ScanLine(line, [this](int from, int to) {
            AddBoundary(from, 1);
            AddBoundary(to, -1);
        });
    }
    CollectRuns();
    return true;
}

// Leaves the edges that cross the line in active_. One that ends hands its place to one that starts, usually
// its successor, so their order mostly holds.
void Scanner::ChangeEdges(int line)
{
    const auto starts = [&] { return !waiting_.empty() && waiting_.back().firstLine <= line; };
    size_t kept = 0;
    for (const Edge& edge : active_) {
        if (edge.endLine > line) {
            active_[kept++] = edge;
        } else if (starts()) {
            active_[kept++] = waiting_.back();
            waiting_.pop_back();
        }
    }
    active_.resize(kept);
    for (; starts(); waiting_.pop_back())
        active_.push_back(waiting_.back());

    // The set of active edges stays the same until this line, so ScanLine can leave ChangeEdges
    // out before it.
    nextChange_ = waiting_.empty() ? INT_MAX : waiting_.back().firstLine;
    for (const Edge& edge : active_)
        nextChange_ = std::min(nextChange_, edge.endLine);
}

template <class Inside>
void Scanner::ScanLine(int line, Inside inside)
{
    if (line >= nextChange_)
        ChangeEdges(line);

    const int left = area_.left << shift_;
    const int right = area_.right << shift_;
    bool ordered = true;
    int previous = left;
    for (Edge& edge : active_) {
        // From the edge's own top, not by stepping, so that it is the same whatever line the scan began on.
        edge.crossing = SampleAfter(edge.top.x + (line + 0.5 - edge.top.y) * edge.slope, left, right);
        ordered &= edge.crossing >= previous;
        previous = edge.crossing;
    }
    // Crossings seldom change places between lines, and the sorted order carries over to the next
    // one.
    if (!ordered)
        std::ranges::sort(active_, {}, &Edge::crossing);

    int fillWinding = 0;
    int outlineWinding = 0;
    // The outline counts wherever its winding is not zero, whatever the fill mode, and the two
    // areas are united. A fill winding of 2 is inside under ~0 but outside under 1.
    const auto isInside = [&] { return (fillWinding & fillMask_) | outlineWinding; };
    int entered = left;
    for (const Edge& edge : active_) {
        if (!isInside())
            entered = edge.crossing;
        fillWinding += edge.fillTurn;
        outlineWinding += edge.outlineTurn;
        if (!isInside() && edge.crossing > entered)
            inside(entered, edge.crossing);
    }
}

// Splits a boundary between two pixels so that a running sum gives each pixel's covered samples.
// With shift_ 3 and the area starting at 10, sample 83 lies 3 samples into pixel 0: that pixel
// gains 5 and the next one 3, making 8 from there on.
void Scanner::AddBoundary(int sample, int sign)
{
    const int samples = 1 << shift_;
    const int before = sample & (samples - 1);
    const unsigned pixel = (sample >> shift_) - area_.left;
    change_[pixel] += sign * (samples - before);
    change_[pixel + 1] += sign * before;
    for (const unsigned changed : {pixel, pixel + 1})
        touched_[changed / kBitsPerWord] |= 1u << changed % kBitsPerWord;
}

void Scanner::CollectRuns()
{
    int start = 0;
    int inside = 0;
    for (size_t word = 0; word < touched_.size(); ++word) {
        // Visits only pixels marked as touched, lowest bit first, and clears marks and changes on
        // the way, so the next row starts from zero.
        for (uint32_t bits = std::exchange(touched_[word], 0); bits; bits &= bits - 1) {
            const int pixel = static_cast<int>(word) * kBitsPerWord + std::countr_zero(bits);
            const int change = std::exchange(change_[pixel], 0);
            // Boundaries that cancel out do not split a run.
            if (change == 0)
                continue;
            if (inside > 0) {
                // With shift_ 3 a pixel has 64 samples: 32 of them give 32 << 2 = 128, and all 64
                // give 256, which is held to kFullCoverage.
                const int coverage = std::min(inside << (8 - 2 * shift_), kFullCoverage);
                runs_.push_back({area_.left + start, pixel - start, coverage});
            }
            // Each stretch adds and later takes away the same amount, so the sum is back at zero
            // after the last change and no run is left open.
            inside += change;
            start = pixel;
        }
    }
}
