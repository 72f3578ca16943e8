/*
 * Computes a window of a blurred plane in two resampling passes, first down to a small grid and
 * then up to the final size. PlanBlur works backwards from the wanted window to find which samples
 * each pass needs, and stores integer weights for every target column and row. BlurPlane then runs
 * the passes forwards, each one horizontally and then vertically. Weights depend on the full
 * lengths and absolute positions, not on the window, which is why a part comes out like the whole.
 */
#include "lvdesk/render/raster/blur.h"

#include "common/numeric.h"

#include <array>
#include <emmintrin.h>

namespace {

constexpr double kSupport = 1.5; // the filter reaches this far to either side
constexpr int kTableSteps = 249;
constexpr double kWeightScale = 2048;
constexpr double kSlack = 0.0001; // keeps a sample that the filter only touches out of the list

constexpr double QuadraticBSpline(double x)
{
    const double distance = x < 0 ? -x : x;
    if (distance < 0.5)
        return 0.75 - x * x;
    return distance < kSupport ? (distance - kSupport) * (distance - kSupport) / 2 : 0;
}

// The filter's running area, rising to 1.
constexpr auto kFilterTable = [] {
    // Entry `at` holds the sum of the filter's samples from -1.5 up to its own position. Dividing
    // by the final sum makes the last entry 1.
    std::array<double, kTableSteps + 1> table{};
    double sum = 0;
    for (int at = 0; at <= kTableSteps; ++at)
        table[at] = sum += QuadraticBSpline(-kSupport + at * 2 * kSupport / kTableSteps);
    for (double& entry : table)
        entry /= sum;
    return table;
}();

double AreaBelow(double x)
{
    // Maps -1.5 .. 1.5 onto 0 .. 249, so x = 0 falls at 124.5, halfway between entries 124 and
    // 125. Positions from 249 on return early, which keeps `entry + 1` inside the table.
    const double position = (x + kSupport) * (kTableSteps / (2 * kSupport));
    if (position < 0 || position >= kTableSteps)
        return position < 0 ? 0 : 1;
    const int entry = static_cast<int>(position);
    return kFilterTable[entry] + (kFilterTable[entry + 1] - kFilterTable[entry]) * (position - entry);
}

double FilterArea(double from, double to)
{
    return AreaBelow(to) - AreaBelow(from);
}

// The filter is as wide as the samples of the coarser side; a weight is its area over a sample of the finer.
FilterWeights BuildFilterWeights(int sourceLength, int targetLength, int firstTarget, int endTarget)
{
    const bool shrinking = targetLength < sourceLength;
    const double step = static_cast<double>(sourceLength) / targetLength; // source samples per target sample
    // Undoes the width of the finer sample, so that a weight is 2048 times the filter's mean
    // height over it. The filter peaks at 0.75, so weights stay near 1536 at most and fit 16 bits.
    const double scale = kWeightScale * (shrinking ? step : 1 / step);
    // In source samples. When enlarging, a source sample counts if its centre is within 1.5 + step
    // / 2 of the target's centre; the 0.5 turns that centre into the sample's index.
    const double reach = shrinking ? kSupport * step : step / 2 + kSupport - 0.5;
    const double fineWidth = shrinking ? 1 / step : step;

    FilterWeights list;
    list.firstTarget = firstTarget;
    list.targets.reserve(endTarget - firstTarget);
    for (int target = firstTarget; target < endTarget; ++target) {
        const double center = (target + 0.5) * step;
        // Shrinking 100 samples to 50 gives step 2 and reach 3. Target 10 has its centre at 21 and
        // takes samples 18 to 23; without the slack, sample 24 would join with no weight.
        const int first = std::clamp(Truncate(center - reach + kSlack), 0, sourceLength - 1);
        const int last = std::clamp(Truncate(center + reach - kSlack), first, sourceLength - 1);
        FilterWeights::Target entry{first, last - first + 1, 0, list.weights.size()};
        for (int source = first; source <= last; ++source) {
            const double offset = shrinking ? (source + 0.5 - center) / step : center - (source + 0.5);
            const int weight =
                AddHalfAndTruncate(scale * FilterArea(offset - fineWidth / 2, offset + fineWidth / 2));
            list.weights.push_back(static_cast<std::int16_t>(weight));
            entry.total += weight;
        }
        // Rounding can leave every weight at 0, and the total is a divisor later. Dividing by the
        // actual total also makes up for the part of the filter cut off at the plane's borders.
        entry.total = std::max(entry.total, 1);
        list.targets.push_back(entry);
    }
    return list;
}

Resampler CreateResampler(SIZE source, SIZE target, const RECT& wanted)
{
    return {BuildFilterWeights(source.cx, target.cx, wanted.left, wanted.right),
            BuildFilterWeights(source.cy, target.cy, wanted.top, wanted.bottom)};
}

// The first and last targets are enough, because both ends of a target's source range never move
// back as the target advances. Neither list may be empty.
RECT SourceWindow(const Resampler& resampler)
{
    const auto end = [](const FilterWeights& list) {
        return list.targets.back().firstSource + list.targets.back().count;
    };
    return {resampler.columns.targets.front().firstSource, resampler.rows.targets.front().firstSource,
            end(resampler.columns), end(resampler.rows)};
}

std::uint8_t WeighSamples(const std::uint8_t* samples, std::ptrdiff_t stride, const FilterWeights& list,
                          const FilterWeights::Target& target)
{
    const std::int16_t* weights = &list.weights[target.firstWeight];
    // Starting at half the total rounds the quotient to nearest. Equal samples v come out as v
    // again, which the shortcut in ResampleHorizontal relies on.
    int sum = target.total / 2;
    for (int tap = 0; tap < target.count; ++tap)
        sum += weights[tap] * samples[tap * stride];
    return static_cast<std::uint8_t>(sum / target.total);
}

// Most of a shadow is level ground, which needs no weighing.
void ResampleHorizontal(const Plane& source, int y, const FilterWeights& columns, std::uint8_t* out)
{
    const std::span<const std::uint8_t> row = source.Row(y);
    size_t levelEnd = 0; // the samples from the current first one up to here are equal
    for (const FilterWeights::Target& target : columns.targets) {
        const size_t first = target.firstSource - source.Area().left;
        // Comparing the row with itself shifted by one finds the first sample that differs from
        // its predecessor. In 7 7 7 9 the level stretch ends at 3. Since `first` never decreases,
        // the end stays valid until `first` reaches it.
        if (first >= levelEnd)
            levelEnd =
                std::mismatch(row.begin() + first + 1, row.end(), row.begin() + first).first - row.begin();
        *out++ =
            first + target.count <= levelEnd ? row[first] : WeighSamples(&row[first], 1, columns, target);
    }
}

// Eight columns at a time. Sums stay below 2^24, where single precision divides exactly.
void ResampleVertical(const Plane& source, const FilterWeights& rows, const FilterWeights::Target& target,
                      std::span<std::uint8_t> out)
{
    constexpr size_t kLanes = 8;
    const std::uint8_t* samples = source.Row(target.firstSource).data();
    const std::int16_t* weights = &rows.weights[target.firstWeight];
    const std::ptrdiff_t stride = Width(source.Area());
    const __m128 total = _mm_set1_ps(static_cast<float>(target.total));
    // Converting with truncation matches the integer division in WeighSamples, which handles the
    // columns left over.
    const auto divided = [&](__m128i sum) {
        return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(sum), total));
    };

    size_t x = 0;
    for (; x + kLanes <= out.size(); x += kLanes) {
        __m128i left = _mm_set1_epi32(target.total / 2);
        __m128i right = left;
        for (int tap = 0; tap < target.count; ++tap) {
            const __m128i bytes =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + tap * stride + x));
            const __m128i words = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
            const __m128i weight = _mm_set1_epi16(weights[tap]);
            // The low and high halves of each 16-bit product are interleaved into 32-bit values,
            // columns 0 to 3 in `left` and 4 to 7 in `right`.
            const __m128i low = _mm_mullo_epi16(words, weight);
            const __m128i high = _mm_mulhi_epi16(words, weight);
            left = _mm_add_epi32(left, _mm_unpacklo_epi16(low, high));
            right = _mm_add_epi32(right, _mm_unpackhi_epi16(low, high));
        }
        const __m128i words = _mm_packs_epi32(divided(left), divided(right));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&out[x]), _mm_packus_epi16(words, words));
    }
    for (; x < out.size(); ++x)
        out[x] = WeighSamples(samples + x, stride, rows, target);
}

Plane Resample(const Plane& source, const Resampler& resampler)
{
    const auto& [columns, rows] = resampler;
    const int left = columns.firstTarget;
    const int right = left + static_cast<int>(columns.targets.size());
    // Has the target's columns but still the source's rows, since the horizontal pass comes first.
    // The plane being const does not stop writes to its values, as Row hands out a mutable span.
    const Plane between{{left, source.Area().top, right, source.Area().bottom}};
    Plane result{{left, rows.firstTarget, right, rows.firstTarget + static_cast<int>(rows.targets.size())}};
    // Testing `source` carries a failure of the first pass through the second in BlurPlane.
    if (!source || !between || !result)
        return {};

    for (int y = source.Area().top; y < source.Area().bottom; ++y)
        ResampleHorizontal(source, y, columns, between.Row(y).data());
    int y = rows.firstTarget;
    for (const FilterWeights::Target& target : rows.targets)
        ResampleVertical(between, rows, target, result.Row(y++));
    return result;
}

} // namespace

BlurPlan PlanBlur(SIZE sourceSize, SIZE size, double factor, const RECT& wanted)
{
    // Derived from the final size, not the source's, so a smaller source is reduced to the same
    // grid.
    const SIZE shrunk{std::max(AddHalfAndTruncate(size.cx * factor), 1),
                      std::max(AddHalfAndTruncate(size.cy * factor), 1)};
    BlurPlan plan;
    plan.enlarge = CreateResampler(shrunk, size, wanted);
    // Needs the enlarging pass planned first. For columns 80 .. 120 of 200 and factor 0.25, that
    // pass reads columns 19 .. 31 of 50; from a source 100 wide, the shrinking pass then needs 36
    // .. 64. Right ends lie outside.
    plan.shrink = CreateResampler(sourceSize, shrunk, SourceWindow(plan.enlarge));
    plan.source = SourceWindow(plan.shrink);
    return plan;
}

Plane BlurPlane(const Plane& source, const BlurPlan& plan)
{
    return Resample(Resample(source, plan.shrink), plan.enlarge);
}
