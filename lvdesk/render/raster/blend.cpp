/*
 * Blends rows of pixels four at a time with SSE2 and finishes the remainder one by one through
 * Blend. BlendColor and BlendPixels use one alpha for the whole row and keep 0 and 255 out of the
 * arithmetic, while BlendMasked reads an alpha per pixel. Weigh has to round as WeighPixels does,
 * or a pixel's value would depend on its place in the row.
 */
#include "lvdesk/render/raster/blend.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace {

constexpr size_t kLanes = 4;

__m128i Load(const Pixel* pixels)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void Store(Pixel* pixels, __m128i value)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}

// Four pixels. Each weight fills both 16-bit halves of its pixel's lane.
__m128i Weigh(__m128i a, __m128i weightA, __m128i b, __m128i weightB)
{
    // Blue and red are masked and green is shifted down, so each product has 16 bits to itself.
    // Weights that add up to at most 256 keep a sum within 255 x 256 + 128 = 65408, so nothing
    // overflows.
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    const auto sum = [&](__m128i channelsA, __m128i channelsB) {
        return _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(channelsA, weightA), _mm_mullo_epi16(channelsB, weightB)),
            _mm_set1_epi16(128));
    };
    const __m128i outer = sum(_mm_and_si128(a, lowBytes), _mm_and_si128(b, lowBytes));
    const __m128i middle = sum(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    // The result is the high byte of each sum. In `middle` that byte already stands where green
    // belongs, so only `outer` is shifted.
    return _mm_or_si128(_mm_srli_epi16(outer, 8), _mm_andnot_si128(lowBytes, middle));
}

__m128i Weight(int weight)
{
    return _mm_set1_epi16(static_cast<short>(weight));
}

} // namespace

void BlendColor(std::span<Pixel> target, Pixel color, int alpha)
{
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    constexpr size_t kStride = 2 * kLanes;
    if (alpha == kOpaque && target.size() >= kStride) {
        // The last step overlaps the one before it, which is cheaper than a tail of single pixels.
        const auto store = [&](size_t at) {
            Store(&target[at], colors);
            Store(&target[at + kLanes], colors);
        };
        // The strict comparison leaves the end to the last step: 20 pixels are stored at 0 and 8,
        // then at 12.
        for (size_t at = 0; at + kStride < target.size(); at += kStride)
            store(at);
        store(target.size() - kStride);
        return;
    }
    size_t at = 0;
    // Weighing is not exact at the ends: alpha 255 would turn 255 into (255 x 255 + 128) >> 8 =
    // 254.
    if (alpha != 0 && alpha != kOpaque) {
        for (; at + kLanes <= target.size(); at += kLanes)
            Store(&target[at], Weigh(colors, Weight(alpha), Load(&target[at]), Weight(kOpaque - alpha)));
    }
    for (; at < target.size(); ++at)
        target[at] = Blend(target[at], color, alpha);
}

void BlendPixels(std::span<Pixel> target, const Pixel* source, int alpha)
{
    if (alpha == kOpaque)
        std::copy_n(source, target.size(), target.begin());
    if (alpha == kOpaque || alpha == 0)
        return;
    size_t at = 0;
    for (; at + kLanes <= target.size(); at += kLanes)
        Store(&target[at],
              Weigh(Load(source + at), Weight(alpha), Load(&target[at]), Weight(kOpaque - alpha)));
    for (; at < target.size(); ++at)
        target[at] = Blend(target[at], source[at], alpha);
}

void BlendMasked(std::span<Pixel> target, const Pixel* source, const std::uint8_t* alphas)
{
    // A weight of 255 becomes 256, which passes its pixel through unchanged.
    const auto exact = [](__m128i weight) {
        // The comparison yields -1 where the weight is 255, so subtracting it adds one there.
        return _mm_sub_epi16(weight, _mm_cmpeq_epi16(weight, Weight(kOpaque)));
    };
    size_t at = 0;
    for (; at + kLanes <= target.size(); at += kLanes) {
        int four;
        std::memcpy(&four, alphas + at, sizeof four);
        if (four == 0)
            continue;
        // Widens four alpha bytes to words, then doubles each word: 0x40 becomes 0x00400040, the
        // form Weigh expects.
        const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
        const __m128i alpha = _mm_unpacklo_epi16(words, words);
        const __m128i rest = _mm_sub_epi16(Weight(kOpaque), alpha);
        Store(&target[at], Weigh(Load(source + at), exact(alpha), Load(&target[at]), exact(rest)));
    }
    for (; at < target.size(); ++at)
        target[at] = Blend(target[at], source[at], alphas[at]);
}
