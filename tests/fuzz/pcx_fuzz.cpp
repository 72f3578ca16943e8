/*
 * Feeds the input through the shared picture checks under a .pcx name.
 */
#include "tests/fuzz/picture_checks.h"

void Fuzz(ByteSpan)
{
    FuzzPicture("input.pcx");
}

std::vector<Bytes> MakeSeeds()
{
    return PictureSeeds({
        "-monochrome pcx",
        "-colors 40 pcx",
        "-resize 24x16! -type truecolor pcx",
    });
}
