/*
 * Builds paints that colour device pixels from a gradient laid out on a sheet. Cells divides the
 * sheet into a limited grid and maps pixels back to it, while BuildRamp or BuildCircles works out
 * the colours beforehand, so that shading a pixel is little more than a table lookup. The returned
 * paints own copies of their tables and mapping and outlive the call that made them. Both public
 * painters test IsComplete first, because the helpers below divide by the number of colour
 * stretches.
 */
#include "lvdesk/render/gradient.h"

#include "common/numeric.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/render/surface.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kMostFastColumns = 256;
constexpr int kMostFinalColumns = 1024;
constexpr int kMostRows = 16384;  // bounds the work for a sliver at a high zoom
constexpr int kMostCycles = 4096; // more colours than a ramp has cells
constexpr int kBandStep = 7;
constexpr int kDitheredDepth = 16;

// The cells of one colour each that a sheet is divided into: its pixels, unless it has too many.
class Cells {
public:
    Cells(Vec sheet, const Affine& toDevice, PaintQuality quality)
    {
        const double columns = quality == PaintQuality::Fast ? kMostFastColumns : kMostFinalColumns;
        // A sheet that is too wide is scaled down in both directions: 2048 by 1000 at final
        // quality becomes 1024 by 500 cells. At least one cell is left each way, however thin the
        // sheet.
        const int width = std::max(RoundHalfUp(sheet.x), 1);
        const int height = width > columns ? Truncate(sheet.y * columns / sheet.x) : RoundHalfUp(sheet.y);
        size_ = {std::min<LONG>(width, Truncate(columns)), std::clamp(height, 1, kMostRows)};
        const Affine place = BoxOnto({{}, ToVec({size_.cx, size_.cy})}, {{}, sheet}).Then(toDevice);
        // The half pixel moves the lookup from a pixel's corner to its centre.
        fromPixel_ = Translation({0.5, 0.5}).Then(place.Inverse());
    }

    SIZE Size() const { return size_; }

    // Gives each pixel the colour of the cell under its centre. Those beyond the sheet take the nearest.
    template <class ColorOfCell>
    Paint Painted(ColorOfCell colorOf) const
    {
        // Capturing a copy of the whole object keeps the paint valid after the Cells is gone.
        return {.shade = [*this, colorOf = std::move(colorOf)](POINT start, std::span<Pixel> out) {
            const Vec atRow = fromPixel_(ToVec({0, start.y}));
            for (int x = start.x; Pixel & pixel : out) {
                const Vec at = atRow + fromPixel_.xAxis * x++;
                pixel = colorOf(Held(at.x, size_.cx), Held(at.y, size_.cy));
            }
        }};
    }

private:
    static int Held(double position, int count)
    {
        // The limit is applied before the cast, so a pixel far off the sheet cannot overflow the
        // int. With 256 cells, -3.2 gives 0 and 300 gives 255.
        return position > 0 ? static_cast<int>(std::min(position, count - 1.0)) : 0;
    }

    SIZE size_;
    Affine fromPixel_;
};

// Walks a line of whole points from (0, `from`) to (`length`, `to`), one column at a time.
class GradStep {
public:
    GradStep(int length, int from, int to)
        : length_{length}, rise_{std::abs(to - from)}, sign_{to < from ? -1 : 1}, y_{from}
    {
    }

    int Y() const { return y_; }

    void Next()
    {
        if (length_ >= rise_) {
            error_ += rise_;
            // Ties go to the higher value in both directions, so a falling line mirrors a rising
            // one: over a length of 4, 0 to 2 gives 0, 1, 1, 2, 2 and 2 to 0 gives 2, 2, 1, 1, 0.
            if (2 * error_ >= length_ + (sign_ < 0)) {
                y_ += sign_;
                error_ -= length_;
            }
            return;
        }
        // A steep line has several points in a column, and Y() is the first of them: a length of 2
        // from 0 to 5 gives 0, 2, 4. A length of 0 with a rise would never leave this loop.
        do {
            y_ += sign_;
            error_ += length_;
        } while (2 * error_ < rise_);
        error_ -= rise_;
    }

private:
    int length_;
    int rise_;
    int sign_;
    int y_;
    int error_ = 0;
};

// The stretches from one colour to the next, over all cycles.
int CountSegments(const Gradient& gradient)
{
    // The step from the last colour back to the first counts too: 3 colours in 2 cycles make 5
    // stretches.
    return static_cast<int>(gradient.colors.size()) * std::min(gradient.cycles, kMostCycles) - 1;
}

Pixel ColorAt(const Gradient& gradient, int index, bool reversed)
{
    const size_t place = index % gradient.colors.size();
    return SwapRedAndBlue(gradient.colors[reversed ? gradient.colors.size() - 1 - place : place]);
}

std::vector<Pixel> BuildRamp(const Gradient& gradient, bool reversed, int length)
{
    std::vector<Pixel> ramp(length);
    const int segments = CountSegments(gradient);
    for (int segment = 0, start = 0; segment < segments; ++segment) {
        const int end = static_cast<int>(std::int64_t{segment + 1} * (length - 1) / segments);
        // With more stretches than cells some are empty. Skipping them leaves start in place, so
        // the next one that has room begins there and no cell is left out.
        if (end == start)
            continue;
        const Pixel from = ColorAt(gradient, segment, reversed);
        const Pixel to = ColorAt(gradient, segment + 1, reversed);
        // Neighbouring stretches share this cell. It is cleared because the channels are combined
        // with OR, which would mix in the previous stretch's bits.
        ramp[start] = 0;
        for (const int shift : kChannelShifts) {
            GradStep level{end - start, Channel(from, shift), Channel(to, shift)};
            for (int at = start; at <= end; ++at, level.Next())
                ramp[at] |= level.Y() << shift;
        }
        start = end;
    }
    return ramp;
}

// An angle as a ramp along the nearer axis, which every line of cells repeats with a shift.
struct Slant {
    bool vertical;
    bool reversed;  // the last colour comes first
    bool backwards; // the shift is greatest in the first line
    double angle;   // from that axis
};

Slant SlantOf(float angle)
{
    constexpr float kHalfTurn = kPi;
    // Brings the angle into one full turn. The second half turn is then folded onto the first with
    // the colours reversed, and the result is never more than an eighth of a turn from its axis.
    // So 4.0 becomes 0.858, reversed, and then 0.712 from the vertical.
    if (angle < 0 || angle > 2 * kHalfTurn)
        angle -= 2 * kHalfTurn * std::floor(angle / (2 * kHalfTurn));
    const bool reversed = angle > kHalfTurn;
    if (reversed)
        angle -= kHalfTurn;
    if (angle <= kHalfTurn / 4)
        return {false, reversed, false, angle};
    if (angle < kHalfTurn / 2)
        return {true, reversed, false, kHalfTurn / 2 - angle};
    if (angle <= kHalfTurn * 3 / 4)
        return {true, reversed, true, angle - kHalfTurn / 2};
    return {false, !reversed, true, kHalfTurn - angle};
}

Paint PaintGradAngled(const Gradient& gradient, const Cells& cells)
{
    ShowProgress("Generating Gradient");
    const Slant slant = SlantOf(gradient.angle);
    const int along = slant.vertical ? cells.Size().cy : cells.Size().cx;
    const int across = slant.vertical ? cells.Size().cx : cells.Size().cy;
    // The slope is at most 1, so the shift never exceeds the number of lines. For 200 by 100 cells
    // at an angle of 0.4, run is 42 and the ramp has 243 entries; the highest index read is 42 +
    // 199 = 241.
    const int run = std::clamp(Truncate(std::tan(slant.angle) * across), 0, across);

    std::vector<int> shifts(across + 1);
    for (GradStep step{across, 0, run}; int& shift : shifts) {
        // Both backwards cases fall from run to 0 but round differently: for 4 lines and a run of
        // 2, this one gives 2, 1, 1, 0, 0 and the reversal below 2, 2, 1, 1, 0.
        shift = slant.backwards && !slant.vertical ? run - step.Y() : step.Y();
        step.Next();
    }
    if (slant.backwards && slant.vertical)
        std::ranges::reverse(shifts);
    return cells.Painted([ramp = BuildRamp(gradient, slant.reversed, along + 1 + run),
                          shifts = std::move(shifts), vertical = slant.vertical](int x, int y) {
        return vertical ? ramp[shifts[x] + y] : ramp[shifts[y] + x];
    });
}

Pixel RingColor(Pixel from, Pixel to, int step, int steps)
{
    Pixel color = 0;
    for (const int shift : kChannelShifts)
        color |= ((steps - step) * Channel(from, shift) / steps + step * Channel(to, shift) / steps) << shift;
    return color;
}

bool AreBandApart(Pixel a, Pixel b)
{
    return std::ranges::any_of(kChannelShifts, [&](int shift) {
        return std::abs(Channel(a, shift) - Channel(b, shift)) >= kBandStep;
    });
}

// The colours of the circles from the outermost inward. All rings are equally wide, and the last colour fills
// what they leave over at the centre.
std::vector<Pixel> BuildCircles(const Gradient& gradient, int radius)
{
    const int rings = CountSegments(gradient);
    const int steps = radius / rings;
    std::vector<Pixel> circles;
    Pixel shown = ColorAt(gradient, 0, true);
    for (int ring = 0; ring < rings && steps > 0; ++ring) {
        ShowProgress("Generating Gradient Ring #%d of %d", ring + 1, rings);
        const Pixel from = ColorAt(gradient, ring, true);
        const Pixel to = ColorAt(gradient, ring + 1, true);
        for (int step = 0; step < steps; ++step) {
            const Pixel color = RingColor(from, to, step, steps);
            // A banded gradient holds a colour until some channel has moved by kBandStep: 0, 2, 4,
            // 6, 8 is shown as 0, 0, 0, 0, 8.
            if (!gradient.banded || AreBandApart(color, shown))
                shown = color;
            circles.push_back(shown);
        }
    }
    // A radius of 100 with 3 rings gives 99 circles, and one more is added here. If the radius is
    // smaller than the number of rings, the outermost colour fills everything. The table is never
    // empty, as the lookup requires.
    circles.resize(std::max(radius, 1), shown);
    return circles;
}

Paint FirstColorPaint(const Gradient& gradient)
{
    return SolidPaint(gradient.colors.empty() ? 0 : gradient.colors[0]);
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

Paint LinearGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice, PaintQuality quality,
                          int deviceDepth)
{
    if (!gradient.IsComplete())
        return FirstColorPaint(gradient);
    Paint paint = PaintGradAngled(gradient, {size, toDevice, quality});
    if (quality == PaintQuality::Final && !gradient.banded && deviceDepth == kDitheredDepth)
        return Dithered(std::move(paint));
    return paint;
}

Paint RadialGradientPaint(const Gradient& gradient, Vec size, const Affine& toDevice, PaintQuality quality)
{
    if (!gradient.IsComplete())
        return FirstColorPaint(gradient);

    const Cells cells{size, toDevice, quality};
    const auto [width, height] = cells.Size();
    const POINT center{width / 2 + 1, height / 2 + 1};
    return cells.Painted(
        [circles = BuildCircles(gradient, std::max(width, height) / 2), center](int x, int y) {
            const int distance = static_cast<int>(Length(ToVec(POINT{x, y} - center)));
            // The table starts at the rim, so the distance counts back from its end. Corners
            // beyond the last circle take the outermost colour.
            return circles[std::max(static_cast<int>(circles.size()) - 1 - distance, 0)];
        });
}

Paint Dithered(Paint paint)
{
    constexpr int kMostNoise = 7;
    static const auto noise = [] {
        std::array<int, 256> table;
        for (int& value : table) {
            value = std::rand() & kMostNoise;
            value = std::rand() & 1 ? -value : value;
        }
        return table;
    }();
    return {.shade = [paint = std::move(paint)](POINT start, std::span<Pixel> out) {
        constexpr unsigned kRowScramble = 89;
        paint.Fill(start, out);
        const unsigned y = start.y;
        for (unsigned x = start.x; Pixel & pixel : out) {
            // The noise depends only on the pixel's position, so a row looks the same however it
            // is split into spans. Unsigned arithmetic keeps the index valid for negative
            // coordinates.
            unsigned next = (x + y * kRowScramble) * std::size(kChannelShifts);
            if (noise[(x++ + y) % noise.size()] > 0)
                continue;
            Pixel dithered = 0;
            // Without the clamp, a sum such as 252 + 7 would spill into the next channel.
            for (const int shift : kChannelShifts)
                dithered |= std::clamp(Channel(pixel, shift) + noise[next++ % noise.size()], 0, 255) << shift;
            pixel = dithered;
        }
    }};
}
