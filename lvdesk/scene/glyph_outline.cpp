#include "lvdesk/scene/glyph_outline.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/units.h"

#include <cstring>
#include <vector>

namespace {

// Glyphs are fetched from a font whose em square is a quarter of its design units, in pixels: large enough
// that hinting does not show, and small enough for every rasteriser.
constexpr int kDesignUnitsPerPixel = 4;

double FixedToDouble(FIXED value)
{
    return value.value + value.fract / 65536.0;
}

// One glyph on its way into a path.
struct Glyph {
    POINT pen;
    double scale;
    std::vector<POINT> points{};
    std::vector<BYTE> types{};
    std::vector<VertexEditInfo> nodes{};

    void Add(POINT point, BYTE type, const VertexEditInfo& node = {})
    {
        points.push_back(point);
        types.push_back(type);
        nodes.push_back(node);
    }

    void AddCubic(POINT firstControl, POINT secondControl, POINT end)
    {
        Add(firstControl, PT_BEZIERTO);
        Add(secondControl, PT_BEZIERTO);
        Add(end, PT_BEZIERTO, kSmoothNode);
    }
};

POINT GlyphPointToLogical(const Glyph& glyph, const POINTFX& point)
{
    return {RoundHalfUp(glyph.pen.x + glyph.scale * FixedToDouble(point.x)),
            RoundHalfUp(glyph.pen.y - glyph.scale * FixedToDouble(point.y))};
}

// All points but the last are control points; the anchors between them are implied, halfway.
void AddQuadraticSpline(Glyph& glyph, const std::vector<POINT>& spline)
{
    for (size_t i = 0; i + 1 < spline.size(); ++i) {
        const POINT control = spline[i];
        const POINT next = spline[i + 1];
        const bool last = i + 2 == spline.size();
        const POINT end = last ? next : POINT{(control.x + next.x) / 2, (control.y + next.y) / 2};
        const auto handleOf = [&](POINT anchor) {
            return POINT{(2 * control.x + anchor.x) / 3, (2 * control.y + anchor.y) / 3};
        };
        glyph.AddCubic(handleOf(glyph.points.back()), handleOf(end), end);
    }
}

void AddCurve(Glyph& glyph, WORD kind, const std::vector<POINT>& points)
{
    if (kind == TT_PRIM_QSPLINE) {
        AddQuadraticSpline(glyph, points);
    } else if (kind == TT_PRIM_CSPLINE) {
        for (size_t i = 0; i + kCubicPoints <= points.size(); i += kCubicPoints)
            glyph.AddCubic(points[i], points[i + 1], points[i + 2]);
    } else {
        for (const POINT point : points)
            glyph.Add(point, PT_LINETO, kLineNode);
    }
}

// Takes a record off the front of the bytes; false when they are too few.
template <class Record>
bool Take(std::span<const BYTE>& bytes, Record& record)
{
    if (bytes.size() < sizeof record)
        return false;
    std::memcpy(&record, bytes.data(), sizeof record);
    bytes = bytes.subspan(sizeof record);
    return true;
}

bool AddFigure(Glyph& glyph, const POINTFX& start, std::span<const BYTE> curves)
{
    const size_t first = glyph.points.size();
    glyph.Add(GlyphPointToLogical(glyph, start), first == 0 ? PT_MOVETO | PT_GLYPHSTART : PT_MOVETO);

    for (WORD kind, count; Take(curves, kind) && Take(curves, count);) {
        std::vector<POINT> points;
        for (POINTFX point; points.size() < count && Take(curves, point);)
            points.push_back(GlyphPointToLogical(glyph, point));
        if (points.size() < count)
            return false;
        AddCurve(glyph, kind, points);
    }

    if (glyph.points.back() != glyph.points[first])
        glyph.Add(glyph.points[first], PT_LINETO, kLineNode);
    glyph.types.back() |= PT_CLOSEFIGURE;
    glyph.nodes[first] = glyph.nodes.back();
    return true;
}

bool AppendGlyph(HDC dc, char character, Glyph glyph, PolyDrawPath& path)
{
    constexpr MAT2 kUpright{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const auto fetch = [&](DWORD size, void* buffer) {
        GLYPHMETRICS metrics;
        return GetGlyphOutlineA(dc, static_cast<BYTE>(character), GGO_NATIVE, &metrics, size, buffer,
                                &kUpright);
    };
    const DWORD size = fetch(0, nullptr);
    if (size == 0 || size == GDI_ERROR)
        return size == 0;
    const auto buffer = ZelAllocArray<BYTE>(size);
    if (!buffer || fetch(size, buffer.get()) != size)
        return false;

    std::span<const BYTE> bytes{buffer.get(), size};
    for (TTPOLYGONHEADER header; Take(bytes, header);) {
        const size_t curveBytes = header.cb - sizeof header;
        if (header.dwType != TT_POLYGON_TYPE || curveBytes > bytes.size() ||
            !AddFigure(glyph, header.pfxStart, bytes.first(curveBytes)))
            return false;
        bytes = bytes.subspan(curveBytes);
    }
    return AppendPath(path, {static_cast<int>(glyph.points.size()), glyph.points.data(), glyph.types.data(),
                             glyph.nodes.data()});
}

OwnedFont CreateOutlineFont(const TextData& text, int pixels)
{
    // Drawing leaves a rotated text's angle in its font; here the element's transform does the turning.
    LOGFONTA font = text.font;
    font.lfHeight = -pixels;
    font.lfWidth = font.lfEscapement = font.lfOrientation = 0;
    return OwnedFont{CreateFontIndirectA(&font)};
}

} // namespace

bool AppendTextOutline(HDC dc, GE* ge, PolyDrawPath& path)
{
    const TextData& text = ge->data.text;
    const auto unmeasured = [](const TextRun& run) { return run.length > 0 && !run.advances; };
    if (std::ranges::any_of(text.Runs(), unmeasured) && !ComputeTextAdvances(dc, ge))
        return false;

    const int fontPixels = std::max(text.emSquare / kDesignUnitsPerPixel, 1);
    const double scale = 1.0 * GetDeviceCaps(dc, LOGPIXELSY) * text.fontHeight / kPointsPerInch / fontPixels;
    const SIZE em = EmSize(dc, text);
    const OwnedFont font = CreateOutlineFont(text, fontPixels);
    if (!font)
        return false;

    const SavedDC saved{dc};
    SetMapMode(dc, MM_TEXT);
    SelectObject(dc, font.Get());
    for (int line = 0; line < text.runCount; ++line) {
        const TextRun& run = text.runs[line];
        POINT pen = GetTextRunStart(ge, line, em);
        for (int i = 0; i < run.length; ++i) {
            if (!AppendGlyph(dc, run.text[i], {pen, scale}, path))
                return false;
            pen.x += MulDiv(run.advances[i], em.cx, text.emSquare);
        }
    }
    return true;
}

POINT GetTextRunStart(const GE* text, int run, SIZE em)
{
    POINT start = GetTextRunOrigin(text, run, em);
    const int width = GetTextRunWidth(text, run, em.cx);
    if (text->data.text.align != TEXT_ALIGN_LEFT)
        start.x -= text->data.text.align == TEXT_ALIGN_RIGHT ? width : width / 2;
    return start;
}
