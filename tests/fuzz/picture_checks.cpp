#include "tests/fuzz/picture_checks.h"

#include "lvdesk/pictures/picture_reader.h"

void FuzzPicture(const char* name)
{
    const auto size = GetImageSize(name);
    if (!size)
        return;
    const OwnedImageDIB whole = CreateImageDIB(*size);
    Check(whole != nullptr, "the size that a file reports can be allocated");
    const bool wholeRead = ReadImage(name, *whole);

    const RECT crop{size->cx / 3, size->cy / 4, size->cx - 1, size->cy / 2};
    const OwnedImageDIB scaled = CreateImageDIB({5, 3});
    const bool scaledRead = ScaleImageToDIB(name, *scaled, &crop);
    if (!wholeRead)
        return;
    Check(scaledRead, "a crop of a readable picture is readable");

    // Whichever way the file runs, one left corner of the crop is a left corner of the result.
    const auto sameStart = [&](int scaledRow, int rowFromTop) {
        const RGBQUAD& expected = whole->Row(size->cy - 1 - rowFromTop)[crop.left];
        return std::memcmp(scaled->Row(scaledRow).data(), &expected, sizeof expected) == 0;
    };
    Check(sameStart(0, crop.bottom) || sameStart(2, crop.top), "a crop shows the pixels of the whole");
}

std::vector<Bytes> PictureSeeds(std::initializer_list<const char*> convertArguments)
{
    std::vector<Bytes> seeds;
    // Each also at a size that fills most of the longest input.
    for (const char* arguments : convertArguments) {
        for (const char* size : {"-resize 9x6! -extent 13x7", "-resize 120x80!"})
            seeds.push_back(OutputOf(Format("convert rose: %s -depth 8 -strip %s:-", size, arguments)));
    }
    return seeds;
}
