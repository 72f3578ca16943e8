#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/base/status.h"
#include "lvdesk/render/drawers.h"
#include "lvdesk/render/progress.h"

#include <array>

namespace {

// A smoothed frame tints the pixels beside it, so there the key also takes in the colours near it.
constexpr int kFramedKeyTolerance = 32;

// How opaque a pixel of an Image element is, judged by its colour.
class ChannelAlpha {
public:
    ChannelAlpha(const ImageData& image, int keyTolerance)
        : channel_{image.blendChannel}, key_{SwapRedAndBlue(image.keyColor)}, keyTolerance_{keyTolerance}
    {
        if (!IsRamp())
            return;
        const double cutoff = image.cutoff;
        for (size_t level = 0; level < ramp_.size(); ++level)
            ramp_[level] = Truncate(kOpaque * std::min(std::pow(level / cutoff, image.gamma * 0.1), 1.0));
    }

    // A ramp says how opaque the pixel is wherever the image reaches, even on its rim; the other channels
    // only take pixels away.
    int Coverage(int coverage, Pixel pixel) const
    {
        if (coverage == 0)
            return 0;
        const int alpha = (*this)(pixel);
        return IsRamp() ? alpha : (coverage * alpha + kOpaque / 2) / kOpaque;
    }

private:
    bool IsRamp() const { return channel_ >= BLEND_RED && channel_ <= BLEND_INVERSE_LUMINANCE; }

    int operator()(Pixel pixel) const
    {
        const int red = Channel(pixel, 16);
        const int green = Channel(pixel, 8);
        const int blue = Channel(pixel, 0);
        const auto luminance = [&] { return (30 * red + 59 * green + 11 * blue) / 100; };
        switch (channel_) {
        case BLEND_COLOR_KEY: return KeyDistance(pixel) < keyTolerance_ ? 0 : kOpaque;
        case BLEND_RED: return ramp_[red];
        case BLEND_GREEN: return ramp_[green];
        case BLEND_BLUE: return ramp_[blue];
        case BLEND_LUMINANCE: return ramp_[luminance()];
        case BLEND_INVERSE_RED: return ramp_[255 - red];
        case BLEND_INVERSE_GREEN: return ramp_[255 - green];
        case BLEND_INVERSE_BLUE: return ramp_[255 - blue];
        case BLEND_INVERSE_LUMINANCE: return ramp_[255 - luminance()];
        default: return kOpaque;
        }
    }

    int KeyDistance(Pixel pixel) const
    {
        int distance = 0;
        for (const int shift : kChannelShifts)
            distance += std::abs(Channel(pixel, shift) - Channel(key_, shift));
        return distance;
    }

    BlendChannel channel_;
    Pixel key_;
    int keyTolerance_;
    std::array<int, 256> ramp_{};
};

// The activities that the status bar names while a picture is blended, in their order.
using Stages = std::span<const std::string_view>;
constexpr std::string_view kFastStages[] = {"Fast Image Blending"};
constexpr std::string_view kFinalStages[] = {"Anti-Alias Masking", "Alias Image Blending"};
constexpr std::string_view kFinalChannelStages[] = {"Anti-Alias Masking", "Mask Image Blending",
                                                    "Alias Image Blending"};

void FillThroughChannel(const Surface& surface, const Shape& shape, const Paint& paint,
                        const Coating& coating, const ChannelAlpha& channelAlpha, Stages stages)
{
    Scanner scanner{shape, surface.area, coating.sampling};
    std::vector<Pixel> colors(Width(scanner.Area()));
    std::vector<std::uint8_t> alphas(colors.size());
    while (scanner.NextRow()) {
        ShowStagedRowProgress(stages, scanner.Row(), scanner.Area());
        for (const CoverageRun& run : scanner.Runs()) {
            paint.Fill({run.x, scanner.Row()}, std::span{colors}.first(run.length));
            for (int at = 0; at < run.length; ++at)
                alphas[at] =
                    static_cast<std::uint8_t>(coating.Alpha(channelAlpha.Coverage(run.coverage, colors[at])));
            BlendMasked(surface.Span(run.x, scanner.Row(), run.length), colors.data(), alphas.data());
        }
    }
}

} // namespace

bool DrawImageGE(DrawContext& context, const Surface& surface, const Figure& figure, int transparency,
                 GEDrawMode mode)
{
    GE* const ge = figure.ge;
    const bool fast = mode == DRAW_FAST;
    const char* const drawer = fast ? kLogFastDrawImage : kLogAliasDrawImage;
    const Contour whole[] = {TraceBox(FramedBox(ge), figure.toDevice)};
    const RECT pixels = ShapePixels({whole}, surface.area);
    if (IsEmpty(pixels))
        return true;

    // Without its picture the element shows black, so that it can still be found and mended. At fast
    // quality the texture cache has said why already.
    const std::optional<Paint> picture = ImagePaint(context, figure, mode);
    if (!picture && !fast)
        AuxDebugPrint("ScaleImage failed in %s\n", drawer);
    Paint paint = picture.value_or(Paint{});

    Layer framed;
    if (HasOutline(ge->attr)) {
        framed = Layer{pixels};
        if (!framed) {
            AuxDebugPrint("calloc failed in %s\n", drawer);
            return false;
        }
        const Contour inner[] = {TraceBox(PictureBox(ge), figure.toDevice)};
        FillPixels(SurfaceOn(framed), pixels, SolidPaint(ge->attr.pen.lopnColor));
        FillShape(SurfaceOn(framed), {inner}, paint, {SamplingOf(mode), 0, fast ? "" : "Anti-Alias Masking"});
        paint = LayerPaint(framed);
    }

    // At fast quality an opaque picture is only stretched, which is no blending worth a word.
    const Coating coating{SamplingOf(mode), transparency};
    const bool channel = ge->data.image.blendChannel != BLEND_NONE;
    if (fast && !channel && transparency == 0) {
        FillShape(surface, {whole}, paint, coating);
        return picture.has_value();
    }
    if (channel)
        ge->data.image.cutoff = std::max(ge->data.image.cutoff, 1);
    const int keyTolerance = framed && !fast ? kFramedKeyTolerance : 1;
    const Stages stages = fast      ? Stages{kFastStages}
                          : channel ? Stages{kFinalChannelStages}
                                    : Stages{kFinalStages};
    FillThroughChannel(surface, {whole}, paint, coating, {ge->data.image, keyTolerance}, stages);
    if (picture)
        ClearStatusText(PANE_MESSAGE);
    return picture.has_value();
}
