/*
 * Converts rows between RGBQUAD and the forms they have in files: true colour of 16, 24 or 32
 * bits, packed palette indexes, and triples with red first. The span of pixels sets the length, so
 * the stored side must have room for that many, and padding is left to the caller. The packers
 * return the end of what they wrote, from which a caller can go on.
 */
#include "lvdesk/pictures/formats/pixel_rows.h"

namespace {

constexpr unsigned kTopFiveBits = 0xF8;

// Assembled in a register, so that a pixel costs one store.
RGBQUAD MakePixel(uint32_t red, uint32_t green, uint32_t blue)
{
    // RGBQUAD holds blue, green, red and a spare byte in that order, so on a little-endian machine
    // blue is the lowest byte and the spare one is zero.
    return std::bit_cast<RGBQUAD>(red << 16 | green << 8 | blue);
}

// One four-byte store is quicker than three of a byte; the next pixel covers the byte too many.
uint8_t* PackTriples(std::span<const RGBQUAD> pixels, uint8_t* stored, auto arrange)
{
    for (size_t i = 0; i < pixels.size(); ++i, stored += 3) {
        const uint32_t triple = arrange(std::bit_cast<uint32_t>(pixels[i]));
        // The last pixel has no successor to cover a fourth byte, which could land beyond the
        // caller's buffer.
        if (i + 1 < pixels.size())
            std::memcpy(stored, &triple, 4);
        else
            std::memcpy(stored, &triple, 3);
    }
    return stored;
}

} // namespace

void UnpackTrueColor(const uint8_t* stored, int bits, std::span<RGBQUAD> pixels)
{
    if (bits == 16) {
        for (RGBQUAD& pixel : pixels) {
            const unsigned value = stored[0] | stored[1] << 8;
            // Each five-bit channel moves to the top of its byte: red from bits 10 to 14, green
            // from 5 to 9, blue from 0 to 4. 0x7FFF gives 0xF8 in all three.
            pixel =
                MakePixel(value >> 7 & kTopFiveBits, value >> 2 & kTopFiveBits, value << 3 & kTopFiveBits);
            stored += 2;
        }
    } else if (bits == 24) {
        for (RGBQUAD& pixel : pixels) {
            pixel = MakePixel(stored[2], stored[1], stored[0]);
            stored += 3;
        }
    } else {
        std::memcpy(pixels.data(), stored, pixels.size_bytes());
    }
}

uint8_t* PackTrueColor(std::span<const RGBQUAD> pixels, int bits, uint8_t* stored)
{
    if (bits == 16) {
        for (const RGBQUAD pixel : pixels) {
            const unsigned value = (pixel.rgbRed & kTopFiveBits) << 7 | (pixel.rgbGreen & kTopFiveBits) << 2 |
                                   pixel.rgbBlue >> 3;
            *stored++ = static_cast<uint8_t>(value);
            *stored++ = static_cast<uint8_t>(value >> 8);
        }
    } else if (bits == 24) {
        stored = PackTriples(pixels, stored, [](uint32_t pixel) { return pixel; });
    } else {
        std::memcpy(stored, pixels.data(), pixels.size_bytes());
        stored += pixels.size_bytes();
    }
    return stored;
}

bool UnpackIndexes(const uint8_t* stored, int bits, std::span<const RGBQUAD> palette,
                   std::span<RGBQUAD> pixels)
{
    const unsigned mask = (1u << bits) - 1;
    size_t bit = 0;
    for (RGBQUAD& pixel : pixels) {
        // The first pixel lies in the highest bits: at 4 bits, 0xA3 holds index 10 and then index
        // 3. The depth must divide 8, as an index is taken from a single byte.
        const unsigned index = stored[bit / 8] >> (8 - bits - bit % 8) & mask;
        // A damaged file can name an entry that the palette lacks. The pixels before it are
        // already filled in by then.
        if (index >= palette.size())
            return false;
        pixel = palette[index];
        bit += bits;
    }
    return true;
}

void UnpackRedFirst(const uint8_t* stored, std::span<RGBQUAD> pixels)
{
    for (RGBQUAD& pixel : pixels) {
        pixel = MakePixel(stored[0], stored[1], stored[2]);
        stored += 3;
    }
}

uint8_t* PackRedFirst(std::span<const RGBQUAD> pixels, uint8_t* stored)
{
    // The swap turns 0x00RRGGBB into 0xBBGGRR00, and the shift leaves red in the lowest byte,
    // which is stored first.
    return PackTriples(pixels, stored, [](uint32_t pixel) { return __builtin_bswap32(pixel) >> 8; });
}
