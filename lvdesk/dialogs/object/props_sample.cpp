// The sample of Object Preferences: an element of the same type, in pixels, drawn by the scene's renderer.
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/object/props_draft.h"
#include "lvdesk/render/draw.h"
#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/texture_cache.h"

namespace {

constexpr int kSampleMargin = 3;
constexpr int kThinnestOutline = 2;
constexpr int kShortestDrop = 5;
constexpr std::string_view kSampleLines[] = {"Ty"};

bool MakeBezier(BezierData& bezier, LONG x, LONG y)
{
    const POINT points[] = {{-x / 4, y / 4},  {-x / 4, 0},      {x / 8, -3 * y / 8}, {x / 8, -y / 4},
                            {x / 4, -y / 16}, {x / 4, -y / 16}, {x / 4, y / 8},      {x / 4, 5 * y / 16},
                            {0, y / 4},       {-x / 4, y / 4}};
    bezier = {TRUE, WINDING, {}};
    if (!ResizePath(bezier.path, std::size(points)))
        return false;
    std::ranges::copy(points, bezier.path.points);
    std::ranges::fill(bezier.path.Types(), PT_BEZIERTO);
    bezier.path.types[0] = PT_MOVETO;
    return true;
}

bool MakePolygon(GETypeData& data, LONG x, LONG y)
{
    POINT points[] = {{-x / 3, y / 4}, {-x / 6, -y / 4}, {0, 0},
                      {x / 6, -y / 4}, {x / 3, y / 4},   {-x / 3, y / 4}};
    return CopyGETypeData(GE_POLY, data, {.poly = {TRUE, std::size(points), points}});
}

bool MakeText(HDC dc, GE* ge, const PropsDraft& draft, LONG x, LONG y)
{
    const TextData& model = draft.edited.data.text;
    TextData& text = ge->data.text;
    text.font = model.font;
    text.kerning = model.kerning;
    text.fontWidth = x - 5 * x / 7;
    text.fontHeight = y - 5 * y / 7;
    text.charSpacing = MulDiv(x / 5, draft.SpacingInPixels().cx, 100);
    // A font that cannot be measured shows no sample and tells nothing: this is a paint.
    return SetTextLines(text, kSampleLines, {}) && MeasureTextGE(dc, ge) && CenterTextGE(dc, ge) &&
           MeasureTextGE(dc, ge);
}

// About the local origin, for a box of x by y pixels.
bool MakeShape(HDC dc, GE* ge, const PropsDraft& draft, LONG x, LONG y)
{
    GETypeData& data = ge->data;
    const BoxData square{x - 2 * x / 5, y - 2 * y / 5};
    switch (ge->type) {
    case GE_BEZIER: return MakeBezier(data.bezier, x, y);
    case GE_POLY: return MakePolygon(data, x, y);
    case GE_TEXT: return MakeText(dc, ge, draft, x, y);
    case GE_ARC: data.arc = {square.width, square.height, -x / 5, -y / 5, x / 5, y - y / 5}; break;
    case GE_LINE: data.line = {-2 * x / 7, -2 * y / 7, 2 * x / 7, 2 * y / 7}; break;
    case GE_ELLIPSE:
    case GE_RECT: data.box = {square.width, y - 3 * y / 5}; break;
    default: data = draft.edited.data; data.box = square;
    }
    return true;
}

// What a gradient spans.
RECT SampleBounds(GEType type, const RECT& box)
{
    const LONG x = Width(box), y = Height(box);
    if (type == GE_BEZIER || type == GE_POLY)
        return Inflated(box, -x / 7, -y / 7);
    return Inflated(box, -x / 5, type == GE_ELLIPSE || type == GE_RECT ? -3 * y / 10 : -y / 5);
}

// The outline and the drop are to the box what they are to their largest values.
void SetSampleStyle(GEAttributes& style, const PropsDraft& draft, LONG x)
{
    const GEProps props = draft.Result();
    style = props.attr;
    const auto share = [](LONG whole, int64_t value, int largest, int64_t least) {
        return static_cast<int>(std::clamp<int64_t>(whole * value / std::max(largest, 1), least, whole));
    };
    LONG& width = style.pen.lopnWidth.x;
    width =
        style.pen.lopnStyle == PS_NULL ? 0 : share(x / 5, width, draft.LargestOutline(), kThinnestOutline);
    if (style.shadowDrop != 0)
        style.shadowDrop = share(x / 3, style.shadowDrop, draft.LargestDrop(), kShortestDrop);

    if (!props.picture.empty() && SetAtomName(style.imageAtom, props.picture))
        style.textureCache = CreateTextureCache(props.picture.c_str(), style.imageCrop);
}

OwnedGE MakeSample(HDC dc, const RECT& box, const PropsDraft& draft)
{
    // Not through CreateGE, which would use up a serial number.
    OwnedGE ge{ZelAlloc<GE>().release()};
    if (!ge)
        return nullptr;
    *ge = {};
    ge->type = draft.edited.type;
    SetSampleStyle(ge->attr, draft, Width(box));
    if (!MakeShape(dc, ge.get(), draft, Width(box), Height(box)))
        return nullptr;
    ge->SetPosition(Center(box));
    ge->bounds = ge->fullBounds = SampleBounds(ge->type, box);
    return ge;
}

} // namespace

void DrawPropsSample(HDC dc, const RECT& frame, const PropsDraft& draft, OwnedGE& sample)
{
    // The sample keeps a small margin inside its frame; its drawing may reach one pixel past its right and
    // lower edges.
    const RECT box{frame.left + kSampleMargin, frame.top + kSampleMargin, frame.right - kSampleMargin + 1,
                   frame.bottom - kSampleMargin + 1};
    IntersectClipRect(dc, box.left, box.top, box.right + 1, box.bottom + 1);
    FillHatched(dc, box);
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    sample = MakeSample(dc, box, draft);
    if (!sample)
        return;
    const bool lacksPicture = sample->type == GE_IMAGE && !sample->attr.textureCache;
    if (sample->attr.shadowStyle != SHADOW_NONE && !lacksPicture)
        DrawLightShadows(dc, sample.get(), DRAW_FAST);
    DrawGE(dc, sample.get(), DRAW_FAST);
}
