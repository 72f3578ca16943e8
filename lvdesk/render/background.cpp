/*
 * Paints a scene's background, or a gradient alone, into the pixels of a surface. DrawBackground
 * first drops a cached picture that no longer matches, then picks the painter by kind;
 * PaintGradLinear and PaintGradRing reach the same gradient painters through an offscreen copy of
 * the device. The cache is one global picture, filled by a fast repaint of the active document and
 * used only at fast quality; other drawing takes its picture from the context's own cache.
 */
#include "lvdesk/render/background.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/render/draw_context.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/render/progress.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/texture_cache.h"

namespace {

constexpr int kCacheSide = 640;

// A reduced copy of the active scene's background picture, so that a repaint does not read the file.
struct BackgroundCache {
    std::string name;
    RECT crop{};
    OwnedImageDIB picture;
} gCache;

// Must run before PaintPicture, which uses a cached picture at fast quality without comparing its
// name or crop.
void KeepCacheOnlyFor(const SceneBackground& background)
{
    if (gCache.picture && (background.kind != BACKGROUND_IMAGE || gCache.crop != background.imageCrop ||
                           gCache.name != AtomName(background.imageAtom)))
        gCache = {};
}

void CreateBackgroundCache(const std::string& name, const RECT& crop)
{
    RECT usable = crop;
    // The crop is kept as it was asked for, not as ReadThumbnail may leave `usable`, because
    // KeepCacheOnlyFor compares it with the scene's; an altered one would empty the cache on every
    // repaint.
    gCache = {name, crop, ReadThumbnail(name.c_str(), usable, kCacheSide, "CreateBackgroundCache")};
}

bool PaintPicture(DrawContext& context, const Surface& surface, const Box& page,
                  const SceneBackground& background, PaintQuality quality)
{
    const std::string name = AtomName(background.imageAtom);
    const bool fast = quality == PaintQuality::Fast;
    // Other contexts may use a matching cached picture but never fill the cache. If the read
    // fails, the picture stays null, this call falls back to context.Pictures(), and the next fast
    // repaint tries again.
    if (fast && !gCache.picture && context.DC() == GetActiveDocDC())
        CreateBackgroundCache(name, background.imageCrop);

    const bool cached = fast && gCache.picture;
    const ImageDIB* const picture =
        cached ? gCache.picture.get()
               : context.Pictures().Get(name, background.imageCrop, page, surface.toDevice);
    if (!picture) {
        AuxDebugPrint("ScaleImage failed in DrawBackground\n");
        return false;
    }
    FillPixels(surface, surface.area,
               PicturePaint(*picture, page, surface.toDevice,
                            cached ? PictureFilter::Halftone : PictureFilter::Nearest));
    return true;
}

void PaintLinear(const Surface& surface, const Box& frame, const Gradient& gradient, PaintQuality quality)
{
    // The gradient is sized by the whole frame although only surface.area is filled, so parts that
    // are painted separately fit together.
    const Box sheet = surface.toDevice(frame);
    FillPixels(
        surface, surface.area,
        LinearGradientPaint(gradient, sheet.Size(), Translation(sheet.min), quality, surface.deviceDepth),
        "Generating Gradient");
}

void PaintRings(const Surface& surface, const Box& frame, const Gradient& gradient, PaintQuality quality)
{
    const Box sheet = surface.toDevice(frame);
    FillPixels(surface, surface.area,
               RadialGradientPaint(gradient, sheet.Size(), Translation(sheet.min), quality));
}

template <class Painter>
bool PaintOnDevice(HDC dc, const RECT& area, const char* caller, Painter painter)
{
    const Offscreen offscreen{dc, PixelsUnder(DeviceMapping(dc), area), Offscreen::Start::AsDevice, caller};
    const ProgressTexts texts;
    // A painter that answers false, as for an incomplete gradient, ends the chain before Present.
    return offscreen && painter(offscreen.GetSurface()) && offscreen.Present();
}

} // namespace

bool PaintGradLinear(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                     PaintQuality quality)
{
    return PaintOnDevice(dc, area, "PaintGradLinear", [&](const Surface& surface) {
        PaintLinear(surface, InclusiveBox(frame), gradient, quality);
        return gradient.IsComplete();
    });
}

bool PaintGradRing(HDC dc, const RECT& frame, const RECT& area, const Gradient& gradient,
                   PaintQuality quality)
{
    return PaintOnDevice(dc, area, "PaintGradRing", [&](const Surface& surface) {
        PaintRings(surface, InclusiveBox(frame), gradient, quality);
        return gradient.IsComplete();
    });
}

bool DrawBackground(DrawContext& context, const Surface& surface, const RECT& page, PaintQuality quality)
{
    const SceneBackground& background = SceneOf(context.DC()).background;
    KeepCacheOnlyFor(background);
    const Gradient gradient{ChosenColors(background.colors, background.colorMask), background.cycles,
                            background.angle, background.banded != FALSE};
    switch (background.kind) {
    case BACKGROUND_SOLID: FillPixels(surface, surface.area, SolidPaint(background.colors[0])); return true;
    case BACKGROUND_LINEAR: PaintLinear(surface, InclusiveBox(page), gradient, quality); return true;
    case BACKGROUND_RADIAL: PaintRings(surface, InclusiveBox(page), gradient, quality); return true;
    case BACKGROUND_IMAGE: return PaintPicture(context, surface, InclusiveBox(page), background, quality);
    // Having no background is a success that paints nothing; an unknown kind is a failure.
    default: return background.kind == BACKGROUND_NONE;
    }
}
