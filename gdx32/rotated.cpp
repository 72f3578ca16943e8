// Bitmap transfer onto a rotated or sheared destination.
//
// Every destination pixel looks up its own place in the source, so there can be no hole. The work is done
// in tiles, and only in visible ones: a strip of a large picture costs no more than its own pixels.
#include "common/numeric.h"
#include "common/rect.h"
#include "gdx32/state.h"
#include "gdx32/transfer.h"

#include <array>
#include <cmath>

namespace {

constexpr int kTileSize = 192; // a multiple of every preview level
constexpr int kCoarsestPreview = 4;
constexpr int kFewestPreviewPixels = 5;
constexpr int kMostTexelsPerPixel = 2;

// In continuous coordinates, where pixel i reaches from i to i + 1.
struct Vector {
    double x;
    double y;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y}; }
    Vector operator*(double factor) const { return {x * factor, y * factor}; }
};

// An affine map, given by what it makes of the origin and of the two unit steps.
struct Affine {
    Vector origin;
    Vector stepX;
    Vector stepY;

    Vector operator()(double x, double y) const { return origin + stepX * x + stepY * y; }
    double Determinant() const { return stepX.x * stepY.y - stepX.y * stepY.x; }

    Affine Then(const Affine& next) const
    {
        const Affine turn{{}, next.stepX, next.stepY};
        return {next(origin.x, origin.y), turn(stepX.x, stepX.y), turn(stepY.x, stepY.y)};
    }

    Affine Inverse() const
    {
        const double scale = 1 / Determinant();
        const Affine turn{{}, Vector{stepY.y, -stepX.y} * scale, Vector{-stepY.x, stepX.x} * scale};
        return {turn(-origin.x, -origin.y), turn.stepX, turn.stepY};
    }

    // The pixels that the image of the rectangle touches.
    RECT Bounds(const RECT& r) const
    {
        const Affine& map = *this;
        const Vector a = map(r.left, r.top), b = map(r.right, r.top);
        const Vector c = map(r.left, r.bottom), d = map(r.right, r.bottom);
        const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
        const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
        // Far beyond any device, yet safe to subtract and to widen.
        const auto limited = [](double value) { return std::clamp(Truncate(value), -(1 << 29), 1 << 29); };
        return {limited(std::floor(left)), limited(std::floor(top)), limited(std::ceil(right)),
                limited(std::ceil(bottom))};
    }
};

constexpr RECT kUnitSquare{0, 0, 1, 1};

Affine Scaling(double x, double y, double scaleX, double scaleY)
{
    return {{x, y}, {scaleX, 0}, {0, scaleY}};
}

Affine UnitSquareTo(const Area& area)
{
    return Scaling(area.x, area.y, area.width, area.height);
}

// The transform maps whole coordinates, which name the middles of units.
Affine LocalToLogical(const XFORM& m)
{
    return Scaling(-0.5, -0.5, 1, 1).Then({{m.eDx + 0.5, m.eDy + 0.5}, {m.eM11, m.eM12}, {m.eM21, m.eM22}});
}

Affine LogicalToDevice(HDC dc)
{
    POINT windowOrigin{}, viewportOrigin{};
    SIZE window{1, 1}, viewport{1, 1};
    GetWindowOrgEx(dc, &windowOrigin);
    GetViewportOrgEx(dc, &viewportOrigin);
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    const Affine unitToWindow = Scaling(windowOrigin.x, windowOrigin.y, window.cx, window.cy);
    return unitToWindow.Inverse().Then(Scaling(viewportOrigin.x, viewportOrigin.y, viewport.cx, viewport.cy));
}

struct Transfer {
    HDC dc;
    HDC source;
    DWORD rop;
    Affine deviceToUnit; // the destination is what this takes into the unit square
    Affine deviceToTexel;
    RECT texels; // the part of the source that may be read
    int block;   // device pixels, each way, that share one sample
};

// The pixels of a tile whose middles lie inside the destination, as the region data that GDI takes.
struct Coverage {
    RGNDATAHEADER header;
    std::array<RECT, kTileSize> runs;
};

// Narrows [from, to) to the pixels x for which start + step * x lies in [0, 1).
void KeepInside(double start, double step, LONG& from, LONG& to)
{
    if (step == 0) {
        if (start < 0 || start >= 1)
            to = from;
        return;
    }
    const auto [first, last] = std::minmax({-start / step, (1 - start) / step});
    from = std::max<LONG>(from, Truncate(std::ceil(first)));
    to = std::min<LONG>(to, Truncate(std::ceil(last)));
}

Coverage Cover(const Affine& deviceToUnit, const RECT& tile)
{
    Coverage covered{{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 0, 0, {}}, {}};
    for (LONG y = tile.top; y < tile.bottom; ++y) {
        RECT run{tile.left, y, tile.right, y + 1};
        const Vector start = deviceToUnit(0.5, y + 0.5);
        KeepInside(start.x, deviceToUnit.stepX.x, run.left, run.right);
        KeepInside(start.y, deviceToUnit.stepX.y, run.left, run.right);
        if (IsEmpty(run))
            continue;
        covered.runs[covered.header.nCount++] = run;
        covered.header.rcBound = Union(covered.header.rcBound, run);
    }
    return covered;
}

// A bitmap in a context of its own, which grows to the largest size that was asked for.
class Surface {
public:
    bool Reserve(int width, int height)
    {
        if (width > bitmap.Width() || height > bitmap.Height()) {
            dc.Reset();
            bitmap = DibSection{std::max(width, bitmap.Width()), std::max(height, bitmap.Height())};
            dc = OpenMemoryDC(nullptr, bitmap);
        }
        return bitmap && dc;
    }

    DibSection bitmap;
    MemoryDC dc;
};

// The part of the source that one tile shows. A place outside it takes the nearest edge's colour.
class Patch {
public:
    bool Fetch(HDC source, const RECT& texels)
    {
        texels_ = texels;
        if (!surface_.Reserve(Width(texels), Height(texels)) ||
            !BitBlt(surface_.dc.Get(), 0, 0, Width(texels), Height(texels), source, texels.left, texels.top,
                    SRCCOPY))
            return false;
        GdiFlush();
        return true;
    }

    std::uint32_t Nearest(Vector at) const { return Row(Truncate(at.y))[Column(Truncate(at.x))] & 0xFFFFFF; }

private:
    int Column(LONG x) const { return std::clamp(x, texels_.left, texels_.right - 1) - texels_.left; }

    const std::uint32_t* Row(LONG y) const
    {
        return surface_.bitmap.Row(std::clamp(y, texels_.top, texels_.bottom - 1) - texels_.top);
    }

    Surface surface_;
    RECT texels_{};
};

int BlocksIn(int pixels, int block)
{
    return (pixels + block - 1) / block;
}

bool DrawTile(const Transfer& transfer, const RECT& tile, Patch& patch, const Surface& samples)
{
    const Coverage covered = Cover(transfer.deviceToUnit, tile);
    if (covered.header.nCount == 0)
        return true;

    const int block = transfer.block;
    const SIZE blocks{BlocksIn(Width(tile), block), BlocksIn(Height(tile), block)};
    const Affine blockToTexel = Scaling(tile.left, tile.top, block, block).Then(transfer.deviceToTexel);
    const RECT needed = Inflated(blockToTexel.Bounds({0, 0, blocks.cx, blocks.cy}), 1, 1);
    if (!patch.Fetch(transfer.source, Intersection(needed, transfer.texels)))
        return false;
    for (int y = 0; y < blocks.cy; ++y) {
        std::uint32_t* const row = samples.bitmap.Row(y);
        for (int x = 0; x < blocks.cx; ++x) {
            const Vector at = blockToTexel(x + 0.5, y + 0.5);
            row[x] = patch.Nearest(at);
        }
    }

    const OwnedRegion region{
        ExtCreateRegion(nullptr, sizeof covered, reinterpret_cast<const RGNDATA*>(&covered))};
    const SavedDC unclipped{transfer.dc};
    return region && ExtSelectClipRgn(transfer.dc, region.Get(), RGN_AND) != ERROR &&
           StretchBlt(transfer.dc, tile.left, tile.top, blocks.cx * block, blocks.cy * block,
                      samples.dc.Get(), 0, 0, blocks.cx, blocks.cy, transfer.rop);
}

bool DrawTiles(const Transfer& transfer, const RECT& area)
{
    Patch patch;
    Surface samples;
    if (!samples.Reserve(std::min<int>(Width(area), kTileSize), std::min<int>(Height(area), kTileSize)))
        return false;
    for (LONG y = area.top; y < area.bottom; y += kTileSize) {
        for (LONG x = area.left; x < area.right; x += kTileSize) {
            if (!DrawTile(transfer, Intersection({x, y, x + kTileSize, y + kTileSize}, area), patch, samples))
                return false;
        }
    }
    return true;
}

int BlockSize(const RECT& bounds)
{
    if (gState.mode == ZEL_MODE_FINAL || std::min(Width(bounds), Height(bounds)) < kFewestPreviewPixels)
        return 1;
    return std::clamp(gState.previewLevel, 1, kCoarsestPreview);
}

// What can be seen of `bounds`, begun on a whole block so that a partial repaint matches its surroundings.
RECT VisiblePart(HDC dc, const RECT& bounds, int block)
{
    RECT clip{};
    GetClipBox(dc, &clip);
    RECT visible = Intersection(bounds, clip);
    if (!IsEmpty(visible)) {
        visible.left -= (visible.left - bounds.left) % block;
        visible.top -= (visible.top - bounds.top) % block;
    }
    return visible;
}

// Makes `reduced` a copy of the source's texels at `size`, each pixel the source pixel under its centre. It
// reads one source row at a time, so a large source costs no more memory than its copy.
bool ReduceByCentres(Surface& reduced, HDC source, const Area& texels, SIZE size)
{
    if (!reduced.Reserve(size.cx, size.cy))
        return false;
    const Affine toTexel = UnitSquareTo(texels);
    const RECT all = toTexel.Bounds(kUnitSquare);
    Patch row;
    for (int y = 0; y < size.cy; ++y) {
        const double v = (y + 0.5) / size.cy;
        const LONG sourceY = Truncate(std::floor(toTexel(0, v).y));
        if (!row.Fetch(source, {all.left, sourceY, all.right, sourceY + 1}))
            return false;
        std::uint32_t* const pixels = reduced.bitmap.Row(y);
        for (int x = 0; x < size.cx; ++x)
            pixels[x] = row.Nearest(toTexel((x + 0.5) / size.cx, v));
    }
    return true;
}

// How many of the source's `texels` along a side of the destination are worth reading.
int UsefulTexels(int texels, Vector side, int block)
{
    const double useful = std::ceil(std::hypot(side.x, side.y) / block) * kMostTexelsPerPixel;
    return Truncate(std::min(std::fabs(texels), useful));
}

} // namespace

bool TransferRotated(HDC dc, const XFORM& transform, const Area& to, HDC source, const Area& from, DWORD rop)
{
    const Affine unitToDevice = UnitSquareTo(to).Then(LocalToLogical(transform)).Then(LogicalToDevice(dc));
    Area texels = DeviceArea(source, from);
    if (!std::isnormal(unitToDevice.Determinant()) || texels.width == 0 || texels.height == 0)
        return false;

    const InDevicePixels unmapped{dc};
    const InDevicePixels unmappedSource{source};
    const RECT bounds = unitToDevice.Bounds(kUnitSquare);
    const int block = BlockSize(bounds);
    const RECT visible = VisiblePart(dc, bounds, block);
    if (IsEmpty(visible))
        return true;
    // Each pixel takes the one source pixel under it, whatever the destination's stretch mode. A large
    // source is shrunk first in the same way.
    SetStretchBltMode(dc, COLORONCOLOR);

    const int width = UsefulTexels(texels.width, unitToDevice.stepX, block);
    const int height = UsefulTexels(texels.height, unitToDevice.stepY, block);
    Surface reduced;
    if (width < std::abs(texels.width) || height < std::abs(texels.height)) {
        if (!ReduceByCentres(reduced, source, texels, {width, height}))
            return false;
        source = reduced.dc.Get();
        texels = {0, 0, width, height};
    }

    const Affine deviceToUnit = unitToDevice.Inverse();
    const Affine unitToTexel = UnitSquareTo(texels);
    return DrawTiles({dc, source, rop, deviceToUnit, deviceToUnit.Then(unitToTexel),
                      unitToTexel.Bounds(kUnitSquare), block},
                     visible);
}
