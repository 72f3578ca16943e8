/*
 * Works out one shadow as a plane of coverage and, if the element's own colours are mixed in, a
 * layer of colours, then blends them onto the surface. PlanSheet fixes the geometry that the later
 * steps share: the figure is traced, covered and coloured within `drawn`, the blur carries each
 * plane from there to `shown`, and BlendSheet alone goes back to picture coordinates. Without a
 * blur the two rectangles are the same. A failure on the way travels as an empty plane or layer to
 * DrawShadow, which returns false.
 */
#include "lvdesk/base/debug_log.h"
#include "lvdesk/render/drawers.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/render/raster/blur.h"

#include <array>

namespace {

// Reached at a blur of 20, where 2.0 / 20 is 0.1; a larger blur softens no further.
constexpr double kLeastBlurFactor = 0.1;

// A shadow is computed on a sheet of its own, which covers all of it wherever the surface may end. Only the
// part of the sheet that the surface shows is worked out, together with what the blur draws on for that part.
struct Sheet {
    POINT origin; // in the picture
    RECT shown;   // from the origin, like `drawn`
    RECT drawn;   // where the figure is drawn, at the resolution of a preview if this is one
    Figure figure;
    double margin; // around the figure, in the pixels of `drawn`
    std::optional<BlurPlan> blur;

    // From `drawn` to `shown`.
    Plane Blurred(Plane plane) const { return blur ? BlurPlane(plane, *blur) : std::move(plane); }
};

std::optional<Sheet> PlanSheet(const Surface& surface, const Figure& figure, const GEAttributes& style,
                               int previewLevel)
{
    const Box bounds = figure.logicalToDevice(ToBox(figure.ge->bounds).Grown(Overhang(figure.ge)));
    // Taken from the element alone and not from the surface, so each strip of a picture plans the
    // same sheet and the same blur.
    const RECT whole = PixelsOf(bounds.Grown(ShadowMargin(style)));
    const RECT visible = Intersection(whole, surface.area);
    if (IsEmpty(visible))
        return std::nullopt;

    // From picture to sheet coordinates: with the sheet starting at x = 100, a visible part
    // starting at 130 becomes 30.
    const RECT shown = Offset(visible, POINT{} - TopLeft(whole));
    Sheet sheet{TopLeft(whole), shown, shown, figure, static_cast<double>(ShadowMargin(style))};
    const SIZE size{Width(whole), Height(whole)};
    SIZE drawnSize = size;
    if (style.shadowBlur > 0) {
        // A preview skips the detail that the blur would take out anyway, so it looks like the result.
        const double factor = std::max(2.0 / style.shadowBlur, kLeastBlurFactor);
        // A blur of 10 gives a factor of 0.2 and allows 0.5 / 0.2 = 2.5, cut to 2, so preview
        // level 4 still reduces only by 2. A blur of 3 allows less than 1, which the outer max
        // raises to no reduction.
        const int reduction = std::max(std::min(previewLevel, Truncate(0.5 / factor)), 1);
        drawnSize = {std::max<LONG>(size.cx / reduction, 1), std::max<LONG>(size.cy / reduction, 1)};
        sheet.blur = PlanBlur(drawnSize, size, factor, shown);
        sheet.drawn = sheet.blur->source;
        sheet.margin /= reduction;
    }
    // Scales by the real sizes and not by the reduction, since the division drops a remainder: a
    // sheet 301 wide, reduced by 2, is mapped onto exactly 150 pixels.
    const Affine toSheet = BoxOnto(ToBox(whole), {{}, ToVec({drawnSize.cx, drawnSize.cy})});
    // Both transforms take the same further step, so that whatever is placed by either one stays
    // together on the sheet.
    sheet.figure.logicalToDevice = figure.logicalToDevice.Then(toSheet);
    sheet.figure.toDevice = figure.toDevice.Then(toSheet);
    return sheet;
}

Plane CoverageOf(const Silhouette& silhouette, const RECT& area)
{
    Plane coverage{area};
    if (!coverage)
        return {};
    for (Scanner scanner{silhouette.Whole(), area, Sampling::EightByEight}; scanner.NextRow();) {
        // Runs never have coverage 0, so pixels outside the silhouette are not written and keep
        // the value the plane was created with.
        for (const CoverageRun& run : scanner.Runs())
            std::fill_n(coverage.At(run.x, scanner.Row()), run.length,
                        static_cast<std::uint8_t>(run.coverage));
    }
    return coverage;
}

// The colours go on beyond the element, so that the blur has nothing foreign to draw in.
bool PaintOwnColors(DrawContext& context, const Surface& surface, const Sheet& sheet,
                    const Silhouette& silhouette, const GEAttributes& style, GEDrawMode mode, int deviceDepth)
{
    const GE* const ge = sheet.figure.ge;
    const bool isImage = ge->type == GE_IMAGE;
    const Paint pen = SolidPaint(style.pen.lopnColor);
    // The pen colour remains the ground for an outlined image without a blend channel and for an
    // element that has no fill.
    std::optional<Paint> ground = pen;
    if (isImage && ge->data.image.blendChannel != BLEND_NONE) {
        ground = SolidPaint(style.shadowColor);
    } else if (isImage && !HasOutline(style)) {
        ground = ImagePaint(context, sheet.figure, mode);
    } else if (!isImage && !silhouette.fill.empty()) {
        if (style.fillKind == FILL_IMAGE)
            ShowProgress("%s%d's Shadow is a Texture!", ge->name, ge->serial);
        ground = FillPaint(context, sheet.figure, style, mode, {sheet.margin, true, deviceDepth});
    }
    if (!ground)
        return false;

    // The ground covers the whole sheet and ignores the shape, because the coverage cuts the
    // shadow out later. The outline and then the image must follow it, or it would paint them
    // over.
    FillPixels(surface, surface.area, *ground);
    FillShape(surface, silhouette.Outline(), pen, {SamplingOf(mode)});
    return !isImage || DrawImageGE(context, surface, sheet.figure, 0, mode);
}

Layer BlurColors(const Layer& colors, const Sheet& sheet)
{
    // The channels are ORed in one after another, which needs a layer that starts as zeros.
    Layer result{sheet.shown};
    for (const int shift : kChannelShifts) {
        Plane channel{sheet.drawn};
        if (!channel || !result)
            return {};
        // The cast keeps the low eight bits: at shift 8, pixel 0x00AABBCC yields 0xBB, which
        // returns below as 0xBB00.
        std::ranges::transform(colors.All(), channel.All().begin(),
                               [shift](Pixel pixel) { return static_cast<std::uint8_t>(pixel >> shift); });
        channel = sheet.Blurred(std::move(channel));
        if (!channel)
            return {};
        std::ranges::transform(result.All(), channel.All(), result.All().begin(),
                               [shift](Pixel pixel, Pixel level) { return pixel | level << shift; });
    }
    return result;
}

// `deviceDepth` is that of the surface that the shadow falls on.
Layer MixedColors(DrawContext& context, const Sheet& sheet, const Silhouette& silhouette,
                  const GEAttributes& style, GEDrawMode mode, int deviceDepth)
{
    const GE* const ge = sheet.figure.ge;
    const std::string mixing = Format("Mixing %s%d's Shadow", ge->name, ge->serial);
    ShowProgress("%s", mixing.c_str());
    Layer colors{sheet.drawn};
    if (!colors || !PaintOwnColors(context, SurfaceOn(colors), sheet, silhouette, style, mode, deviceDepth))
        return {};
    if (sheet.blur) {
        ShowProgress("Blurring %s%d's Shadow", ge->name, ge->serial);
        colors = BlurColors(colors, sheet);
    }

    // The share of the element's own colours. A mix of 25 leaves about three quarters to the
    // shadow colour, and a mix of 100 leaves it nothing. Multiplying first keeps the integer
    // division from losing the share.
    const int own = style.shadowMix * kOpaque / 100;
    for (int y = sheet.shown.top; colors && y < sheet.shown.bottom; ++y) {
        ShowRowProgress(mixing, y, sheet.shown);
        BlendColor(colors.Row(y), SwapRedAndBlue(style.shadowColor), kOpaque - own);
    }
    return colors;
}

// Without `colors` the shadow has its own colour throughout.
void BlendSheet(const Surface& surface, const Sheet& sheet, const Plane& coverage, const Layer& colors,
                const GEAttributes& style)
{
    // Alpha depends only on the level, so it is worked out once for each of the 256 values that a
    // byte of coverage can have.
    std::array<std::uint8_t, kFullCoverage + 1> alphaOf;
    for (int level = 0; level <= kFullCoverage; ++level)
        alphaOf[level] = static_cast<std::uint8_t>(AlphaOf(level, style.transparency));
    const std::vector<Pixel> plain(Width(sheet.shown), SwapRedAndBlue(style.shadowColor));
    const std::string activity = std::string{sheet.figure.ge->name} + " Shadow -";

    for (int y = sheet.shown.top; y < sheet.shown.bottom; ++y) {
        ShowRowProgress(activity, y, sheet.shown);
        // The levels are turned into alphas in place, so the plane no longer holds coverage after
        // this and can be blended only once.
        const std::span<std::uint8_t> alphas = coverage.Row(y);
        if (style.transparency != 0)
            std::ranges::transform(alphas, alphas.begin(),
                                   [&](std::uint8_t level) { return alphaOf[level]; });
        BlendMasked(surface.Span(sheet.origin.x + sheet.shown.left, sheet.origin.y + y, Width(sheet.shown)),
                    colors ? colors.Row(y).data() : plain.data(), alphas.data());
    }
}

} // namespace

bool DrawShadow(DrawContext& context, const Surface& surface, const Figure& figure, const GEAttributes& style,
                GEDrawMode mode)
{
    const std::optional<Sheet> sheet = PlanSheet(surface, figure, style, context.PreviewLevel());
    if (!sheet)
        return true;

    // Traced from the sheet's figure and not the caller's, whose transforms still lead to the
    // picture.
    const Silhouette silhouette = TraceSilhouette(context, sheet->figure, style, Sampling::EightByEight);
    const bool mixed = style.shadowMix != 0;
    const Layer colors =
        mixed ? MixedColors(context, *sheet, silhouette, style, mode, surface.deviceDepth) : Layer{};
    ShowProgress("Scaling %s%d's Shadow", figure.ge->name, figure.ge->serial);
    // Uses the same blur plan as the colours, so that both planes cover `shown` and match pixel
    // for pixel.
    const Plane coverage = sheet->Blurred(CoverageOf(silhouette, sheet->drawn));
    // Empty colours are a failure only when mixing was asked for; otherwise they tell BlendSheet
    // to use the plain shadow colour.
    if (!coverage || (mixed && !colors)) {
        AuxDebugPrint("calloc failed in DrawShadow\n");
        return false;
    }
    BlendSheet(surface, *sheet, coverage, colors, style);
    return true;
}
