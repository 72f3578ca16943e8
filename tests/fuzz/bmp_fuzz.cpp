/*
 * Feeds the input through the shared picture checks under a .bmp name; its seeds cover palette,
 * 16-bit and truecolor bitmaps.
 */
#include "tests/fuzz/picture_checks.h"

void Fuzz(ByteSpan)
{
    FuzzPicture("input.bmp");
}

std::vector<Bytes> MakeSeeds()
{
    return PictureSeeds({
        "-monochrome bmp3",
        "-colors 12 -compress none bmp3",
        "-colors 40 -compress none bmp3",
        "-define bmp:subtype=RGB565 bmp",
        "-define bmp:subtype=RGB555 bmp",
        "-type truecolor bmp",
        "-alpha set bmp",
    });
}
