/*
 * Feeds the reader files made by ImageMagick and Netpbm, files built byte by byte, and files of
 * the project's own writer with a few bytes patched. The expected pixels come from ImageMagick or
 * from images whose colours tell their coordinates, so a shifted or flipped row shows. Pictures
 * travel by file name through the working folder, so a test must store its file before it reads
 * it. The last tests draw on a canvas and make allocations and the transfer fail.
 */
#include "lvdesk/pictures/scale_image.h"
#include "tests/pictures/picture_fixture.h"
#include "tests/support/faults.h"
#include "tests/support/import_patch.h"
#include "tests/support/message_boxes.h"
#include "tests/support/picture_bombs.h"

namespace {

// Odd in both directions, with flat margins for the run-length coders.
const std::string kSource = "convert rose: -extent 75x51 -depth 8 -strip ";
const std::string kNetpbmSource = kSource + "ppm:- | ";

struct Variant {
    const char* file;
    int bits;
    std::string command; // ends where the file's name goes
};

// Every pixel tells its place.
OwnedImageDIB Coordinates(SIZE size)
{
    return MakeImage(size, [](int x, int y) { return RGB(x, y, 0); });
}

Bytes TargaHeader(uint8_t type, uint8_t width, uint8_t height, uint8_t bits)
{
    return {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, width, 0, height, 0, bits, 0};
}

Bytes Patched(Bytes bytes, size_t offset, const Bytes& patch)
{
    std::ranges::copy(patch, &bytes.at(offset));
    return bytes;
}

Bytes Written(const char* name, int bits, bool compressed = false, SIZE size = {100, 60})
{
    // The file stays in the folder as well, so a caller may read it as it is or patch the returned
    // bytes and store them again.
    EXPECT_TRUE(WriteImage(name, *Coordinates(size), {bits, compressed}));
    return FileBytes(name);
}

// Where the strips of a TIFF file lie; each row of a strip follows the one before.
struct TiffStrips {
    SIZE size;
    uint32_t rowsPerStrip;
    std::vector<uint32_t> offsets;
};

// A TIFF file in the plain layout of eleven entries, byte by byte: no byte counts, and strips that leave
// a spare byte for each of their rows and begin on even offsets. Pixel (x, y) is RGB(x, y, 7).
Bytes ElevenEntryTiff(const TiffStrips& strips)
{
    Bytes file;
    const auto u16 = [&](uint32_t value) { file.insert(file.end(), {uint8_t(value), uint8_t(value >> 8)}); };
    const auto u32 = [&](uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    };
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    enum : uint16_t { SHORT = 3, LONG = 4 };
    const auto [width, height] = strips.size;
    const auto count = static_cast<uint32_t>(strips.offsets.size());

    file = {'I', 'I'};
    u16(42);
    u32(10);     // the directory
    u16(height); // the rows written
    u16(11);     // entries
    entry(255, SHORT, 1, 1);
    entry(256, LONG, 1, width);
    entry(257, LONG, 1, height);
    // Three shorts do not fit into the four bytes of an entry's value, so it holds their offset:
    // 10, plus 2 for the number of entries, 11 * 12 for the entries and 4 for the next directory,
    // makes 148.
    entry(258, SHORT, 3, 148);
    entry(259, SHORT, 1, 1);
    entry(262, SHORT, 1, 2);
    // A single offset stands in the entry itself; several stand in a table at 154, right after the
    // three sample sizes.
    entry(273, LONG, count, count == 1 ? strips.offsets[0] : 154);
    entry(274, SHORT, 1, 1);
    entry(277, SHORT, 1, 3);
    entry(278, LONG, 1, strips.rowsPerStrip);
    entry(284, SHORT, 1, 1);
    u32(0); // no further directory
    for (int sample = 0; sample < 3; ++sample)
        u16(8);
    EXPECT_EQ(file.size(), 154u);
    for (const uint32_t offset : count > 1 ? strips.offsets : std::vector<uint32_t>{})
        u32(offset);

    for (int y = 0; y < height; ++y) {
        // With 27 rows to a strip, row 30 is the fourth of the second strip: 8294 + 3 * 300 =
        // 9194.
        const size_t row = strips.offsets[y / strips.rowsPerStrip] + y % strips.rowsPerStrip * 3 * width;
        // Gaps are filled with 0xEE, so a reader that takes spare bytes for pixels gives colours
        // that differ from the expected ones.
        file.resize(std::max<size_t>(file.size(), row + 3 * width), 0xEE);
        for (int x = 0; x < width; ++x)
            std::ranges::copy(Bytes{uint8_t(x), uint8_t(y), 7}, &file[row + 3 * x]);
    }
    return file;
}

} // namespace

TEST(PictureReader, ReadsWhatOtherProgramsWriteAsImageMagickDoes)
{
    const Variant variants[] = {
        {"mono.bmp", 1, kSource + "-monochrome bmp3:"},
        {"16colors.bmp", 4, kSource + "-colors 13 -compress none "},
        {"256colors.bmp", 8, kSource + "-colors 200 -compress none "},
        {"long-header.bmp", 24, kSource},
        {"alpha.bmp", 32, kSource + "-alpha set "},
        {"netpbm.bmp", 24, kNetpbmSource + "ppmtobmp >"},
        {"bottom-first.tga", 24, kSource + "-orient bottom-left "},
        {"top-first.tga", 24, kSource + "-orient top-left -compress rle -comment passed-over "},
        {"alpha.tga", 32, kSource + "-orient bottom-left -alpha set -compress rle "},
        {"netpbm.tga", 24, kNetpbmSource + "ppmtotga -rgb >"},
        {"256colors.pcx", 8, kSource + "-colors 200 "},
        {"planes.pcx", 24, kSource},
        {"netpbm.pcx", 24, kNetpbmSource + "ppmtopcx -24bit -xpos=3 -ypos=9 >"},
        {"strips.tif", 24, kSource + "-compress none -define tiff:rows-per-strip=7 "},
        {"two-strips.tif", 24, kSource + "-compress none -define tiff:rows-per-strip=30 "},
        {"bottom-first.tif", 24, kSource + "-compress none -orient bottom-left "},
        {"netpbm.tif", 24, kNetpbmSource + "pamtotiff -truecolor >"},
    };
    for (const auto& [file, bits, command] : variants) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Succeeds(command + file + " && convert " + file + " -auto-orient -depth 8 expected.ppm"));
        EXPECT_EQ(GetImageInfo(file).value_or(BITMAPINFOHEADER{}).biBitCount, bits);
        EXPECT_TRUE(PicturesMatch(ReadPicture(file), LoadPicture("expected.ppm")));
    }
}

TEST(PictureReader, WidensSixteenBitChannelsByAShiftWhateverTheirMasks)
{
    // Five bits shifted up leave three zeros, so a full channel reads as 248 and not 255; the six
    // bits of green in RGB565 reach 252. Masking the reference clears the low bits that another
    // way of widening may fill.
    for (const auto& [subtype, kept] : {std::pair{"RGB555", 0xF8F8F8u}, {"RGB565", 0xF8FCF8u}}) {
        ASSERT_TRUE(Succeeds(kSource + "-define bmp:subtype=" + subtype + " a.bmp"));
        Picture expected = LoadPicture("a.bmp");
        for (COLORREF& color : expected.pixels)
            color &= kept;
        EXPECT_TRUE(PicturesMatch(ReadPicture("a.bmp"), expected)) << subtype;
    }
}

TEST(PictureReader, HonoursTheMasksAndTheDataOffsetOfABmp)
{
    // After the 54 bytes of headers come twelve of masks and four of filler, so the data offset
    // becomes 70. A reader that went on right after the masks would find 9, 9, 9 instead of the
    // pixel.
    Bytes file = Slice(Written("a.bmp", 32, false, {1, 1}), 0, 54);
    file[10] = 70;
    // Read as little-endian words the masks are 0xFF, 0xFF00 and 0xFF0000, so the pixel's bytes 1,
    // 2, 3 are red, green and blue.
    const Bytes redFirstMasks{0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
    PutFile("a.bmp", file + redFirstMasks + Bytes{9, 9, 9, 9} + Bytes{1, 2, 3, 4});
    EXPECT_EQ(ReadPicture("a.bmp").pixels, std::vector{RGB(1, 2, 3)});
}

TEST(PictureReader, LetsATargaPacketCrossTheEndOfARow)
{
    // Three of white, then three different ones, over three rows of two.
    PutFile("a.tga",
            TargaHeader(10, 2, 3, 16) + Bytes{0x82, 0xFF, 0x7F, 2, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80});
    // Packet 0x82 repeats 0x7FFF three times and packet 2 holds 0x7C00, 0x03E0 and 0x801F. In rows
    // of two from the bottom up these are white white, white red, green blue. The top bit of the
    // last pixel has no effect on its colour.
    const COLORREF white = RGB(248, 248, 248);
    const std::vector topDown{RGB(0, 248, 0), RGB(0, 0, 248), white, RGB(248, 0, 0), white, white};
    EXPECT_EQ(ReadPicture("a.tga").pixels, topDown);
}

TEST(PictureReader, TakesOneBitPcxAsBlackAndWhiteAndEndsARunWithItsLine)
{
    // The header is that of a two by two picture with lines of two bytes, changed to one bit per
    // pixel. Run 0xC5 offers five bytes of 0x80, but the line takes two and the rest are dropped;
    // 0xC0 is a run of none. The second line is 0x40, 0, so the leading bits give white black,
    // then black white.
    const Bytes header = Patched(Slice(Written("a.pcx", 8, true, {2, 2}), 0, 128), 3, {1});
    PutFile("a.pcx", header + Bytes{0xC5, 0x80, 0xC0, 0xFF, 0x40, 0});
    EXPECT_EQ(ReadPicture("a.pcx").pixels, (std::vector<COLORREF>{0xFFFFFF, 0, 0, 0xFFFFFF}));
}

TEST(PictureReader, ReadsTiffWithoutByteCountsAndUsesTheLastDirectory)
{
    // The eleventh entry, the byte counts, becomes a tag that means nothing.
    PutFile("a.tif", Patched(Written("a.tif", 24), 12 + 10 * 12, {0xFF, 0x7F}));
    EXPECT_TRUE(PicturesMatch(ReadPicture("a.tif"), ToPicture(*Coordinates({100, 60}))));

    ASSERT_TRUE(Succeeds(kSource + "\\( +clone -resize 9x5! \\) -type truecolor -compress none two.tif"));
    EXPECT_TRUE(PicturesMatch(ReadPicture("two.tif"), LoadPicture("two.tif[1]")));
}

TEST(PictureReader, ReadsTiffInThePlainElevenEntryLayout)
{
    // 8192 bytes make 27 rows of 100 pixels; 20 rows fit into a single strip.
    const TiffStrips layouts[] = {{{100, 20}, 20, {154}}, {{100, 60}, 27, {166, 8294, 16422}}};
    for (const TiffStrips& strips : layouts) {
        PutFile("a.tif", ElevenEntryTiff(strips));
        const OwnedImageDIB expected = MakeImage(strips.size, [](int x, int y) { return RGB(x, y, 7); });
        EXPECT_TRUE(PicturesMatch(ReadPicture("a.tif"), ToPicture(*expected))) << strips.size.cy;
    }
}

TEST(PictureReader, CropsAndScalesByPickingPixelsInTheOrderOfTheFile)
{
    // The edges of a crop are inclusive: 10 to 19 is ten columns, 5 to 6 is two rows.
    const RECT crop{10, 5, 19, 6};
    for (const auto& [name, topFirst] :
         {std::pair{"a.bmp", false}, {"a.tga", false}, {"a.pcx", true}, {"a.tif", true}}) {
        SCOPED_TRACE(name);
        Written(name, 24, true);

        const OwnedImageDIB cropped = CreateImageDIB({10, 2});
        ASSERT_TRUE(ReadImage(name, *cropped, &crop));
        EXPECT_EQ(ToPicture(*cropped).At(0, 0), RGB(10, 5, 0));
        EXPECT_EQ(ToPicture(*cropped).At(9, 1), RGB(19, 6, 0));

        const OwnedImageDIB reduced = CreateImageDIB({30, 2});
        ASSERT_TRUE(ScaleImageToDIB(name, *reduced));
        int x = 0;
        // Column x of 30 picks x * 100 / 30 rounded down, so 2 gives 6 and 3 gives 10. Rows are
        // picked in the file's order: the lower of two is the second pick of a top-first file, row
        // 60 / 2 = 30, but the first pick of a bottom-first one, row 59.
        for (const int column : {0, 3, 6, 10, 13, 16, 20})
            EXPECT_EQ(ToPicture(*reduced).At(x++, 1), RGB(column, topFirst ? 30 : 59, 0));

        // The row that the file has first is repeated three times, the other twice.
        const OwnedImageDIB enlarged = CreateImageDIB({20, 5});
        ASSERT_TRUE(ScaleImageToDIB(name, *enlarged, &crop));
        int y = 0;
        for (const int row : {5, 5, topFirst ? 5 : 6, 6, 6})
            EXPECT_EQ(ToPicture(*enlarged).At(3, y++), RGB(11, row, 0));
    }
}

TEST(PictureReader, RefusesCropsOutsideThePictureAndImagesOfAnotherSize)
{
    // The picture has columns 0 to 99 and rows 0 to 59, so 100 and 60 lie just outside. The crop
    // from 5 to 4 is empty, and with LONG_MAX on the right, right - left + 1 does not fit a LONG.
    Written("a.tga", 24);
    const OwnedImageDIB image = CreateImageDIB({4, 4});
    for (const RECT& crop :
         {RECT{-1, 0, 2, 3}, {97, 0, 100, 3}, {0, 57, 3, 60}, {5, 5, 4, 8}, {0, 0, LONG_MAX, 3}})
        EXPECT_FALSE(ScaleImageToDIB("a.tga", *image, &crop)) << crop.left << ", " << crop.top;
    EXPECT_FALSE(ReadImage("a.tga", *image));
}

TEST(PictureReader, RefusesWhatItCannotReadRight)
{
    const Bytes bmp = Written("a.bmp", 8), targa = Written("a.tga", 24, true);
    const Bytes pcx = Written("a.pcx", 8), tiff = Written("a.tif", 24);
    // Gives the offset of an entry's value: entries start at 12, take 12 bytes each and end with
    // the value, so entry 4 has it at 68. Four bytes earlier lies the entry's count.
    const auto tiffValue = [](int entry) { return 12 + 12 * entry + 8; };
    const auto cut = [](const Bytes& bytes) { return Slice(bytes, 0, bytes.size() - 2); };

    // Two of the patches need their numbers explained. A size of 65536 by 65536 comes to 2^32
    // pixels, which wraps to 0 in 32 bits. Offset 156 holds the link to the next directory, and 10
    // there leads back to the directory itself.
    const std::pair<const char*, Bytes> cases[] = {
        {"signature.bmp", Patched(bmp, 0, {'X'})},
        {"run-length.bmp", Patched(bmp, 30, {BI_RLE8})},
        {"jpeg.bmp", Patched(bmp, 30, {BI_JPEG})},
        {"index-beyond-palette.bmp", Patched(bmp, 46, {2})},
        {"overflowing-size.bmp", Patched(bmp, 18, {0, 0, 1, 0, 0, 0, 1, 0})},
        {"cut.bmp", cut(bmp)},
        {"eight-bits.tga", Patched(targa, 16, {8})},
        {"right-to-left.tga", Patched(targa, 17, {0x10})},
        {"cut.tga", cut(targa)},
        {"four-planes-of-two-bits.pcx", Patched(Patched(pcx, 3, {2}), 65, {4})},
        {"short-lines.pcx", Patched(pcx, 66, {98})},
        {"not-encoded.pcx", Patched(pcx, 2, {0})},
        {"cut.pcx", cut(pcx)},
        {"big-endian.tif", Patched(tiff, 0, {'M', 'M'})},
        {"no-directory.tif", Patched(tiff, 4, {0})},
        {"directory-loop.tif", Patched(tiff, 156, {10})},
        {"sixteen-bits.tif", Patched(tiff, 160, {16})},
        {"compressed.tif", Patched(tiff, tiffValue(4), {5})},
        {"grey.tif", Patched(tiff, tiffValue(5), {1})},
        {"too-few-strips.tif", Patched(tiff, tiffValue(6) - 4, {2})},
        {"cut.tif", cut(tiff)},
    };
    // A refusal halfway through a file must also release what was taken before it.
    const LeakCheck leaks;
    for (const auto& [name, bytes] : cases) {
        PutFile(name, bytes);
        EXPECT_TRUE(ReadPicture(name).pixels.empty()) << name;
    }
}

TEST(PictureReader, ReportsNoSizeThatTheFileCannotHold)
{
    const Bytes side{0x20, 0x4E}; // 20000
    PutFile("a.bmp", Patched(Patched(Written("a.bmp", 24), 18, side), 22, side));
    PutFile("a.tga", Patched(Written("a.tga", 24, true), 12, side + side));
    // These PCX fields hold the last column and row, so 20000 means 20001 pixels, and a line of
    // even length then takes 20002 bytes, 0x4E22.
    PutFile("a.pcx", Patched(Patched(Written("a.pcx", 24), 8, side + side), 66, {0x22, 0x4E}));
    PutFile("a.tif", Patched(Written("a.tif", 24), 32, side));
    for (const char* name : {"a.bmp", "a.tga", "a.pcx", "a.tif", "missing.bmp"})
        EXPECT_FALSE(GetImageInfo(name)) << name;

    // Whoever brought the picture in tells of it, once for all that show it.
    const MessageBoxes boxes;
    PutFile("short.bmp", {'B', 'M'});
    EXPECT_FALSE(GetImageInfo("short.bmp"));
    EXPECT_TRUE(boxes.Texts().empty());
}

// However few bytes hold it, a picture beyond the limit is refused by its header before a row of it is read,
// and one of the limit's size is read.
TEST(PictureReader, RefusesAPictureTooLargeToHoldBeforeDecodingARow)
{
    for (const std::string name : kBombNames) {
        WritePictureBomb(name);
        const ReadCounter reading;
        PictureFault fault = PictureFault::None;
        EXPECT_FALSE(GetImageInfo(name.c_str(), &fault)) << name;
        EXPECT_EQ(fault, PictureFault::TooLarge) << name;
        const OwnedImageDIB thumbnail = CreateImageDIB({100, 100});
        EXPECT_FALSE(ScaleImageToDIB(name.c_str(), *thumbnail)) << name;
        // A refusal after decoding would return false as well, so the bytes read are what tells
        // the two apart.
        EXPECT_LT(reading.Bytes(), kHeaderReadingBytes) << name;

        // The last four characters are the extension, so the small twin has the same format; the
        // check after the loop relies on the edge.tga left here.
        const std::string edge = "edge" + name.substr(name.size() - 4);
        WritePictureBomb(edge, kBombSide - 1);
        const std::optional<SIZE> size = GetImageSize(edge.c_str(), &fault);
        EXPECT_EQ(size.value_or(SIZE{}).cx * size.value_or(SIZE{}).cy, kMostPicturePixels) << edge;
        EXPECT_EQ(fault, PictureFault::None) << edge;
    }
    const OwnedImageDIB thumbnail = CreateImageDIB({100, 100});
    EXPECT_TRUE(ScaleImageToDIB("edge.tga", *thumbnail));
    EXPECT_EQ(thumbnail->Row(0)[0].rgbRed, 200);
}

TEST(ScaleImage, FillsTheDevicePixelsOfALogicalRectangle)
{
    Written("a.tif", 24);
    const Canvas canvas{40, 30};
    SetMapMode(canvas, MM_ANISOTROPIC);
    SetWindowExtEx(canvas, 10, 10, nullptr);
    // Ten logical units now make one device pixel, so the rectangle 50, 20, 140, 70 covers columns
    // 5 to 14 and rows 2 to 7, ten by six pixels.
    SetViewportExtEx(canvas, 1, 1, nullptr);

    ASSERT_TRUE(ScaleImage(canvas, {50, 20, 140, 70}, "a.tif"));
    const Picture drawn = canvas.Snapshot();
    // Blue is 0 all over the picture, so none of its pixels is white and the white ones counted
    // belong to the bare canvas.
    EXPECT_EQ(drawn.Count(RGB(255, 255, 255)), 40 * 30 - 10 * 6);
    EXPECT_EQ(drawn.At(5, 2), RGB(0, 0, 0));
    EXPECT_EQ(drawn.At(14, 7), RGB(90, 50, 0));
    EXPECT_FALSE(ScaleImage(canvas, {0, 0, 90, 90}, "missing.tif"));
}

namespace {

int WINAPI RefusedTransfer(HDC, int, int, int, int, int, int, int, int, const void*, const BITMAPINFO*, UINT,
                           DWORD)
{
    return 0;
}

} // namespace

TEST(ScaleImage, ATransferThatFailsIsReportedAndOneOutOfSightIsNot)
{
    Written("a.tif", 24);
    const Canvas canvas{40, 30};
    EXPECT_TRUE(ScaleImage(canvas, {100, 100, 190, 190}, "a.tif"));
    // Fails the first allocation, then the second, and so on, until a run needs fewer than n and
    // so has to succeed. No count of the allocations has to be kept here.
    for (int n = 1;; ++n) {
        const FailingAllocation fault{n};
        const bool drawn = ScaleImage(canvas, {0, 0, 9, 9}, "a.tif");
        if (!fault.Struck()) {
            EXPECT_TRUE(drawn);
            break;
        }
        EXPECT_FALSE(drawn) << n;
    }
    const ImportPatch refused{"StretchDIBits", RefusedTransfer};
    EXPECT_FALSE(ScaleImage(canvas, {0, 0, 9, 9}, "a.tif"));
}
