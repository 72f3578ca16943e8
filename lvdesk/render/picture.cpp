#include "lvdesk/render/picture.h"

#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/texture_cache.h"

#include <cstring>

namespace {

constexpr size_t kCacheBytes = 256 << 20;
// A picture up to this size is held as it is, so that one copy serves every element that shows it.
constexpr std::int64_t kSharedPixels = 4 << 20;
constexpr int kWeightOne = 256;

// A picture's pixels, counted from the top. Positions outside it, and NaN, give an edge pixel.
class Texels {
public:
    explicit Texels(const ImageDIB& picture)
        : pixels_{picture.Pixels()}, width_{picture.Size().cx}, height_{picture.Size().cy}
    {
    }

    Pixel Nearest(Vec at) const
    {
        return At(static_cast<int>(Held(at.x, width_)), static_cast<int>(Held(at.y, height_)));
    }

    // The blend from one pixel to the next takes 1 / sharpness of the way between their centres.
    Pixel Between(Vec at, Vec sharpness) const
    {
        const Pair x = Neighbours(at.x, width_, sharpness.x);
        const Pair y = Neighbours(at.y, height_, sharpness.y);
        const auto across = [&](int row) {
            return WeighPixels(At(x.first, row), kWeightOne - x.weight, At(x.second, row), x.weight);
        };
        return WeighPixels(across(y.first), kWeightOne - y.weight, across(y.second), y.weight);
    }

private:
    struct Pair {
        int first;
        int second;
        int weight; // of the second
    };

    static double Held(double position, int length)
    {
        return position > 0 ? std::min(position, length - 1.0) : 0;
    }

    static Pair Neighbours(double position, int length, double sharpness)
    {
        const double held = Held(position - 0.5, length);
        const int first = static_cast<int>(held);
        const double share = (held - first - 0.5) * sharpness + 0.5;
        return {first, std::min(first + 1, length - 1),
                static_cast<int>(Held(share * kWeightOne + 0.5, kWeightOne + 1))};
    }

    Pixel At(int x, int y) const
    {
        Pixel pixel;
        std::memcpy(&pixel, &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x], sizeof pixel);
        return pixel & 0xFFFFFF;
    }

    const RGBQUAD* pixels_;
    int width_;
    int height_;
};

template <class Sample>
Paint SamplingPaint(const Affine& toPicture, Sample sample)
{
    return {.shade = [toPicture, sample](POINT start, std::span<Pixel> out) {
        const Vec atRow = toPicture(ToVec({0, start.y}));
        for (int x = start.x; Pixel & pixel : out)
            pixel = sample(atRow + toPicture.xAxis * x++);
    }};
}

SIZE WantedSize(SIZE natural, const Box& box, const Affine& toDevice)
{
    if (std::int64_t{natural.cx} * natural.cy <= kSharedPixels)
        return natural;
    const auto side = [](double pixels, int most) {
        return std::clamp(RoundHalfUp(std::abs(pixels)), 1, most);
    };
    return {side(box.Size().x * toDevice.Scale().x, natural.cx),
            side(box.Size().y * toDevice.Scale().y, natural.cy)};
}

} // namespace

Paint PicturePaint(const ImageDIB& picture, const Box& box, const Affine& toDevice, PictureFilter filter)
{
    const Texels texels{picture};
    const Affine place = BoxOnto({{}, ToVec({picture.Size().cx, picture.Size().cy})}, box).Then(toDevice);
    const Affine toPicture = Translation({0.5, 0.5}).Then(place.Inverse());
    const bool upright = place.xAxis.y == 0 && place.yAxis.x == 0;
    if (filter == PictureFilter::None || (filter == PictureFilter::Crisp && upright))
        return SamplingPaint(toPicture, [texels](Vec at) { return texels.Nearest(at); });

    Vec sharpness{1, 1};
    if (filter == PictureFilter::Crisp)
        sharpness = {std::max(place.Scale().x, 1.0), std::max(place.Scale().y, 1.0)};
    return SamplingPaint(toPicture, [texels, sharpness](Vec at) { return texels.Between(at, sharpness); });
}

const ImageDIB* PictureCache::Get(const std::string& name, const RECT& crop, const Box& box,
                                  const Affine& toDevice)
{
    for (Entry& entry : entries_) {
        if (entry.name == name && entry.crop == crop &&
            entry.wantedSize == WantedSize(entry.naturalSize, box, toDevice)) {
            entry.used = true;
            return entry.picture.get();
        }
    }

    const std::optional<SIZE> fileSize = GetImageSize(name.c_str());
    if (!fileSize)
        return nullptr;
    const RECT usable = UsableCrop(crop, *fileSize);
    const SIZE natural{InclusiveWidth(usable), InclusiveHeight(usable)};
    const SIZE wanted = WantedSize(natural, box, toDevice);
    MakeRoom(ImageDIBBytes(wanted));
    OwnedImageDIB picture = CreateImageDIB(wanted);
    if (!picture || !ScaleImageToDIB(name.c_str(), *picture, &usable))
        return nullptr;
    return entries_.emplace_back(Entry{name, crop, natural, wanted, std::move(picture), true}).picture.get();
}

void PictureCache::DropUnused()
{
    std::erase_if(entries_, [](const Entry& entry) { return !entry.used; });
    for (Entry& entry : entries_)
        entry.used = false;
}

// The newest goes first. Every strip asks in the same order, so dropping the oldest would miss each time.
void PictureCache::MakeRoom(size_t bytes)
{
    std::uint64_t total = bytes;
    for (const Entry& entry : entries_)
        total += ImageDIBBytes(entry.wantedSize);
    for (; total > kCacheBytes && !entries_.empty(); entries_.pop_back())
        total -= ImageDIBBytes(entries_.back().wantedSize);
}
