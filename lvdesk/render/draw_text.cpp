#include "common/guards.h"
#include "lvdesk/render/drawers.h"
#include "lvdesk/scene/text_layout.h"

namespace {

// Beyond this hinting adds nothing, and the system would build a huge bitmap for every glyph.
constexpr double kLargestFontPixels = 128;

// A font can turn and scale its glyphs, but not stretch, shear or mirror them as a group around it may.
bool KeepsShapes(const Affine& toDevice)
{
    constexpr double kTolerance = 0.02;
    return Length(toDevice.yAxis - Turned(toDevice.xAxis, {0, 1})) < kTolerance * Length(toDevice.xAxis);
}

OwnedFont CreateDeviceFont(LOGFONTA font, int emHeight, const Affine& toDevice)
{
    constexpr double kTenthsPerRadian = 1800 / kPi;
    font.lfHeight = -std::max(RoundHalfUp(emHeight * toDevice.Scale().y), 1);
    font.lfWidth = 0;
    font.lfEscapement = RoundToNearest(-std::atan2(toDevice.xAxis.y, toDevice.xAxis.x) * kTenthsPerRadian);
    font.lfOrientation = font.lfEscapement;
    return OwnedFont{CreateFontIndirectA(&font)};
}

// Each glyph is placed by itself, where its outline would lie: neither the font's rounded widths nor its
// rounded angle add up along the line.
void DrawTextLine(const Surface& surface, const Figure& figure, int line, SIZE em)
{
    const TextData& text = figure.ge->data.text;
    const TextRun& run = text.runs[line];
    Vec pen = ToVec(GetTextRunOrigin(figure.ge, line, em));
    const int width = GetTextRunWidth(figure.ge, line, em.cx);
    if (text.align != TEXT_ALIGN_LEFT)
        pen.x -= text.align == TEXT_ALIGN_RIGHT ? width : width / 2;

    const RECT surroundings = PixelsOf(ToBox(surface.area).Grown(2 * kLargestFontPixels));
    for (int index = 0; index < run.length; ++index) {
        const Vec place = figure.toDevice(pen);
        const POINT at{RoundHalfUp(place.x), RoundHalfUp(place.y)};
        if (Contains(surroundings, at))
            TextOutA(surface.fontDC, at.x - surface.area.left, at.y - surface.area.top, &run.text[index], 1);
        pen.x += MulDiv(run.advances[index], em.cx, text.emSquare);
    }
}

} // namespace

bool IsPlainTextGE(const GE* ge)
{
    const bool unscaled = ge->scaleX == 1 && ge->scaleY == 1 && ge->baseScaleX == 1 && ge->baseScaleY == 1;
    const bool unsheared = ge->shearX == 0 && ge->shearY == 0 && ge->baseShearX == 0 && ge->baseShearY == 0;
    const bool unflipped =
        (ge->baseFlipX != FALSE) == ge->Has(GEF_FLIPH) && (ge->baseFlipY != FALSE) == ge->Has(GEF_FLIPV);
    return unscaled && unsheared && unflipped && ge->attr.transparency == 0 && !HasOutline(ge->attr);
}

bool DrawTextWithFont(DrawContext& context, const Surface& surface, const Figure& figure, COLORREF color)
{
    const TextData& text = figure.ge->data.text;
    const auto unmeasured = [](const TextRun& run) { return run.length > 0 && !run.advances; };
    if (!surface.fontDC || !KeepsShapes(figure.toDevice) || std::ranges::any_of(text.Runs(), unmeasured))
        return false;
    const SIZE em = EmSize(context.DC(), text);
    if (em.cy * figure.toDevice.Scale().y > kLargestFontPixels)
        return false;
    const OwnedFont font = CreateDeviceFont(text.font, em.cy, figure.toDevice);
    if (!font)
        return false;

    const Selected selected{surface.fontDC, font.Get()};
    SetTextAlign(surface.fontDC, TA_BASELINE | TA_LEFT);
    SetBkMode(surface.fontDC, TRANSPARENT);
    SetTextColor(surface.fontDC, color);
    for (int line = 0; line < text.runCount; ++line)
        DrawTextLine(surface, figure, line, em);
    GdiFlush();
    return true;
}
