#include "lvdesk/scene/glyph_outline.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "lvdesk/base/status.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/units.h"

#include <array>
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

// Where the points of the glyphs go, and where the current glyph lies.
struct GlyphPen {
    PathBuilder& out;
    double scale;
    POINT pen{};
    int glyphStart = 0; // the first point of the current glyph
    std::vector<POINT> scratch{};

    bool Add(POINT point, BYTE type, const VertexEditInfo& node = {}) { return out.Add(point, type, node); }

    bool AddCubic(POINT firstControl, POINT secondControl, POINT end)
    {
        return Add(firstControl, PT_BEZIERTO) && Add(secondControl, PT_BEZIERTO) &&
               Add(end, PT_BEZIERTO, kSmoothNode);
    }

    POINT Last() const { return out.Path().Points().back(); }
};

POINT GlyphPointToLogical(const GlyphPen& glyph, const POINTFX& point)
{
    return {RoundHalfUp(glyph.pen.x + glyph.scale * FixedToDouble(point.x)),
            RoundHalfUp(glyph.pen.y - glyph.scale * FixedToDouble(point.y))};
}

// All points but the last are control points; the anchors between them are implied, halfway.
bool AddQuadraticSpline(GlyphPen& glyph, const std::vector<POINT>& spline)
{
    for (size_t i = 0; i + 1 < spline.size(); ++i) {
        const POINT control = spline[i];
        const POINT next = spline[i + 1];
        const bool last = i + 2 == spline.size();
        const POINT end = last ? next : POINT{(control.x + next.x) / 2, (control.y + next.y) / 2};
        const auto handleOf = [&](POINT anchor) {
            return POINT{(2 * control.x + anchor.x) / 3, (2 * control.y + anchor.y) / 3};
        };
        if (!glyph.AddCubic(handleOf(glyph.Last()), handleOf(end), end))
            return false;
    }
    return true;
}

bool AddCurve(GlyphPen& glyph, WORD kind, const std::vector<POINT>& points)
{
    if (kind == TT_PRIM_QSPLINE)
        return AddQuadraticSpline(glyph, points);
    bool added = true;
    if (kind == TT_PRIM_CSPLINE) {
        for (size_t i = 0; added && i + kCubicPoints <= points.size(); i += kCubicPoints)
            added = glyph.AddCubic(points[i], points[i + 1], points[i + 2]);
    } else {
        for (size_t i = 0; added && i < points.size(); ++i)
            added = glyph.Add(points[i], PT_LINETO, kLineNode);
    }
    return added;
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

bool AddFigure(GlyphPen& glyph, const POINTFX& start, std::span<const BYTE> curves)
{
    const PolyDrawPath& path = glyph.out.Path();
    const int first = path.count;
    const BYTE move = first == glyph.glyphStart ? PT_MOVETO | PT_GLYPHSTART : PT_MOVETO;
    if (!glyph.Add(GlyphPointToLogical(glyph, start), move))
        return false;

    std::vector<POINT>& points = glyph.scratch;
    for (WORD kind, count; Take(curves, kind) && Take(curves, count);) {
        points.clear();
        for (POINTFX point; points.size() < count && Take(curves, point);)
            points.push_back(GlyphPointToLogical(glyph, point));
        if (points.size() < count || !AddCurve(glyph, kind, points))
            return false;
    }

    if (glyph.Last() != path.points[first] && !glyph.Add(path.points[first], PT_LINETO, kLineNode))
        return false;
    path.types[path.count - 1] |= PT_CLOSEFIGURE;
    path.nodes[first] = path.nodes[path.count - 1];
    return true;
}

// The native outlines of the characters in the selected font, each fetched once however often it occurs:
// asking the system is what a long text spends its time on.
class GlyphShapes {
public:
    explicit GlyphShapes(HDC dc) : dc_{dc} {}

    // Empty for a blank; nothing when the system has no outline.
    std::optional<std::span<const BYTE>> Of(char character)
    {
        Shape& shape = shapes_[static_cast<BYTE>(character)];
        if (!shape.fetched && !Fetch(character, shape))
            return std::nullopt;
        return std::span<const BYTE>{shape.bytes.get(), shape.size};
    }

private:
    struct Shape {
        bool fetched = false;
        DWORD size = 0;
        ZelPtr<BYTE[]> bytes;
    };

    bool Fetch(char character, Shape& shape) const
    {
        constexpr MAT2 kUpright{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        const auto fetch = [&](DWORD size, void* buffer) {
            GLYPHMETRICS metrics;
            return GetGlyphOutlineA(dc_, static_cast<BYTE>(character), GGO_NATIVE, &metrics, size, buffer,
                                    &kUpright);
        };
        const DWORD size = fetch(0, nullptr);
        if (size == GDI_ERROR)
            return false;
        if (size > 0) {
            shape.bytes = ZelAllocArray<BYTE>(size);
            if (!shape.bytes || fetch(size, shape.bytes.get()) != size)
                return false;
        }
        shape.size = size;
        shape.fetched = true;
        return true;
    }

    HDC dc_;
    std::array<Shape, 256> shapes_{};
};

bool AddGlyph(GlyphPen& glyph, std::span<const BYTE> bytes)
{
    glyph.glyphStart = glyph.out.Path().count;
    for (TTPOLYGONHEADER header; Take(bytes, header);) {
        const size_t curveBytes = header.cb - sizeof header;
        if (header.dwType != TT_POLYGON_TYPE || curveBytes > bytes.size() ||
            !AddFigure(glyph, header.pfxStart, bytes.first(curveBytes)))
            return false;
        bytes = bytes.subspan(curveBytes);
    }
    return true;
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

std::optional<OwnedPath> GetTextOutline(HDC dc, GE* ge, const OutlinePoll& goOn)
{
    const TextData& text = ge->data.text;
    const auto unmeasured = [](const TextRun& run) { return run.length > 0 && !run.advances; };
    if (std::ranges::any_of(text.Runs(), unmeasured) && !ComputeTextAdvances(dc, ge))
        return std::nullopt;

    const int fontPixels = std::max(text.emSquare / kDesignUnitsPerPixel, 1);
    const double scale = 1.0 * GetDeviceCaps(dc, LOGPIXELSY) * text.fontHeight / kPointsPerInch / fontPixels;
    const SIZE em = EmSize(dc, text);
    const OwnedFont font = CreateOutlineFont(text, fontPixels);
    if (!font)
        return std::nullopt;

    const SavedDC saved{dc};
    SetMapMode(dc, MM_TEXT);
    SelectObject(dc, font.Get());
    GlyphShapes shapes{dc};
    PathBuilder glyphs;
    GlyphPen glyph{glyphs, scale};
    // A text that is outlined quickly is never interrupted.
    Pacer pacer;
    pacer.Due();
    for (int line = 0; line < text.runCount; ++line) {
        const TextRun& run = text.runs[line];
        glyph.pen = GetTextRunStart(ge, line, em);
        for (int i = 0; i < run.length; ++i) {
            if (goOn && pacer.Due() && !goOn())
                return std::nullopt;
            const std::optional<std::span<const BYTE>> shape = shapes.Of(run.text[i]);
            if (!shape || !AddGlyph(glyph, *shape))
                return std::nullopt;
            glyph.pen.x += MulDiv(run.advances[i], em.cx, text.emSquare);
        }
    }
    return glyphs.Finish();
}

POINT GetTextRunStart(const GE* text, int run, SIZE em)
{
    POINT start = GetTextRunOrigin(text, run, em);
    const int width = GetTextRunWidth(text, run, em.cx);
    if (text->data.text.align != TEXT_ALIGN_LEFT)
        start.x -= text->data.text.align == TEXT_ALIGN_RIGHT ? width : width / 2;
    return start;
}
