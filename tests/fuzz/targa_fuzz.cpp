/*
 * Feeds the input through the shared picture checks under a .tga name; its seeds vary depth,
 * packing and row order.
 */
#include "tests/fuzz/picture_checks.h"

void Fuzz(ByteSpan)
{
    FuzzPicture("input.tga");
}

std::vector<Bytes> MakeSeeds()
{
    return PictureSeeds({
        "-type truecolor tga",
        "-type truecolor -depth 5 tga",
        "-type truecolor -compress rle -orient bottom-left tga",
        "-alpha set -compress rle -orient top-left tga",
    });
}
