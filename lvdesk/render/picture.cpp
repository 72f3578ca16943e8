#include "lvdesk/render/picture.h"

#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/texture_cache.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kCacheBytes = 256 << 20;
// A picture up to this size is held as it is, so that one copy serves every element that shows it.
constexpr std::int64_t kSharedPixels = 4 << 20;
constexpr int kWeightOne = 256;
// Narrower spans than this take the pixel under their middle.
constexpr double kNarrowestSpan = 1e-9;

// The share of one picture pixel in a span of positions, out of kWeightOne.
struct Tap {
    int index;
    int weight;
};

// How the span [from, to) along an axis of `length` pixels falls on them. What lies beyond an end falls on
// the pixel there. The weights always add up to kWeightOne, so that a plain part of a picture stays plain.
void SpanTaps(double from, double to, int length, std::vector<Tap>& taps)
{
    taps.clear();
    const double width = to - from;
    if (!(width > kNarrowestSpan) || !std::isfinite(width)) {
        const double middle = (from + to) / 2;
        taps.push_back({middle > 0 ? static_cast<int>(std::min(middle, length - 1.0)) : 0, kWeightOne});
        return;
    }
    // Rounding where each piece ends, rather than each piece, keeps the sum exact.
    const auto ending = [&](double position) { return RoundHalfUp((position - from) / width * kWeightOne); };
    const auto add = [&](int index, double start, double end) {
        if (end > start)
            taps.push_back({index, ending(end) - ending(start)});
    };
    const double end = length;
    add(0, from, std::min(to, 0.0));
    const double low = std::max(from, 0.0), high = std::min(to, end);
    for (int index = low < end ? static_cast<int>(low) : length; index < high; ++index)
        add(index, std::max(low, static_cast<double>(index)), std::min(high, index + 1.0));
    add(length - 1, std::max(from, end), to);
}

// A picture's pixels, counted from the top. Positions outside it, and NaN, give an edge pixel.
class Texels {
public:
    explicit Texels(const ImageDIB& picture)
        : pixels_{picture.Pixels()}, width_{picture.Size().cx}, height_{picture.Size().cy}
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

    Pixel Nearest(Vec at) const
    {
        return At(static_cast<int>(Held(at.x, width_)), static_cast<int>(Held(at.y, height_)));
    }

    Pixel Averaged(std::span<const Tap> columns, std::span<const Tap> rows) const
    {
        std::uint32_t sums[std::size(kChannelShifts)] = {};
        for (const Tap& row : rows) {
            for (const Tap& column : columns) {
                const Pixel pixel = At(column.index, row.index);
                const std::uint32_t weight = row.weight * column.weight;
                for (size_t channel = 0; channel < std::size(sums); ++channel)
                    sums[channel] += Channel(pixel, kChannelShifts[channel]) * weight;
            }
        }
        constexpr std::uint32_t kWhole = kWeightOne * kWeightOne;
        Pixel averaged = 0;
        for (size_t channel = 0; channel < std::size(sums); ++channel)
            averaged |= (sums[channel] + kWhole / 2) / kWhole << kChannelShifts[channel];
        return averaged;
    }

private:
    static double Held(double position, int length)
    {
        return position > 0 ? std::min(position, length - 1.0) : 0;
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

// For a picture that stands upright: `toPicture` has no turn, and a pixel covers a rectangle of it.
Paint AveragingPaint(const Texels& texels, const Affine& toPicture)
{
    return {.shade = [texels, toPicture](POINT start, std::span<Pixel> out) {
        const Vec reach = Vec{std::abs(toPicture.xAxis.x), std::abs(toPicture.yAxis.y)} * 0.5;
        const Vec atRow = toPicture(ToVec({0, start.y}));
        std::vector<Tap> rows, columns;
        SpanTaps(atRow.y - reach.y, atRow.y + reach.y, texels.Height(), rows);
        for (int x = start.x; Pixel & pixel : out) {
            const double middle = atRow.x + toPicture.xAxis.x * x++;
            SpanTaps(middle - reach.x, middle + reach.x, texels.Width(), columns);
            pixel = texels.Averaged(columns, rows);
        }
    }};
}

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
    if (filter == PictureFilter::Halftone && place.xAxis.y == 0 && place.yAxis.x == 0)
        return AveragingPaint(texels, toPicture);
    return SamplingPaint(toPicture, [texels](Vec at) { return texels.Nearest(at); });
}

const ImageDIB* PictureCache::Get(const std::string& name, const RECT& crop, const Box& box,
                                  const Affine& toDevice)
{
    const auto find = [&](const auto& sameCrop) -> const ImageDIB* {
        for (Entry& entry : entries_) {
            if (entry.name == name && sameCrop(entry) &&
                entry.wantedSize == WantedSize(entry.naturalSize, box, toDevice)) {
                entry.used = true;
                return entry.picture.get();
            }
        }
        return nullptr;
    };
    if (const ImageDIB* const found = find([&](const Entry& entry) { return entry.crop == crop; }))
        return found;
    // Every element and strip would ask again for a file that has failed.
    if (failed_.contains(name))
        return nullptr;

    const std::optional<SIZE> fileSize = GetImageSize(name.c_str());
    if (!fileSize) {
        failed_.insert(name);
        return nullptr;
    }
    const RECT usable = UsableCrop(crop, *fileSize);
    // A crop that is not usable stands for the whole picture, which another element may have asked for.
    if (const ImageDIB* const found = find([&](const Entry& entry) { return entry.usable == usable; }))
        return found;
    const SIZE natural{InclusiveWidth(usable), InclusiveHeight(usable)};
    const SIZE wanted = WantedSize(natural, box, toDevice);
    MakeRoom(ImageDIBBytes(wanted));
    OwnedImageDIB picture = CreateImageDIB(wanted);
    if (!picture || !ScaleImageToDIB(name.c_str(), *picture, &usable))
        return nullptr;
    return entries_.emplace_back(Entry{name, crop, usable, natural, wanted, std::move(picture), true})
        .picture.get();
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
