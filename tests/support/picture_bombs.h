// Picture files that honestly hold more pixels than the program reads, in few bytes on the disk: run-length
// coded, or with their pixels in a hole of the file. A reader that decodes one reads megabytes.
#pragma once

#include "tests/support/import_patch.h"

#include <cstdint>
#include <string>

// The side of a square picture one row and one column beyond kMostPicturePixels.
constexpr int kBombSide = 8193;

// Of the format that the name's extension gives: ".tga", ".pcx", ".bmp" or ".tif".
void WritePictureBomb(const std::string& name, int side = kBombSide);

constexpr const char* kBombNames[] = {"bomb.tga", "bomb.pcx", "bomb.bmp", "bomb.tif"};

// Far less than any bomb's pixels, and more than the headers of all four formats with the window that
// reads ahead of them.
constexpr uint64_t kHeaderReadingBytes = 512 << 10;

// Counts the bytes that ReadFile hands to this program and its libraries while it lives.
class ReadCounter : Pinned {
public:
    ReadCounter();
    ~ReadCounter();
    uint64_t Bytes() const;

private:
    ImportPatch read_;
};
