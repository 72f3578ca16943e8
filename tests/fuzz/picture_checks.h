// Shared by the targets of the four picture formats.
#pragma once

#include "tests/fuzz/fuzz.h"

// Reads the input, as a file of that name, whole and then cropped and scaled, and compares the two.
void FuzzPicture(const char* name);

// A small picture, part smooth and part flat, as ImageMagick writes it with each of the arguments.
std::vector<Bytes> PictureSeeds(std::initializer_list<const char*> convertArguments);
