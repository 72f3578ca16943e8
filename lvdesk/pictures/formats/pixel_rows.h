// Between stored pixels and the four-byte pixels of an ImageDIB.
#pragma once

#include "common/bytes.h"
#include "common/win32.h"

#include <span>

// True colour as BMP and Targa store it, blue first: 16 bits (five to a channel, widened by a shift),
// 24 bits, or 32 bits with the fourth byte carried along.
void UnpackTrueColor(const uint8_t* stored, int bits, std::span<RGBQUAD> pixels);
// Returns the end of what it wrote.
uint8_t* PackTrueColor(std::span<const RGBQUAD> pixels, int bits, uint8_t* stored);

// Indexes of 1, 4 or 8 bits, leftmost in the top bits of a byte. False for an index beyond the palette.
bool UnpackIndexes(const uint8_t* stored, int bits, std::span<const RGBQUAD> palette,
                   std::span<RGBQUAD> pixels);

// Red, green, blue triples.
void UnpackRedFirst(const uint8_t* stored, std::span<RGBQUAD> pixels);
uint8_t* PackRedFirst(std::span<const RGBQUAD> pixels, uint8_t* stored);
