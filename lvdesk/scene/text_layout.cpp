/*
 * Measures text lines and finds their boxes. Advances are kept in design units, the font's em
 * square, and are scaled with MulDiv to the em size wanted; ComputeTextAdvances provides both and
 * comes before any measuring. Run origins change their meaning: GetTextGEBox and CenterTextGE take
 * them as logical coordinates, and CenterTextGE then turns them into design units relative to the
 * element's position, which is what GetTextRunOrigin and MeasureTextGE expect.
 */
#include "lvdesk/scene/text_layout.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "gdx32/gdx32.h"
#include "lvdesk/base/debug_log.h"
#include "lvdesk/base/log_names.h"
#include "lvdesk/scene/kerning.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/view.h"

#include <algorithm>

namespace {

// Up to this size a font is turned by a tenth of a degree, which makes GDI scale its outlines where it would
// take a bitmap font.
constexpr int kLargestSmallPoints = 8;
constexpr LONG kLeastEscapement = 1;

bool ReadEmSquare(HDC dc, TextData& text)
{
    const OwnedFont font = CreateTextFont(dc, text);
    // Declared after the font, so that the font leaves the DC before it is deleted.
    const Selected selected{dc, font.Get()};
    OUTLINETEXTMETRICA metrics{};
    // Fails for fonts without outlines, which have no em square; such text cannot be measured
    // here.
    if (!GetOutlineTextMetricsA(dc, sizeof metrics, &metrics)) {
        AuxDebugPrint("%s failed, err=0x%x \n", kLogOutlineMetrics, static_cast<unsigned>(GetLastError()));
        return false;
    }
    text.emSquare = static_cast<int32_t>(metrics.otmEMSquare);
    return true;
}

// `spacing` is added between characters, in design units like the tables. A font that gave no character
// widths leaves the pairs unfetched, and then no pair counts.
bool FillAdvances(TextRun& run, const FontTables& tables, bool kerning, int spacing)
{
    kerning = kerning && tables.pairs;
    // Filled completely before it replaces the old array, so a failed allocation leaves the run as
    // it was.
    ZelPtr<int32_t[]> advances = ZelAllocArray<int32_t>(run.length);
    if (!advances)
        return false;
    for (int i = 0; i < run.length; ++i) {
        int64_t advance = tables.Advance(run.text[i]);
        // The last character gets neither spacing nor kerning, so the sum is the width of the line
        // with no gap behind it: three characters of 500 with a spacing of 20 give 520 + 520 + 500
        // = 1540.
        if (i + 1 < run.length) {
            advance += spacing;
            if (kerning)
                advance += FindKerningAmount(run.text[i], run.text[i + 1], *tables.pairs);
        }
        advances[i] = Saturate(advance);
    }
    ZelMemFree(std::exchange(run.advances, advances.release()));
    return true;
}

// The font is selected at its design size.
void PlaceLines(HDC dc, TextData& text, int emHeight)
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int64_t pitch = int64_t{MulDiv(text.lineSpacing, text.emSquare, emHeight)} +
                          metrics.tmExternalLeading + metrics.tmHeight;
    for (int i = 1; i < text.runCount; ++i)
        text.runs[i].y =
            Saturate(int64_t{text.runs[0].y} + MulDiv(Saturate(pitch * i), emHeight, text.emSquare));
}

TEXTMETRICA LogicalMetrics(HDC dc, TextData& text)
{
    const OwnedFont font = CreateTextFont(dc, text);
    const Selected selected{dc, font.Get()};
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics;
}

// The box of the lines that have text, with `originOf(run)` as their origins. Nothing when one has no width.
template <class OriginOf>
std::optional<RECT> LinesBox(HDC dc, GE* ge, int emWidth, OriginOf originOf)
{
    TextData& text = ge->data.text;
    const TEXTMETRICA metrics = LogicalMetrics(dc, text);
    std::vector<POINT> corners;
    for (int i = 0; i < text.runCount; ++i) {
        if (text.runs[i].length == 0)
            continue;
        const int width = GetTextRunWidth(ge, i, emWidth);
        if (width == 0)
            return {};
        // A centred line reaches equally far to both sides, so an odd width loses a unit: 7 gives
        // 3 and 3.
        const int64_t before = WidthBeforeOrigin(text.align, width);
        const int64_t after = text.align == TEXT_ALIGN_CENTER ? before : width - before;
        // The gap between two lines counts as part of the lower one; the first line has none above
        // it.
        const int64_t leading = i == 0 ? 0 : int64_t{text.lineSpacing} + metrics.tmExternalLeading;
        const POINT origin = originOf(i);
        corners.push_back({Saturate(origin.x - before), Saturate(origin.y - leading - metrics.tmAscent)});
        corners.push_back({Saturate(origin.x + after), Saturate(int64_t{origin.y} + metrics.tmDescent)});
    }
    if (corners.empty())
        return {};
    return GetPointsBounds(corners);
}

} // namespace

SIZE EmSize(HDC dc, int fontWidth, int fontHeight)
{
    // The product is 64 bits wide, so it cannot overflow before the division, and Saturate limits
    // the quotient.
    return {Saturate(int64_t{GetDeviceCaps(dc, LOGPIXELSX)} * fontWidth / kPointsPerInch),
            Saturate(int64_t{GetDeviceCaps(dc, LOGPIXELSY)} * fontHeight / kPointsPerInch)};
}

SIZE EmSize(HDC dc, const TextData& text)
{
    // Uses the height on both axes, so the letters are not stretched. MeasureTextGE passes
    // `fontWidth` itself to get the stretched size.
    return EmSize(dc, text.fontHeight, text.fontHeight);
}

int WidthBeforeOrigin(TextAlign align, int width)
{
    if (align == TEXT_ALIGN_CENTER)
        return width / 2;
    return align == TEXT_ALIGN_RIGHT ? width : 0;
}

OwnedFont CreateTextFont(HDC dc, TextData& text)
{
    // Stored in the element as well, not just used here. The minus sign makes GDI take it as the
    // height of the em rather than of the character cell.
    text.font.lfHeight = Saturate(-int64_t{EmSize(dc, text).cy});
    // The turn goes into a copy, so the element's own font stays level.
    LOGFONTA font = text.font;
    // Compared in whole points, so anything below 9 still counts as small.
    if (text.fontHeight / GetSceneUnits(dc).unitsPerPoint <= kLargestSmallPoints)
        font.lfEscapement = kLeastEscapement;
    return OwnedFont{CreateFontIndirectA(&font)};
}

bool SetTextLines(TextData& text, std::span<const std::string_view> lines, POINT origin)
{
    // Runs that only borrow the characters, for CopyGETypeData to copy.
    std::vector<TextRun> runs;
    for (const std::string_view line : lines)
        runs.push_back(
            {origin.x, origin.y, static_cast<int32_t>(line.size()), const_cast<char*>(line.data()), nullptr});
    // Starts as a copy of `text`, so the font, alignment and spacing carry over. It must not be
    // freed, because its runs belong to the vector and the caller's lines.
    GETypeData borrowed{text};
    borrowed.text.runs = runs.data();
    borrowed.text.runCount = static_cast<int32_t>(runs.size());

    GETypeData own{};
    if (!CopyGETypeData(GE_TEXT, own, borrowed))
        return false;
    // After the swap `own` holds the old text, which is freed last. `lines` may therefore point
    // into the old characters, and a failed copy leaves `text` unchanged.
    std::swap(text, own.text);
    FreeGETypeData(GE_TEXT, own);
    return true;
}

bool ComputeTextAdvances(HDC dc, GE* ge, LinePlacement placement)
{
    TextData& text = ge->data.text;
    if (!ReadEmSquare(dc, text))
        return false;
    const SIZE em = EmSize(dc, text);
    LOGFONTA designFont = text.font;
    // With the em square as the height and MM_TEXT as the mapping, one pixel is one design unit,
    // so the widths are read without rounding to the size shown.
    designFont.lfHeight = -text.emSquare;
    const OwnedFont font{CreateFontIndirectA(&designFont)};
    // Declared after `font`, so the DC is restored and lets go of the font before it is deleted.
    const SavedDC saved{dc};
    SetMapMode(dc, MM_TEXT);
    SelectObject(dc, font.Get());

    if (placement == LinePlacement::BelowFirst)
        PlaceLines(dc, text, em.cy);
    // From logical to design units, to be added to the advances.
    const int spacing = MulDiv(text.charSpacing, text.emSquare, em.cx);
    FontTables tables;
    return std::ranges::all_of(text.Runs(), [&](TextRun& run) {
        // An empty line has nothing to measure and counts as done.
        return run.length == 0 || (GetKernedTextExtent(dc, run.Text(), text.kerning, tables) &&
                                   FillAdvances(run, tables, text.kerning, spacing));
    });
}

void FreeTextAdvances(GE* ge)
{
    // A null makes the next MeasureTextGE compute the advances again.
    for (TextRun& run : ge->data.text.Runs())
        ZelMemFree(std::exchange(run.advances, nullptr));
}

int GetTextRunWidth(const GE* ge, int run, int emWidth)
{
    const TextData& text = ge->data.text;
    int64_t width = 0;
    // Each character is rounded by itself: three advances of 900 at an em of 10 in 2048 give 4
    // each, so 12, where their sum would give 13.
    for (const int32_t advance : text.runs[run].Advances())
        width += MulDiv(advance, emWidth, text.emSquare);
    return Saturate(width);
}

POINT GetTextRunOrigin(const GE* ge, int run, SIZE em)
{
    const TextData& text = ge->data.text;
    return {MulDiv(text.runs[run].x, em.cx, text.emSquare), MulDiv(text.runs[run].y, em.cy, text.emSquare)};
}

std::optional<RECT> MeasureTextGE(HDC dc, GE* ge)
{
    TextData& text = ge->data.text;
    const auto lacksAdvances = [](const TextRun& run) { return run.length > 0 && !run.advances; };
    // Advances that are already there are reused. After a change to the font or the characters
    // they have to be dropped with FreeTextAdvances to be measured anew.
    if (std::ranges::any_of(text.Runs(), lacksAdvances) && !ComputeTextAdvances(dc, ge))
        return {};
    const SIZE em = EmSize(dc, text.fontWidth, text.fontHeight);
    const std::optional<RECT> box =
        LinesBox(dc, ge, em.cx, [&](int run) { return GetTextRunOrigin(ge, run, em); });
    // On failure the element keeps its previous `textBox`.
    if (box)
        text.textBox = *box;
    return box;
}

std::optional<RECT> GetTextGEBox(HDC dc, GE* ge)
{
    TextData& text = ge->data.text;
    std::optional<RECT> box;
    // A size of zero is refused first, as the em size is a divisor later. The advances are
    // computed anew each time, and lines after the first are placed below it again.
    if (text.fontWidth != 0 && text.fontHeight != 0 && ComputeTextAdvances(dc, ge, LinePlacement::BelowFirst))
        box = LinesBox(dc, ge, EmSize(dc, text).cx, [&](int run) {
            return POINT{text.runs[run].x, text.runs[run].y};
        });
    if (!box)
        return {};
    // The pen's x width serves both directions, since GDI does not use the y value of a LOGPEN.
    return Inflated(*box, ge->attr.pen.lopnWidth.x, ge->attr.pen.lopnWidth.x);
}

std::optional<RECT> CenterTextGE(HDC dc, GE* ge)
{
    const std::optional<RECT> box = GetTextGEBox(dc, ge);
    if (!box)
        return {};
    // Adding 1 rounds a half up: 10 and 21 give 16.
    ge->SetPosition({(box->left + box->right + 1) / 2, (box->top + box->bottom + 1) / 2});
    TextData& text = ge->data.text;
    const SIZE em = EmSize(dc, text);
    // The lines are now relative to the position just set and in design units. A second call would
    // read these values as logical coordinates, so it needs fresh origins first.
    for (TextRun& run : text.Runs()) {
        run.x = MulDiv(run.x - ge->posX, text.emSquare, em.cx);
        run.y = MulDiv(run.y - ge->posY, text.emSquare, em.cy);
    }
    // Still in logical coordinates, as measured before the origins were converted.
    return box;
}
