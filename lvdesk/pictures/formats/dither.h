// The ordered dither of 8-bit files, to a fixed palette of 8 red, 8 green and 4 blue levels.
#pragma once

#include "common/win32.h"

#include <array>
#include <cstdint>
#include <span>

// Index = red level + 8 * green level + 64 * blue level.
extern const std::array<RGBQUAD, 256> kDitherPalette;

// `row` counts in the order of the file, so the pattern runs on from one strip into the next.
// Returns the end of the indexes.
uint8_t* DitherRow(std::span<const RGBQUAD> pixels, int row, uint8_t* indexes);
