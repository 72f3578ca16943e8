// Measuring a line in the selected font the way that text elements are laid out.
#pragma once

#include "common/win32.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What measuring has fetched from a font so far. Start with an empty one and keep it for all lines in that
// font.
struct FontTables {
    std::vector<ABC> widths; // by character code
    std::optional<std::vector<KERNINGPAIR>> pairs;

    const ABC& WidthsOf(char c) const { return widths[static_cast<BYTE>(c)]; }
    int Advance(char c) const
    {
        return WidthsOf(c).abcA + static_cast<int>(WidthsOf(c).abcB) + WidthsOf(c).abcC;
    }
};

// The width includes the context's character extra and what the first and last character overhang. Nothing
// for an empty text, or when the font has kerning pairs and the kerning library is missing; a width of 0 when
// the font gives no character widths to fill the empty tables with, and then the pairs are not fetched.
std::optional<SIZE> GetKernedTextExtent(HDC dc, std::string_view text, bool kerning, FontTables& tables);

// 0 when the two characters form no pair.
int FindKerningAmount(char first, char second, std::span<const KERNINGPAIR> pairs);

// Whether the system emboldens the selected font because it has no bold face.
bool IsSyntheticBold(HDC dc);
