/*
 * Writes images in a table of styles and judges the files by reading them back, by what
 * ImageMagick and Netpbm make of them, and by exact bytes. Writing by strips takes the header
 * first, then the strips in the order the format wants, then the close, whose result tells whether
 * the file is complete. The last tests make writes fail or ask for the impossible, then look at
 * what is left in the folder.
 */
#include "common/bytes.h"
#include "tests/pictures/picture_fixture.h"
#include "tests/support/faults.h"

namespace {

struct Target {
    const char* file;
    ImageStyle style;
    const char* netpbmReader;
};

constexpr Target kEveryStyle[] = {
    {"8.bmp", {8}, "bmptopnm"},          {"24.bmp", {24}, "bmptopnm"},
    {"32.bmp", {32}, "bmptopnm"},        {"8.pcx", {8}, "pcxtoppm"},
    {"24.pcx", {24}, "pcxtoppm"},        {"16.tga", {16}, "tgatoppm"},
    {"16c.tga", {16, true}, "tgatoppm"}, {"24.tga", {24}, "tgatoppm"},
    {"24c.tga", {24, true}, "tgatoppm"}, {"32.tga", {32}, "tgatoppm"},
    {"32c.tga", {32, true}, "tgatoppm"}, {"24.tif", {24}, "tifftopnm"},
};

// Noise, then a stretch that is flat for longer than any run.
OwnedImageDIB SampleImage()
{
    // Unsigned arithmetic may wrap, and the shift by 8 leaves 24 bits, as a colour needs. The flat
    // part is 301 - 140 = 161 pixels, beyond the 128 that a Targa packet holds.
    return MakeImage({301, 23}, [](unsigned x, unsigned y) {
        return x < 140 ? (x * 23 + y) * 2654435761u >> 8 : RGB(200, y * 11, 30);
    });
}

OwnedImageDIB RowOf(const std::vector<COLORREF>& colors)
{
    return MakeImage({static_cast<LONG>(colors.size()), 1}, [&](int x, int) { return colors[x]; });
}

Bytes Stored(const char* name, const OwnedImageDIB& image, ImageStyle style)
{
    EXPECT_TRUE(WriteImage(name, *image, style));
    return FileBytes(name);
}

Bytes From(size_t offset, const Bytes& bytes)
{
    return Slice(bytes, offset, bytes.size() - offset);
}

uint32_t WordAt(const Bytes& bytes, size_t offset)
{
    return ByteReader{Slice(bytes, offset, 4)}.U32();
}

// Strips of five rows of 24 bits.
bool WriteInStrips(const char* name, ImageDIB& image, ImageStyle style)
{
    const auto [width, height] = image.Size();
    const size_t rowBytes = DIBRowBytes(width, 24);
    OwnedImageFile file = WriteImageHeader(name, image.Size(), style);
    for (int done = 0; file && done < height; done += 5) {
        const int rows = std::min<int>(5, height - done);
        // A strip holds its own rows bottom first even when the strips go from the top down. Of 23
        // rows, the top-first order starts strips at rows 18, 13, 8 and 3 and ends with three rows
        // from 0.
        const int bottom = TakesTopStripFirst(*file) ? height - done - rows : done;
        // Padding of 0xEE instead of zeros makes the files differ if a strip's padding gets into
        // one.
        Bytes strip(rowBytes * rows, 0xEE);
        for (int row = 0; row < rows; ++row) {
            for (int x = 0; x < width; ++x)
                std::memcpy(&strip[rowBytes * row + 3 * x], &image.Row(bottom + row)[x], 3);
        }
        if (!WriteImageStrip(*file, strip.data(), rows, 24))
            return false;
    }
    return CloseImageFile(std::move(file));
}

} // namespace

TEST(PictureWriter, EveryStyleReadsToTheSamePixelsInOtherPrograms)
{
    const OwnedImageDIB image = SampleImage();
    for (const auto& [file, style, netpbmReader] : kEveryStyle) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(WriteImage(file, *image, style));
        const auto kept = [&](Picture picture) {
            return style.bits == 16 ? WithFiveBitChannels(picture) : picture;
        };
        const Picture ours = ReadPicture(file);
        // A dithered pixel is at most one level of blue, the coarsest channel, away.
        EXPECT_TRUE(PicturesMatch(ours, kept(ToPicture(*image)), {style.bits == 8 ? 85 : 0}));

        // The fourth byte of a 32-bit pixel is 0 here, which a program may take for fully
        // transparent, so alpha is turned off.
        ASSERT_TRUE(
            Succeeds(Format("convert %s -alpha off -auto-orient -depth 8 magick.ppm && %s %s >netpbm.ppm",
                            file, netpbmReader, file)));
        EXPECT_TRUE(PicturesMatch(kept(LoadPicture("magick.ppm")), ours));
        EXPECT_TRUE(PicturesMatch(kept(LoadPicture("netpbm.ppm")), ours));
    }
}

TEST(PictureWriter, StripsGiveTheSameFileAsTheWholePicture)
{
    const OwnedImageDIB image = SampleImage();
    for (const Target& target : kEveryStyle) {
        const Bytes whole = Stored(target.file, image, target.style);
        // With the first file still there, a strip writer that stored nothing could pass on the
        // old bytes.
        DeleteFileA(target.file);
        ASSERT_TRUE(WriteInStrips(target.file, *image, target.style));
        EXPECT_TRUE(FileBytes(target.file) == whole) << target.file;
    }
}

TEST(PictureWriter, LaysOutBmpHeadersAndPadsRowsWithZeros)
{
    const OwnedImageDIB image = RowOf({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)});
    const Bytes fileHeader{'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    const Bytes infoHeader =
        Bytes{40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 12} + Bytes(19);
    EXPECT_EQ(Stored("a.bmp", image, {24}),
              (fileHeader + infoHeader + Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}));
    // Pixels start at 54 + 12 for the three masks at 32 bits, and at 54 + 256 * 4 for the palette
    // at 8 bits.
    EXPECT_EQ(WordAt(Stored("a.bmp", image, {32}), 10), 66u);
    EXPECT_EQ(WordAt(Stored("a.bmp", image, {8}), 10), 1078u);
}

TEST(PictureWriter, DithersGreyByTheThresholdMatrix)
{
    // Grey 128 is step 56 of red and green, 8 past level 3, and step 24 of blue, 8 past level 1.
    const uint8_t low = 3 + 8 * 3 + 64 * 1, high = 4 + 8 * 4 + 64 * 2;
    // A palette index is red + 8 * green + 64 * blue, counted in levels, so low is 91 and high is
    // 164. Being 8 steps past a level passes half of the sixteen thresholds, and all three
    // channels rise together. Level 3 of 7 is 109 and level 1 of 3 is 85.
    const Bytes file = Stored("a.bmp", MakeImage({4, 2}, [](int, int) { return RGB(128, 128, 128); }), {8});
    EXPECT_EQ(From(1078, file), (Bytes{high, low, high, low, low, high, low, high}));
    EXPECT_EQ(Slice(file, 54 + 4 * low, 4), (Bytes{85, 109, 109, 0}));

    // Grey 4 is step 1 of red and green, which passes only the threshold 0.
    EXPECT_EQ(From(1078, Stored("a.bmp", RowOf({0x040404, 0x040404, 0xFFFFFF, 0}), {8})),
              (Bytes{9, 0, 255, 0}));
}

TEST(PictureWriter, CutsTargaRowsIntoRawAndRunPackets)
{
    // Colour 1 is red 1, stored as blue 0, green 0, red 1. A packet's first byte is its count less
    // one, with 0x80 added for a run.
    const Bytes packets = From(18, Stored("a.tga", RowOf({1, 2, 2, 3, 3, 3}), {24, true}));
    EXPECT_EQ(packets, (Bytes{0x00, 0, 0, 1, 0x81, 0, 0, 2, 0x82, 0, 0, 3}));

    const Bytes raw =
        From(18, Stored("a.tga", MakeImage({300, 1}, [](int x, int) { return x; }), {24, true}));
    ASSERT_EQ(raw.size(), 3 + 300 * 3u);
    EXPECT_EQ((Bytes{raw[0], raw[385], raw[770]}), (Bytes{127, 127, 43}));
}

TEST(PictureWriter, RunsPcxPlanesTogetherAndEscapesHighBytes)
{
    // Three planes of 34 bytes make 102 equal bytes, written as a run of 63, the most that a count
    // byte holds, and one of 39.
    const Bytes grey = From(128, Stored("a.pcx", RowOf(std::vector<COLORREF>(34, 0x070707)), {24}));
    EXPECT_EQ(grey, (Bytes{0xFF, 7, 0xC0 + 39, 7}));
    // Bytes from 0xC0 up look like counts, so 200 needs a run of one while 191 stands alone. Lines
    // have an even length, hence the 0 after each plane.
    const Bytes padded = From(128, Stored("a.pcx", RowOf({RGB(200, 191, 1)}), {24}));
    EXPECT_EQ(padded, (Bytes{0xC1, 200, 0, 191, 0, 1, 0}));
}

TEST(PictureWriter, TiffHasStripsOfEightKilobytesAndPassesTiffinfoInSilence)
{
    const auto image = [](int height) {
        return MakeImage({100, height}, [](int x, int y) { return RGB(x, y, 7); });
    };
    const Bytes file = Stored("three.tif", image(60), {});
    // 27 rows of 300 bytes, and 28 spare bytes.
    const uint32_t offsetsAndCounts[] = {190, 190 + 8128, 190 + 2 * 8128, 8100, 8100, 1800};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(WordAt(file, 166 + 4 * i), offsetsAndCounts[i]);
    EXPECT_EQ(Slice(file, 190 + 8128, 3), (Bytes{0, 27, 7}));
    EXPECT_EQ(Stored("one.tif", image(20), {}).size(), 166 + 20 * 300u);

    const HostResult complaints = RunHostCommand("tiffinfo -D one.tif three.tif >/dev/null");
    EXPECT_EQ(complaints.status, 0);
    EXPECT_EQ(complaints.output, "");
}

TEST(PictureWriter, AnyFailureIsReportedAndKeepsTheOldFile)
{
    const OwnedImageDIB image = MakeImage({400, 200}, [](int x, int y) { return RGB(x, y, x ^ y); });
    const LeakCheck leaks;
    for (const char* name : {"a.bmp", "a.pcx", "a.tga", "a.tif"}) {
        SCOPED_TRACE(name);
        PutTextFile(name, "old");
        const auto expectOldFileKept = [&] {
            EXPECT_EQ(FileText(name), "old");
            // A temporary file left behind would show up in this list.
            EXPECT_EQ(FilesHere(), std::vector<std::string>{name});
        };

        // Closing before all rows are written counts as a failure too.
        EXPECT_FALSE(CloseImageFile(WriteImageHeader(name, image->Size(), {})));
        expectOldFileKept();
        for (int n = 1;; ++n) {
            const FailingWrite fault{n};
            const bool written = WriteImage(name, *image, {});
            EXPECT_NE(written, fault.Struck());
            if (!fault.Struck())
                break;
            expectOldFileKept();
        }
        DeleteFileA(name);
    }
}

TEST(PictureWriter, RefusesWhatTheFormatCannotHold)
{
    // Targa sizes have 16 bits, so 65536 does not fit. PCX lines are even, so 65535 pixels would
    // need a line of 65536 bytes. And 40000 * 40000 * 3 is 4.8 billion bytes, beyond the 32-bit
    // sizes and offsets of BMP and TIFF.
    EXPECT_FALSE(WriteImageHeader("a.tga", {65536, 1}, {24}));
    EXPECT_FALSE(WriteImageHeader("a.pcx", {65535, 1}, {24}));
    EXPECT_FALSE(WriteImageHeader("a.bmp", {40000, 40000}, {24}));
    EXPECT_FALSE(WriteImageHeader("a.tif", {40000, 40000}, {24}));
    EXPECT_FALSE(WriteImageHeader("a.bmp", {1, 1}, {16}));
    EXPECT_FALSE(WriteImageHeader("a.dxf", {1, 1}, {24}));
    const RGBQUAD twoRows[2]{};
    EXPECT_FALSE(WriteImageStrip(*WriteImageHeader("a.bmp", {1, 1}, {24}), twoRows, 2, 32));
    EXPECT_TRUE(FilesHere().empty());
}
