/*
 * Measures a line by adding up character widths and kerning amounts, taking only the height from
 * ZelGetTextExtentPoint32. Widths and pairs are fetched on first need into the caller's FontTables
 * and reused for later lines, so one set of tables must serve a single font.
 */
#include "lvdesk/scene/kerning.h"

#include "common/numeric.h"
#include "common/owner.h"
#include "common/path.h"
#include "gdx32/gdx32.h"
#include "kpair32/kpair32.h"

#include <algorithm>

namespace {

constexpr UINT kLastCharacter = 255;
constexpr UINT kBoldSelection = 0x20;
// The one version whose character widths leave out what emboldening adds.
constexpr WORD kWindows310 = 0x0A03;

// Nothing when the library is missing; no pairs when it delivers none.
std::optional<std::vector<KERNINGPAIR>> FetchKerningPairs(HDC dc)
{
    std::vector<KERNINGPAIR> pairs(GetKerningPairsA(dc, 0, nullptr));
    if (pairs.empty())
        return pairs;
    const OwnedLibrary library{LoadLibraryA((ProgramFolder() + "kpair32.dll").c_str())};
    const auto fetch =
        library ? FindExport<ZelGetKerningPairsProc>(library.Get(), "ZelGetKerningPairs") : nullptr;
    if (!fetch)
        return {};
    // Shrinks to the number that the library reports. A 0 still leaves a present but empty result,
    // which the caller keeps and does not fetch again.
    pairs.resize(fetch(dc, static_cast<DWORD>(pairs.size()), pairs.data()));
    return pairs;
}

} // namespace

std::optional<SIZE> GetKernedTextExtent(HDC dc, std::string_view text, bool kerning, FontTables& tables)
{
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    if (text.empty() || !ZelGetTextExtentPoint32(dc, text.data(), length, &extent))
        return {};
    if (tables.widths.empty()) {
        // A font that has no such widths measures 0 now, and by its zero widths from the table later.
        tables.widths.resize(kLastCharacter + 1);
        if (!GetCharABCWidthsA(dc, 0, kLastCharacter, tables.widths.data()))
            return SIZE{0, extent.cy};
    }
    if (kerning && length > 1 && !tables.pairs) {
        tables.pairs = FetchKerningPairs(dc);
        if (!tables.pairs)
            return {};
    }

    // The extra goes between characters: 4 characters with an extra of 2 add 6. The sum is 64 bits
    // wide, so that Saturate sees it before it is narrowed.
    int64_t width = int64_t{GetTextCharacterExtra(dc)} * (length - 1);
    for (int i = 0; i < length; ++i) {
        width += tables.Advance(text[i]);
        // Here the length exceeds 1, so the block above has filled the pairs.
        if (kerning && i > 0)
            width += FindKerningAmount(text[i - 1], text[i], *tables.pairs);
    }
    // Only negative bearings count as overhang: an abcA of -2 in front and an abcC of -1 at the
    // end widen the line by 3.
    width -= std::min(tables.WidthsOf(text.front()).abcA, 0) + std::min(tables.WidthsOf(text.back()).abcC, 0);
    if (LOWORD(GetVersion()) == kWindows310 && IsSyntheticBold(dc))
        width += length;
    return SIZE{Saturate(width), extent.cy};
}

int FindKerningAmount(char first, char second, std::span<const KERNINGPAIR> pairs)
{
    const auto pair = std::ranges::find_if(pairs, [=](const KERNINGPAIR& candidate) {
        // The casts keep codes above 127 from turning negative where char is signed: 0xE9 must
        // compare as 233.
        return candidate.wFirst == static_cast<BYTE>(first) && candidate.wSecond == static_cast<BYTE>(second);
    });
    return pair == pairs.end() ? 0 : pair->iKernAmount;
}

bool IsSyntheticBold(HDC dc)
{
    OUTLINETEXTMETRICA metrics{};
    // A font without outline metrics fails the first call and counts as not emboldened.
    return GetOutlineTextMetricsA(dc, sizeof metrics, &metrics) &&
           metrics.otmTextMetrics.tmWeight > FW_NORMAL && !(metrics.otmfsSelection & kBoldSelection);
}
