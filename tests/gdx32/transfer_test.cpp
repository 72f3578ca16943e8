/*
 * Checks that pictures copied between device contexts and bitmaps land on the right pixels in the
 * right colours, whether stretched, turned, sheared, clipped, cut into strips or bands, or sent
 * again after the system refused a call. Sources are painted so that a colour tells where it came
 * from, and many results are compared with a picture worked out separately through Painted or
 * ZelSetPixel. The failure tests replace a GDI function through ImportPatch; the replacement reads
 * or fills a global that the test must set or clear first. The fixture puts the shared quality
 * back after each test.
 */
#include "tests/gdx32/fixtures.h"
#include "tests/support/faults.h"
#include "tests/support/message_boxes.h"

namespace {

using Transfer = GraphicsTest;

constexpr COLORREF kYellow = RGB(255, 255, 0);

// A colour that tells which pixel of a small picture it came from.
COLORREF Tag(int x, int y)
{
    // Red and green hold the coordinates, so both must stay below 256 to be read back with
    // GetRValue and GetGValue. The fixed blue keeps a tag from ever being the white of an empty
    // canvas.
    return RGB(x, y, 7);
}

struct TaggedCanvas : Canvas {
    TaggedCanvas(int width, int height) : Canvas{width, height}
    {
        for (int i = 0; i < width * height; ++i)
            SetPixel(*this, i % width, i / width, Tag(i % width, i / width));
    }
};

// Red and green above, blue and yellow below.
struct Quarters : Canvas {
    Quarters(int width, int height) : Canvas{width, height}
    {
        const COLORREF colors[] = {kRed, kGreen, kBlue, kYellow};
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the column and bit 1 the row: i = 2 gives the left half of the
            // lower row, which is blue.
            const RECT quarter =
                Offset({0, 0, width / 2, height / 2}, {i % 2 * width / 2, i / 2 * height / 2});
            FillRect(*this, &quarter, OwnedBrush{CreateSolidBrush(colors[i])}.Get());
        }
    }
};

// Sixteen logical units to a pixel, as in a scene window.
void MapFinely(HDC dc, int firstRow = 0)
{
    // The mode comes first, because Windows ignores the extents while a fixed mapping mode is set.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 16, 16, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    // Makes the canvas a window on a taller one: with firstRow 35, logical y 560 falls on its row
    // 0.
    SetWindowOrgEx(dc, 0, firstRow * 16, nullptr);
}

Picture Painted(int width, int height, auto colorAt)
{
    // The pixels start out empty and are appended row by row, so pixel (x, y) ends up at index y *
    // width + x.
    Picture picture{width, height};
    for (int i = 0; i < width * height; ++i)
        picture.pixels.push_back(colorAt(i % width, i / width));
    return picture;
}

TEST_F(Transfer, QuarterTurnsAndMirrorsMoveEveryPixelToItsPlace)
{
    ZelSetModeState(ZEL_MODE_FINAL);
    const TaggedCanvas source{30, 20};
    for (const XFORM& m : {XFORM{1, 0, 0, 1, 40, 40},
                           {-1, 0, 0, 1, 40, 40},
                           {1, 0, 0, -1, 40, 40},
                           Rotation(90, 40, 40),
                           Rotation(180, 40, 40),
                           Rotation(270, 40, 40),
                           {0, 1, 1, 0, 40, 40}}) {
        for (const int stretchMode : {COLORONCOLOR, HALFTONE}) {
            const Canvas actual{80, 80}, expected{80, 80};
            SetTransform(actual, m);
            SetTransform(expected, m);
            // The stretch mode varies just for the matrices that swap the axes, where eM12 is 1 or
            // -1. The upright, mirrored and half-turned ones run with COLORONCOLOR both times.
            SetStretchBltMode(actual, std::abs(m.eM12) == 1 ? stretchMode : COLORONCOLOR);
            EXPECT_TRUE(ZelStretchBlt(actual, 0, 0, 30, 20, source, 0, 0, 30, 20, SRCCOPY));
            // The expected picture goes through the same transform one pixel at a time, so it
            // shows where each source pixel belongs without any stretching.
            for (int i = 0; i < 30 * 20; ++i)
                ZelSetPixel(expected, i % 30, i / 30, Tag(i % 30, i / 30));
            EXPECT_TRUE(PicturesMatch(actual.Snapshot(), expected.Snapshot())) << m.eM11 << " " << m.eM12;
        }
    }
}

TEST_F(Transfer, ARotatedOrShearedPictureFillsItsParallelogramAndNothingElse)
{
    // In logical units, 16 to a pixel: the target covers 300 by 200 pixels around (4000, 4000),
    // which is the middle of the canvas.
    constexpr int kWidth = 4800, kHeight = 3200;
    const struct {
        XFORM m;
        SIZE source;
        // The sources are enlarged, enlarged across but reduced 25 times down, kept at size under
        // a mirrored shear, and reduced three times in the interactive quality.
        int mode;
    } cases[] = {
        {Rotation(30, 4000, 4000), {40, 20}, ZEL_MODE_FINAL},
        {Rotation(200, 4000, 4000), {10, 5000}, ZEL_MODE_FINAL},
        {{-1, 0.2f, 0.7f, 1, 4000, 4000}, {300, 200}, ZEL_MODE_FINAL},
        {Rotation(30, 4000, 4000), {900, 600}, ZEL_MODE_INTERACTIVE},
    };
    for (const auto& [m, size, mode] : cases) {
        ZelSetModeState(mode);
        const Quarters source{size.cx, size.cy};
        const Canvas canvas{500, 500};
        MapFinely(canvas);
        SetTransform(canvas, m);
        ASSERT_TRUE(ZelStretchBlt(canvas, -kWidth / 2, -kHeight / 2, kWidth, kHeight, source, 0, 0, size.cx,
                                  size.cy, SRCCOPY));

        const Picture actual = canvas.Snapshot();
        // Half the width, in logical units, of the band along the borders between quarters where
        // the colour is not judged: an eighth of a pixel in the final quality, four pixels in the
        // interactive one.
        const double blur = mode == ZEL_MODE_FINAL ? 2 : 4 * 16;
        const double determinant = m.eM11 * m.eM22 - m.eM12 * m.eM21;
        const Picture expected = Painted(500, 500, [&, m = m](int x, int y) {
            // The 8 moves to the middle of the pixel. The next two lines apply the inverse matrix,
            // which gives the point of the untransformed target under it. Pixel (250, 250) under
            // the first matrix has dx = dy = 8, so u is about 10.9 and v about 2.9: clear of the
            // borders by more than 2, and yellow.
            const double dx = x * 16 + 8 - m.eDx, dy = y * 16 + 8 - m.eDy;
            const double u = (dx * m.eM22 - dy * m.eM21) / determinant;
            const double v = (dy * m.eM11 - dx * m.eM12) / determinant;
            // Positive outside the target and negative inside it, as the distance from the nearest
            // edge in the target's own units.
            const double beyond = std::max(std::abs(u) - kWidth / 2, std::abs(v) - kHeight / 2);
            if (beyond > 2)
                return kWhite;
            // Too near an edge or a border to call, so the pixel is compared with itself and
            // passes.
            if (beyond > -2 || std::min(std::abs(u), std::abs(v)) < blur)
                return actual.At(x, y);
            return v < 0 ? (u < 0 ? kRed : kGreen) : (u < 0 ? kBlue : kYellow);
        });
        EXPECT_TRUE(PicturesMatch(actual, expected)) << size.cx << " x " << size.cy;
    }
}

TEST_F(Transfer, ARotatedPictureDrawnInStripsIsTheSameAsInOnePiece)
{
    const TaggedCanvas source{90, 60};
    const auto draw = [&](int firstRow, int rows) {
        const Canvas canvas{400, rows};
        // Each strip has its own canvas, whose origin is moved so that it shows its part of the
        // same scene. A transfer that placed its samples from the canvas edge, not from the
        // picture, would show a step every 35 rows.
        MapFinely(canvas, firstRow);
        SetStretchBltMode(canvas, HALFTONE);
        SetTransform(canvas, Rotation(17, 1500, 200));
        EXPECT_TRUE(ZelStretchBlt(canvas, 0, 0, 4500, 3000, source, 0, 0, 90, 60, SRCCOPY));
        // The transfer may change the stretch mode for its own work but must put the caller's
        // back.
        EXPECT_EQ(GetStretchBltMode(canvas), HALFTONE);
        return canvas.Snapshot();
    };
    for (const int mode : {ZEL_MODE_INTERACTIVE, ZEL_MODE_FINAL}) {
        ZelSetModeState(mode);
        Picture joined{400, 350};
        for (int row = 0; row < 350; row += 35)
            std::ranges::copy(draw(row, 35).pixels, std::back_inserter(joined.pixels));
        EXPECT_TRUE(PicturesMatch(joined, draw(0, 350), {.levels = 1}));
    }
}

// Columns of red and blue, one pixel wide.
struct Stripes : Canvas {
    // The canvas starts red and the odd columns are painted blue, so averaging any two neighbours
    // gives a purple that the picture doesn't contain.
    Stripes(int width, int height) : Canvas{width, height, kRed}
    {
        for (int x = 1; x < width; x += 2) {
            const RECT column{x, 0, x + 1, height};
            FillRect(*this, &column, OwnedBrush{CreateSolidBrush(kBlue)}.Get());
        }
    }
};

TEST_F(Transfer, ARotatedPictureShowsOnlyItsOwnColoursWhateverTheStretchMode)
{
    // Enlarged, and reduced first to two source pixels for each of the target's.
    const Quarters quarters{40, 20};
    // 960 by 640 goes into 120 by 80, eight source pixels to one each way; the quarters are
    // enlarged three and four times.
    const Stripes stripes{960, 640};
    const std::tuple<const Canvas*, SIZE, std::vector<COLORREF>> sources[] = {
        {&quarters, {40, 20}, {kRed, kGreen, kBlue, kYellow}},
        {&stripes, {960, 640}, {kRed, kBlue}},
    };
    for (const auto& [source, size, colors] : sources) {
        for (const int mode : {ZEL_MODE_INTERACTIVE, ZEL_MODE_FINAL}) {
            for (const int stretchMode : {COLORONCOLOR, HALFTONE}) {
                ZelSetModeState(mode);
                const Canvas canvas{200, 200};
                SetStretchBltMode(canvas, stretchMode);
                SetTransform(canvas, Rotation(30, 100, 100));
                ASSERT_TRUE(
                    ZelStretchBlt(canvas, -60, -40, 120, 80, *source, 0, 0, size.cx, size.cy, SRCCOPY));
                const Picture picture = canvas.Snapshot();
                // The background counts as the picture's own. If a single pixel is blended, the
                // sum falls short of 40000.
                int own = picture.Count(kWhite);
                for (const COLORREF color : colors)
                    own += picture.Count(color);
                EXPECT_EQ(own, 200 * 200) << size.cx << " " << mode << " " << stretchMode;
            }
        }
    }
}

// A colour that no mix of its neighbours gives.
COLORREF Scrambled(int x, int y)
{
    return RGB(x * 67 % 256, y * 101 % 256, (x + 2 * y) * 29 % 256);
}

TEST_F(Transfer, AReducedRotatedPictureTakesPixelsOfItsOwnFromUnderEachTargetPixel)
{
    // A quarter turn at a quarter of the size: target pixel (i, j) lies over source pixels 4i to 4i + 3
    // and 4j to 4j + 3, and must show one of them as it is, whichever way the target stretches.
    ZelSetModeState(ZEL_MODE_FINAL);
    const Canvas source{160, 120};
    for (int i = 0; i < 160 * 120; ++i)
        SetPixel(source, i % 160, i / 160, Scrambled(i % 160, i / 160));
    for (const int stretchMode : {COLORONCOLOR, HALFTONE}) {
        const Canvas actual{60, 60}, places{60, 60};
        // Both canvases get the same turn, so the tag at a pixel of places tells which target
        // pixel lies at that spot of actual.
        for (const HDC dc : {HDC{actual}, HDC{places}})
            SetTransform(dc, Rotation(90, 50, 5));
        SetStretchBltMode(actual, stretchMode);
        ASSERT_TRUE(ZelStretchBlt(actual, 0, 0, 40, 30, source, 0, 0, 160, 120, SRCCOPY));
        for (int i = 0; i < 40 * 30; ++i)
            ZelSetPixel(places, i % 40, i / 40, Tag(i % 40, i / 40));

        const Picture shown = actual.Snapshot(), place = places.Snapshot();
        int checked = 0, strangers = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (place.At(x, y) == kWhite)
                    continue;
                const int i = GetRValue(place.At(x, y)), j = GetGValue(place.At(x, y));
                bool own = false;
                // Walks the block of 4 by 4 source pixels: k = 6 is column 4i + 2 of row 4j + 1.
                // For target pixel (39, 29) that is source pixel (158, 117).
                for (int k = 0; k < 16; ++k)
                    own |= shown.At(x, y) == Scrambled(4 * i + k % 4, 4 * j + k / 4);
                ++checked;
                strangers += !own;
            }
        }
        // Without this count, an empty places would skip every pixel and the test would pass
        // having compared nothing.
        EXPECT_EQ(checked, 40 * 30);
        EXPECT_EQ(strangers, 0) << stretchMode;
    }
}

TEST_F(Transfer, ARotatedTransferHonoursTheRasterOperationAndTheClipping)
{
    ZelSetModeState(ZEL_MODE_FINAL);
    const Canvas source{8, 8, RGB(255, 0, 255)};
    const Canvas canvas{40, 40, kYellow};
    // Set before the transform, so the limits are plain pixels: rows 0 to 14 can be drawn on.
    IntersectClipRect(canvas, 0, 0, 40, 15);
    SetTransform(canvas, Rotation(90, 29, 10));
    // Magenta AND yellow leaves red. The turn about (29, 10) puts the square on rows 10 to 29, of
    // which the clipping leaves rows 10 to 14, so 20 * 5 pixels change.
    EXPECT_TRUE(ZelStretchBlt(canvas, 0, 0, 20, 20, source, 0, 0, 8, 8, SRCAND));
    SelectClipRgn(canvas, nullptr);
    EXPECT_EQ(canvas.Snapshot().Count(kRed), 20 * 5);
    EXPECT_EQ(canvas.Snapshot().Count(kYellow), 40 * 40 - 20 * 5);

    // The determinant is 1 * 1 - 1 * 1 = 0, so the matrix has no inverse to find source pixels
    // with.
    SetTransform(canvas, {1, 1, 1, 1, 0, 0});
    EXPECT_FALSE(ZelStretchBlt(canvas, 0, 0, 20, 20, source, 0, 0, 8, 8, SRCCOPY)) << "a line has no inside";
}

TEST_F(Transfer, AnUprightTargetUnderThreePixelsIsSkipped)
{
    const Canvas source{8, 8, kRed};
    const Canvas canvas{20, 20};
    MapFinely(canvas);
    // At 16 units to a pixel, three pixels are 48 units. A height of 47 is skipped and still
    // counts as success; 48 draws 3 rows of 10 pixels.
    EXPECT_TRUE(ZelStretchBlt(canvas, 0, 0, 160, 47, source, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(canvas.Snapshot().Count(kRed), 0);
    EXPECT_TRUE(ZelStretchBlt(canvas, 0, 0, 160, 48, source, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(canvas.Snapshot().Count(kRed), 30);
}

unsigned gRefusedStretches; // one bit per coming call, the next one lowest

BOOL WINAPI UnreliableStretch(HDC dc, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
                              DWORD rop)
{
    // Takes the lowest bit for this call and shifts the next one down. 0b101 refuses the first and
    // third calls and lets the second through.
    const bool refused = gRefusedStretches & 1;
    gRefusedStretches >>= 1;
    return !refused && ORIGINAL("gdi32", StretchBlt)(dc, x, y, w, h, source, sx, sy, sw, sh, rop);
}

TEST_F(Transfer, ARefusedStretchGoesThroughASmallerCopy)
{
    const struct {
        unsigned refused;
        bool drawn;
        bool reported;
    } cases[] = {{0b1, true, false}, {0b111, true, false}, {0b101, false, true}, {~0u, false, false}};
    // The first two cases recover. In the third the call in between goes through but the next is
    // refused, which is reported. When everything is refused, the call fails without a message.
    const Quarters source{16, 16};
    const ImportPatch stretch{"StretchBlt", UnreliableStretch};
    for (const auto& c : cases) {
        const MessageBoxes boxes;
        const Canvas canvas{64, 64};
        gRefusedStretches = c.refused;
        EXPECT_EQ(ZelStretchBlt(canvas, 0, 0, 64, 64, source, 0, 0, 16, 16, SRCCOPY), c.drawn);
        EXPECT_EQ(canvas.Snapshot().Count(kGreen), c.drawn ? 32 * 32 : 0);
        EXPECT_EQ(boxes.Shown().size(), c.reported);
        EXPECT_EQ(ZelStretchFailed(), c.reported);
        // Asking clears the mark, so the second question gets no even after a reported failure.
        EXPECT_FALSE(ZelStretchFailed());
    }
}

BITMAPINFO Header(int width, int height, WORD bitsPerPixel)
{
    // The fields left out are zero, which means uncompressed. A positive height says that the
    // bottom row comes first in memory, a negative one the top row.
    return {{sizeof(BITMAPINFOHEADER), width, height, 1, bitsPerPixel}};
}

TEST_F(Transfer, PixelsThatAreReadAndPutBackLandExactlyWhereAskedUnderAnyMapping)
{
    const DibSection bitmap{7, 5};
    // The top byte is not part of the colour. It is filled here to show that it is gone from the
    // 32-bit pixels read back.
    for (int i = 0; i < 35; ++i)
        bitmap.Pixels()[i] = 0xAB000000 | SwapRedAndBlue(Tag(i % 7, i / 7));

    for (const WORD bitsPerPixel : {24, 32}) {
        const Canvas canvas{21, 21};
        BITMAPINFO info = Header(7, 5, bitsPerPixel);
        std::vector<DWORD> bits(35);
        ASSERT_EQ(ZelGetDIBits(canvas, bitmap, 0, 5, bits.data(), &info, DIB_RGB_COLORS), 5);
        // Pixel (0, 4) has green 4 and blue 7. In 24 bits the fourth byte already belongs to the
        // next pixel, whose blue is also 7.
        EXPECT_EQ(bits[0], bitsPerPixel == 32 ? 0x00000407u : 0x07000407u) << "the bottom row comes first";

        SetMapMode(canvas, MM_ANISOTROPIC);
        SetViewportExtEx(canvas, 3, 3, nullptr);
        SetWindowExtEx(canvas, 1, 1, nullptr);
        // The position is scaled by 3, so (1, 2) becomes pixel (3, 6), but the picture keeps its 7
        // by 5 pixels. The width and height of 0 don't shrink it.
        EXPECT_EQ(ZelSetDIBitsToDevice(canvas, 1, 2, 0, 0, 0, 0, 0, 5, bits.data(), &info), 5);
        EXPECT_TRUE(PicturesMatch(canvas.Snapshot(), Painted(21, 21, [](int x, int y) {
                                      return Contains({3, 6, 10, 11}, {x, y}) ? Tag(x - 3, y - 6) : kWhite;
                                  })));
        EXPECT_EQ(ZelSetDIBitsToDevice(canvas, 100, 100, 0, 0, 0, 0, 0, 5, bits.data(), &info), 5)
            << "out of sight is no failure";

        // A 32-bit picture is drawn through a copy, so a failed allocation costs it the call. The
        // 24-bit one goes over as it is and never notices.
        const FailingAllocation fault{1};
        EXPECT_EQ(ZelStretchDIBits(canvas, 0, 0, 7, 5, 0, 0, 7, 5, bits.data(), &info),
                  bitsPerPixel == 32 ? -1 : 5);
    }
}

int WINAPI ReadSingleLines(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                           UINT usage)
{
    return lines == 1 ? ORIGINAL("gdi32", GetDIBits)(dc, bitmap, start, lines, bits, info, usage) : 0;
}

TEST_F(Transfer, ABitmapThatCannotBeReadWholeIsReadLineByLine)
{
    const DibSection bitmap{1, 3};
    std::ranges::copy(std::array{1u, 2u, 3u}, bitmap.Pixels().begin());
    const ImportPatch read{"GetDIBits", ReadSingleLines};
    BITMAPINFO info = Header(1, 3, 24);
    // A row of one 24-bit pixel takes 3 bytes and is padded to 4, so each row fills one element.
    std::vector<DWORD> rows(3);
    // The fallback answers 1, not the number of lines. Each line must still land in its own row,
    // the bottom one first.
    EXPECT_EQ(ZelGetDIBits(OpenMemoryDC(nullptr).Get(), bitmap, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(rows, (std::vector<DWORD>{3, 2, 1}));
}

// The source rows of each band drawn, in order. Both replacements below append to it, so a test
// clears it before drawing.
std::vector<int> gBandRows;

int WINAPI StretchSmallDibs(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                            const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // The height may be negative for a picture stored from the top, hence the absolute value.
    // Refused calls are not recorded, and a band gets through just when its header states its own
    // short height.
    if (std::abs(info->bmiHeader.biHeight) > 1000)
        return 0;
    gBandRows.push_back(sh);
    return ORIGINAL("gdi32", StretchDIBits)(dc, x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop);
}

TEST_F(Transfer, ARefusedBitmapIsDrawnInBandsOfAMegabyteWithoutSeams)
{
    std::vector<BYTE> bits(3000 * 3000);
    // Each row has one grey, so squeezing 1000 columns into 2 changes nothing, while a row lost or
    // doubled at a seam shows. The greys repeat after 251 rows, which doesn't fit the band height.
    for (int row = 0; row < 3000; ++row)
        std::fill_n(&bits[row * 3000], 3000, row % 251);
    const ImportPatch stretch{"StretchDIBits", StretchSmallDibs};
    for (const int height : {3000, -3000}) {
        gBandRows.clear();
        const Canvas canvas{2, 3000};
        const BITMAPINFO info = Header(1000, height, 24);
        EXPECT_GT(ZelStretchDIBits(canvas, 0, 0, 2, 3000, 0, 0, 1000, 3000, bits.data(), &info), 0);
        // A row is 3000 bytes and a megabyte is 1048576, which holds 349 whole rows. Eight such
        // bands make 2792 rows and leave 208.
        EXPECT_EQ(gBandRows, (std::vector{349, 349, 349, 349, 349, 349, 349, 349, 208}));
        EXPECT_TRUE(PicturesMatch(canvas.Snapshot(), Painted(2, 3000, [=](int, int y) {
                                      // With a positive height the last row in memory is the top
                                      // one on the canvas, so y shows row 2999 - y.
                                      return (height > 0 ? 2999 - y : y) % 251 * 0x010101;
                                  })));
    }
}

int WINAPI CountBands(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                      const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // Refuses nothing, so the bands that the test finds come from the size of the picture and not
    // from a failed call.
    gBandRows.push_back(sh);
    return ORIGINAL("gdi32", StretchDIBits)(dc, x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop);
}

// Its plain copy would pass 64 MB, so neither that copy nor the system's own may hold the whole picture: it
// goes over in bands of 16 MB of plain pixels, which meet without a seam.
TEST_F(Transfer, ALargeThirtyTwoBitPictureIsDrawnInBandsWithoutSeams)
{
    constexpr int kWidth = 1000, kHeight = 24000;
    std::vector<DWORD> bits(size_t{kWidth} * kHeight);
    for (int row = 0; row < kHeight; ++row)
        std::fill_n(&bits[size_t{kWidth} * row], kWidth, 0xAB000000 | row % 251 * 0x010101);
    const ImportPatch stretch{"StretchDIBits", CountBands};
    gBandRows.clear();
    const Canvas canvas{2, kHeight};
    const BITMAPINFO info = Header(kWidth, kHeight, 32);
    EXPECT_GT(ZelStretchDIBits(canvas, 0, 0, 2, kHeight, 0, 0, kWidth, kHeight, bits.data(), &info), 0);
    // The bands are measured in 24-bit pixels: 16 MB is 16777216 bytes, or 5592 whole rows of
    // 3000. Four bands make 22368 rows and leave 1632. The full copy would take 72000000 bytes,
    // more than the 67108864 of 64 MB.
    EXPECT_EQ(gBandRows, (std::vector{5592, 5592, 5592, 5592, 1632}));
    EXPECT_TRUE(PicturesMatch(canvas.Snapshot(), Painted(2, kHeight, [](int, int y) {
                                  return (kHeight - 1 - y) % 251 * 0x010101;
                              })));
}

} // namespace
