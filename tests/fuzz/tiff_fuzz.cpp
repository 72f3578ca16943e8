/*
 * Feeds the input through the shared picture checks under a .tif name; its seeds include two-row
 * strips and a file of two images.
 */
#include "tests/fuzz/picture_checks.h"

void Fuzz(ByteSpan)
{
    FuzzPicture("input.tif");
}

std::vector<Bytes> MakeSeeds()
{
    return PictureSeeds({
        "-type truecolor -compress none tiff",
        "-type truecolor -compress none -orient bottom-left -define tiff:rows-per-strip=2 tiff",
        "-duplicate 1 -type truecolor -compress none tiff",
    });
}
