/*
 * Turns pixels into palette indexes by an ordered dither. Tables built at compile time give each
 * channel's share of the index for a value and its place in a 4 by 4 pattern, so that DitherRow
 * merely adds three shares. The palette comes from the same channel descriptions, which keeps
 * indexes and colours in step.
 */
#include "lvdesk/pictures/formats/dither.h"

namespace {

constexpr int kPhases = 4;
constexpr int kSteps = kPhases * kPhases;
// By column phase, then row phase.
constexpr int kThresholds[kPhases][kPhases] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct Channel {
    int levels;
    int weight; // what one level adds to a palette index

    constexpr BYTE ValueOf(int index) const
    {
        // Index 200 has blue level 200 / 64 % 4 = 3, which gives 255, and green level 200 / 8 % 8
        // = 1, which gives 36.
        return static_cast<BYTE>(index / weight % levels * 255 / (levels - 1));
    }
};
constexpr Channel kRed{8, 1};
constexpr Channel kGreen{8, 8};
constexpr Channel kBlue{4, 64};

// A channel's share of the palette index, by row phase, column phase and value.
struct DitherTable {
    uint8_t share[kPhases][kPhases][256];
};

constexpr DitherTable BuildDitherTable(Channel channel)
{
    DitherTable table{};
    const int top = kSteps * (channel.levels - 1);
    for (int value = 0; value < 256; ++value) {
        // 255 is set apart because the division would give top + 1, and so a level beyond the last
        // one in one cell of the pattern.
        const int step = value == 255 ? top : value * (top + 1) / 255;
        for (int row = 0; row < kPhases; ++row) {
            for (int column = 0; column < kPhases; ++column) {
                // Red 128 gives step 56: level 3 with 8 left over. Eight of the 16 thresholds are
                // below 8, so half of the cells take level 4.
                const int level = step / kSteps + (step % kSteps > kThresholds[column][row]);
                table.share[row][column][value] = static_cast<uint8_t>(level * channel.weight);
            }
        }
    }
    return table;
}

constexpr DitherTable kRedTable = BuildDitherTable(kRed);
constexpr DitherTable kGreenTable = BuildDitherTable(kGreen);
constexpr DitherTable kBlueTable = BuildDitherTable(kBlue);

} // namespace

constexpr std::array<RGBQUAD, 256> kDitherPalette = [] {
    std::array<RGBQUAD, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {kBlue.ValueOf(i), kGreen.ValueOf(i), kRed.ValueOf(i), 0};
    return palette;
}();

uint8_t* DitherRow(std::span<const RGBQUAD> pixels, int row, uint8_t* indexes)
{
    const auto& red = kRedTable.share[row % kPhases];
    const auto& green = kGreenTable.share[row % kPhases];
    const auto& blue = kBlueTable.share[row % kPhases];
    for (size_t x = 0; x < pixels.size(); ++x) {
        const size_t phase = x % kPhases;
        // The shares add up to at most 7 + 56 + 192 = 255, so the sum fits a byte.
        const RGBQUAD pixel = pixels[x];
        *indexes++ = red[phase][pixel.rgbRed] + green[phase][pixel.rgbGreen] + blue[phase][pixel.rgbBlue];
    }
    return indexes;
}
