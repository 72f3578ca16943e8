#include "lvdesk/render/gradient.h"

#include "lvdesk/render/surface.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kSegmentSteps = 255;   // from one colour to the next, so that no level is skipped
constexpr int kMostCycles = 100'000; // finer than any pixel, and the steps of all of them fit an int
constexpr int kBandStep = 7;

// The colours of a gradient by position: 0 is the first colour and End() the last of the last cycle.
class Ramp {
public:
    explicit Ramp(const Gradient& gradient)
    {
        const int count = static_cast<int>(gradient.colors.size());
        end_ = (count * std::min(gradient.cycles, kMostCycles) - 1) * kSegmentSteps;
        cycle_.reserve(count * kSegmentSteps);
        for (int index = 0; index < count; ++index)
            AppendSegment(SwapRedAndBlue(gradient.colors[index]),
                          SwapRedAndBlue(gradient.colors[(index + 1) % count]));
    }

    double End() const { return end_; }

    Pixel At(double position) const
    {
        size_t step = position > 0 ? static_cast<int>(std::min(position, end_) + 0.5) : 0;
        if (step >= cycle_.size())
            step = static_cast<unsigned>(step) % static_cast<unsigned>(cycle_.size());
        return cycle_[step];
    }

    // Going inward from the last colour, keeps each colour until a channel has moved by a whole band.
    void MakeBands()
    {
        const size_t size = cycle_.size();
        const size_t outermost = size - kSegmentSteps;
        Pixel band = cycle_[outermost];
        for (size_t step = 1; step < size; ++step) {
            Pixel& color = cycle_[(outermost + size - step) % size];
            const auto moved = [&](int shift) {
                return std::abs(Channel(color, shift) - Channel(band, shift)) >= kBandStep;
            };
            if (std::ranges::any_of(kChannelShifts, moved))
                band = color;
            color = band;
        }
    }

private:
    void AppendSegment(Pixel from, Pixel to)
    {
        for (int step = 0; step < kSegmentSteps; ++step) {
            Pixel color = 0;
            for (const int shift : kChannelShifts) {
                const int sum = Channel(from, shift) * (kSegmentSteps - step) + Channel(to, shift) * step;
                color |= (sum + kSegmentSteps / 2) / kSegmentSteps << shift;
            }
            cycle_.push_back(color);
        }
    }

    std::vector<Pixel> cycle_;
    double end_;
};

Paint FirstColorPaint(const Gradient& gradient)
{
    return SolidPaint(gradient.colors.empty() ? 0 : gradient.colors[0]);
}

// From a pixel's coordinates to the place of its centre on the sheet, measured from the sheet's middle.
Affine PixelToSheet(Vec size, const Affine& toDevice)
{
    return Translation({0.5, 0.5}).Then(toDevice.Inverse()).Then(Translation(size * -0.5));
}

} // namespace

std::vector<COLORREF> ChosenColors(std::span<const COLORREF, 8> colors, std::uint32_t mask)
{
    std::vector<COLORREF> chosen;
    for (size_t index = 0; index < colors.size(); ++index) {
        if (mask >> index & 1)
            chosen.push_back(colors[index]);
    }
    return chosen;
}

Paint LinearGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice)
{
    if (!gradient.IsComplete())
        return FirstColorPaint(gradient);

    // Angles are stored in single precision, and a right angle must still give rows of one colour.
    constexpr double kNoSlant = 1e-6;
    Vec direction = Direction(gradient.angle);
    for (double* part : {&direction.x, &direction.y})
        *part = std::abs(*part) < kNoSlant ? 0 : *part;

    // The corner pixels take the end colours themselves.
    const double length = std::abs(direction.x) * (size.x - 1) + std::abs(direction.y) * (size.y - 1);
    Ramp ramp{gradient};
    const Vec rate = direction * (ramp.End() / std::max(length, 1.0));
    const Affine toSheet = PixelToSheet(size, toDevice);
    const Vec slope{Dot(toSheet.xAxis, rate), Dot(toSheet.yAxis, rate)};
    const double atOrigin = Dot(toSheet.origin, rate) + ramp.End() / 2;
    return {.shade = [ramp = std::move(ramp), slope, atOrigin](POINT start, std::span<Pixel> out) {
        const double atRow = atOrigin + start.y * slope.y;
        for (int x = start.x; Pixel & pixel : out)
            pixel = ramp.At(atRow + x++ * slope.x);
    }};
}

Paint RadialGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice)
{
    if (!gradient.IsComplete())
        return FirstColorPaint(gradient);

    Ramp ramp{gradient};
    const double radius = std::max(size.x, size.y) / 2;
    if (radius < 1)
        return {ramp.At(ramp.End())};
    if (gradient.banded)
        ramp.MakeBands();
    const double rate = ramp.End() / radius;
    const Affine toRamp = PixelToSheet(size, toDevice).Then({{rate, 0}, {0, rate}, {}});
    return {.shade = [ramp = std::move(ramp), toRamp](POINT start, std::span<Pixel> out) {
        const Vec atRow = toRamp(ToVec({0, start.y}));
        for (int x = start.x; Pixel & pixel : out)
            pixel = ramp.At(Length(atRow + toRamp.xAxis * x++));
    }};
}

Paint Dithered(Paint paint)
{
    static const auto noise = [] {
        std::array<int, 256> table;
        for (int& value : table) {
            value = std::rand() & kBandStep;
            value = std::rand() & 1 ? -value : value;
        }
        return table;
    }();
    return {.shade = [paint = std::move(paint)](POINT start, std::span<Pixel> out) {
        constexpr unsigned kRowScramble = 89;
        paint.Fill(start, out);
        const unsigned y = start.y;
        for (unsigned x = start.x; Pixel & pixel : out) {
            unsigned next = (x + y * kRowScramble) * std::size(kChannelShifts);
            if (noise[(x++ + y) % noise.size()] > 0)
                continue;
            Pixel dithered = 0;
            for (const int shift : kChannelShifts)
                dithered |= std::clamp(Channel(pixel, shift) + noise[next++ % noise.size()], 0, 255) << shift;
            pixel = dithered;
        }
    }};
}
