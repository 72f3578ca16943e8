#include "tests/support/picture.h"

#include "common/rect.h"
#include "common/text.h"
#include "tests/support/host.h"

#include <sstream>

namespace {

int LargestChannelDifference(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

void Convert(const std::string& arguments)
{
    const HostResult result = RunHostCommand("convert " + arguments);
    if (result.status != 0)
        throw std::runtime_error{"convert " + arguments + ": " + result.output};
}

std::string ArtifactStem()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string stem =
        Format("%s.%s.%d", test->test_suite_name(), test->name(), test->result()->total_part_count());
    std::ranges::replace(stem, '/', '.');
    return ArtifactFile(stem);
}

} // namespace

int Picture::Count(COLORREF color) const
{
    return static_cast<int>(std::ranges::count(pixels, color));
}

RECT Picture::BoundsOfAllBut(COLORREF background) const
{
    RECT bounds{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y) != background)
                bounds = Union(bounds, {x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

Canvas::Canvas(int width, int height, COLORREF background)
    : width_{width}, height_{height}, dc_{CreateCompatibleDC(nullptr)}
{
    const BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB}};
    bitmap_.Reset(
        CreateDIBSection(dc_.Get(), &topDown, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
    std::fill_n(bits_, width * height,
                RGBQUAD{GetBValue(background), GetGValue(background), GetRValue(background), 0});
    SelectObject(dc_.Get(), bitmap_.Get());
    ZelSaveHandle(nullptr, dc_.Get());
}

Canvas::~Canvas()
{
    ZelRemoveHandle(nullptr, dc_.Get());
}

COLORREF Canvas::At(int x, int y) const
{
    if (!Contains({0, 0, width_, height_}, {x, y}))
        return CLR_INVALID;
    const RGBQUAD pixel = bits_[y * width_ + x];
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

Picture Canvas::Snapshot() const
{
    Picture picture{width_, height_};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            picture.pixels.push_back(At(x, y));
    }
    return picture;
}

Picture CapturePicture(HDC dc, const RECT& area)
{
    const SavedDC mapping{dc};
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    const Canvas copy(Width(area), Height(area));
    BitBlt(copy, 0, 0, Width(area), Height(area), dc, area.left, area.top, SRCCOPY);
    return copy.Snapshot();
}

Picture CaptureClientArea(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return CapturePicture(BorrowDC(window).Get(), client);
}

Picture LoadPicture(const std::string& path)
{
    const std::string source = HostPath(path);
    const ScratchFolder folder;
    Convert("'" + source + "' -auto-orient -alpha off -strip -depth 8 picture.ppm");

    std::istringstream ppm{FileText("picture.ppm")};
    Picture picture;
    std::string magic;
    int maximum;
    (ppm >> magic >> picture.width >> picture.height >> maximum).ignore();
    for (char rgb[3]; ppm.read(rgb, sizeof rgb);)
        picture.pixels.push_back(RGB(rgb[0], rgb[1], rgb[2]));
    return picture;
}

void SavePicture(const Picture& picture, const std::string& path)
{
    PutTextFile(path, "");
    const std::string target = HostPath(path);
    const ScratchFolder folder;
    std::string ppm = Format("P6\n%d %d\n255\n", picture.width, picture.height);
    for (const COLORREF pixel : picture.pixels)
        ppm.append(reinterpret_cast<const char*>(&pixel), 3);
    PutTextFile("picture.ppm", ppm);
    Convert("picture.ppm -strip '" + target + "'");
}

testing::AssertionResult PicturesMatch(const Picture& actual, const Picture& expected, Tolerance tolerance)
{
    const bool sameSize = actual.width == expected.width && actual.height == expected.height;
    Picture difference{actual.width, actual.height};
    int wrong = 0, worst = 0;
    for (size_t i = 0; sameSize && i < actual.pixels.size(); ++i) {
        const int levels = LargestChannelDifference(actual.pixels[i], expected.pixels[i]);
        worst = std::max(worst, levels);
        wrong += levels > tolerance.levels;
        difference.pixels.push_back(levels > tolerance.levels ? RGB(255, 0, 0) : RGB(255, 255, 255));
    }
    if (sameSize && wrong <= tolerance.pixels)
        return testing::AssertionSuccess();

    const std::string stem = ArtifactStem();
    SavePicture(actual, stem + ".actual.png");
    SavePicture(expected, stem + ".expected.png");
    if (!sameSize)
        return testing::AssertionFailure() << actual.width << " x " << actual.height << " pixels, not "
                                           << expected.width << " x " << expected.height;
    SavePicture(difference, stem + ".difference.png");
    return testing::AssertionFailure() << wrong << " pixels differ, by up to " << worst << " levels; see "
                                       << HostPath(stem + ".difference.png");
}

testing::AssertionResult MatchesReference(const Picture& actual, const std::string& relativePath,
                                          Tolerance tolerance)
{
    const std::string reference = SourceFile(relativePath);
    if (std::getenv("LUMIVANE_UPDATE_REFERENCES"))
        SavePicture(actual, reference);
    return PicturesMatch(actual, LoadPicture(reference), tolerance);
}
