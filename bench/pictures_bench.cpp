/*
 * Measures reading and writing of picture files, in time against ImageMagick and in memory against
 * fixed limits. The memory benchmarks push a picture through in strips or load one whole, and
 * subtract what was resident beforehand. The timed one paints a synthetic picture, writes it in
 * each format, and lets both programs read that same file.
 */
#include "bench/bench.h"
#include "common/text.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/pictures/picture_writer.h"
#include "tests/support/host.h"

namespace {

constexpr SIZE kFilmSize{4096, 2736};

// One format: `style` drives our writer, and `magickOptions` asks ImageMagick for the matching
// encoding.
struct Case {
    const char* title;
    const char* file;
    ImageStyle style;
    const char* magickOptions;
};

constexpr Case kCases[] = {
    {"BMP", "film.bmp", {24}, "-type truecolor"},
    {"Targa", "film.tga", {24}, "-compress none"},
    {"compressed Targa", "packed.tga", {24, true}, "-compress rle"},
    {"PCX", "film.pcx", {24}, "-compress rle"},
    {"TIFF", "film.tif", {24}, "-compress none"},
};

// Flat bands between noisy ramps, like a rendered scene.
void Paint(std::span<RGBQUAD> row, unsigned y)
{
    for (unsigned x = 0; x < row.size(); ++x) {
        // Squares of 256 pixels alternate between flat and noisy, so run-length packing meets both
        // long runs and none. The product's top three bits add 0 to 7: at y = 0, x = 300 gives 0,
        // while x = 512 gives 32 to 39.
        const unsigned ramp = (x / 256 + y / 256) % 2 ? 0 : x / 16 + ((x + y * 4099) * 2654435761u >> 29);
        row[x] = {static_cast<BYTE>(ramp), static_cast<BYTE>(y / 11), static_cast<BYTE>(ramp + 90), 0};
    }
}

double MagickSeconds(const std::string& arguments)
{
    return BestSeconds([&] { Require(RunHostCommand("convert " + arguments).status == 0, "ImageMagick"); });
}

// ImageMagick cannot write without reading first; writing several copies keeps the noise of that reading
// out of the difference. Our writers wait until the file is on the disk, so its copies are flushed too.
constexpr int kCopies = 4;

// For "film.tga" this gives "film.tga -compress none -write copy0-film.tga", and so on to copy3,
// then "null: && sync copy?-film.tga".
std::string RepeatedCopy(const char* file, const char* options)
{
    std::string arguments = Format("%s %s", file, options);
    for (int i = 0; i < kCopies; ++i)
        arguments += Format(" -write copy%d-%s", i, file);
    return arguments + Format(" null: && sync copy?-%s", file);
}

} // namespace

// The largest picture that is read, opened and shown as the image window does it: the picture itself, and
// little beside it.
BENCHMARK(LargePicture)
{
    constexpr SIZE kLargest{8192, 8192};
    constexpr int kStripRows = 64;
    const OwnedImageDIB strip = CreateImageDIB({kLargest.cx, kStripRows});
    Require(strip != nullptr, "allocating a strip");
    OwnedImageFile file = WriteImageHeader("largest.tga", kLargest, {24, true});
    for (int row = 0; row < kLargest.cy; row += kStripRows)
        Require(file && WriteImageStrip(*file, strip->Pixels(), kStripRows, 32), "writing a strip");
    Require(CloseImageFile(std::move(file)), "closing a picture");

    const DibSection window{1200, 900};
    const MemoryDC dc = OpenMemoryDC(nullptr, window);
    // Taken once the strip and the window exist, so that neither counts towards the peak.
    const double before = ResidentMegabytes();
    const double peak = PeakMegabytesDuring([&] {
        const OwnedImageDIB picture = CreateImageDIB(kLargest);
        Require(picture && ReadImage("largest.tga", *picture), "reading the largest picture");
        SetStretchBltMode(dc.Get(), COLORONCOLOR);
        Require(ZelStretchDIBits(dc.Get(), 0, 0, 900, 900, 0, 0, kLargest.cx, kLargest.cy, picture->Pixels(),
                                 picture->Info()) > 0,
                "showing the largest picture");
    });
    // The picture is allocated inside the measured work, so its own size has to come off the peak.
    const double pictureMegabytes = ImageDIBBytes(kLargest) / double{1 << 20};
    ReportMemory("Reading and showing 8192 x 8192, beyond the picture", peak - before - pictureMegabytes, 64);
}

BENCHMARK(PictureStrips)
{
    constexpr int kStripRows = 48;
    static_assert(kFilmSize.cy % kStripRows == 0);
    const OwnedImageDIB strip = CreateImageDIB({kFilmSize.cx, kStripRows});
    for (int row = 0; row < kStripRows; ++row)
        Paint(strip->Row(row), row);

    // Painting has already touched the strip's pages, so they are part of the baseline. Starting
    // `most` here keeps the difference from going below zero.
    const double before = ResidentMegabytes();
    double most = before;
    for (const Case& format : kCases) {
        OwnedImageFile file = WriteImageHeader(format.file, kFilmSize, format.style);
        for (int row = 0; row < kFilmSize.cy; row += kStripRows) {
            Require(file && WriteImageStrip(*file, strip->Pixels(), kStripRows, 32), "writing a strip");
            most = std::max(most, ResidentMegabytes());
        }
        Require(CloseImageFile(std::move(file)), "closing a picture");
    }
    // At 24 bits the whole picture is about 32 MB, so a writer that gathered the strips in memory
    // would miss this limit by far.
    ReportMemory("Writing 4096 x 2736 in strips, beyond the strip", most - before, 1);
}

BENCHMARK(Pictures)
{
    const OwnedImageDIB image = CreateImageDIB(kFilmSize);
    Require(image != nullptr, "allocating the picture");
    for (int row = 0; row < kFilmSize.cy; ++row)
        Paint(image->Row(row), row);

    // A tiny image that is thrown away, which leaves the cost of starting ImageMagick.
    const double startUp = MagickSeconds("xc:red null:");
    for (const auto& [title, file, style, magickOptions] : kCases) {
        const double writing = BestSeconds([&] { Require(WriteImage(file, *image, style), "writing"); });
        const double reading = BestSeconds([&] {
            const OwnedImageDIB read = CreateImageDIB(kFilmSize);
            Require(read && ReadImage(file, *read), "reading");
        });
        const double magickReading = MagickSeconds(Format("%s null:", file));
        // Start-up and reading are in both timings and cancel out: 1000 ms with the copies and 200
        // ms without make 200 ms a copy.
        const double magickWriting =
            (MagickSeconds(RepeatedCopy(file, magickOptions)) - magickReading) / kCopies;
        RunHostCommand(Format("rm %s copy?-%s", file, file));

        ReportRatio(Format("Reading %s / ImageMagick", title), reading, magickReading - startUp, 1);
        ReportRatio(Format("Writing %s / ImageMagick", title), writing, magickWriting, 1);
    }
}
