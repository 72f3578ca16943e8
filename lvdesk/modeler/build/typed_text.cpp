#include "lvdesk/modeler/build/typed_text.h"

#include "common/numeric.h"
#include "lvdesk/render/tool_cursor.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/view.h"

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);

POINT NearestPixel(Vec place)
{
    return {RoundHalfUp(place.x), RoundHalfUp(place.y)};
}

} // namespace

TypedText::TypedText(HDC dc, GE* ge, POINT origin)
    : dc_{dc}, ge_{ge}, em_{EmSize(dc, ge->data.text)}, origin_{origin}
{
    const OwnedFont font = CreateTextFont(dc, ge->data.text);
    const Selected selected{dc, font.Get()};
    GetTextMetricsA(dc, &metrics_);
    Show();
}

TypedText::~TypedText()
{
    Hide();
    StopBlinkTimer(dc_);
}

void TypedText::Show()
{
    const TextData& text = ge_->data.text;
    caret_ = text.runCount == 0 ? origin_ : POINT{LineBox(text.runCount - 1).right, text.Runs().back().y};
    caretShown_ = true;
    StartBlinkTimer(dc_, GetCaretBlinkTime());
    // Like XOR feedback, this is undone by a second call, so that a repaint lifts it off and puts it back.
    drawing_.Show(dc_, [this](HDC) { covered_ ? Uncover() : Cover(); });
}

void TypedText::Blink()
{
    if (!covered_)
        return;
    caretShown_ = !caretShown_;
    InvertCaret();
}

RECT TypedText::LineBox(int run) const
{
    const TextData& text = ge_->data.text;
    const int width = GetTextRunWidth(ge_, run, em_.cx);
    const int left = text.runs[run].x - WidthBeforeOrigin(text.align, width);
    return {left, text.runs[run].y - metrics_.tmAscent, left + width, text.runs[run].y + metrics_.tmDescent};
}

// Glyph by glyph, as the renderer places them.
void TypedText::DrawLine(int run, const Affine& toDevice) const
{
    const TextData& text = ge_->data.text;
    const TextRun& line = text.runs[run];
    POINT pen{LineBox(run).left, line.y};
    for (int i = 0; i < line.length; ++i) {
        const POINT at = NearestPixel(toDevice(ToVec(pen)));
        TextOutA(dc_, at.x, at.y, &line.text[i], 1);
        pen.x += MulDiv(line.advances[i], em_.cx, text.emSquare);
    }
}

void TypedText::DrawLines() const
{
    const TextData& text = ge_->data.text;
    const Affine toDevice = DeviceMapping(dc_);
    LOGFONTA face = text.font;
    face.lfHeight = -std::max(RoundHalfUp(em_.cy * toDevice.Scale().y), 1);
    const OwnedFont font{CreateFontIndirectA(&face)};

    const InPixels inPixels{dc_};
    const RECT& kept = covered_->GetSurface().area;
    IntersectClipRect(dc_, kept.left, kept.top, kept.right, kept.bottom);
    SelectObject(dc_, font.Get());
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
    SetTextColor(dc_, kInk);
    SetBkMode(dc_, TRANSPARENT);
    for (int run = 0; run < text.runCount; ++run) {
        const RECT paper = PixelsUnder(toDevice, LineBox(run));
        if (text.runs[run].length > 0)
            PatBlt(dc_, paper.left, paper.top, Width(paper), Height(paper), WHITENESS);
        DrawLine(run, toDevice);
    }
}

// The system's caret is no use here: Wine does not show it in a window whose own context is mapped.
void TypedText::InvertCaret() const
{
    const Affine toDevice = DeviceMapping(dc_);
    const POINT start = NearestPixel(toDevice(ToVec(caret_)));
    const int width = std::max(RoundHalfUp(metrics_.tmAveCharWidth * toDevice.Scale().x), 2);
    const RECT bar =
        Intersection({start.x, start.y, start.x + width, start.y + 1}, covered_->GetSurface().area);
    const InPixels inPixels{dc_};
    SelectObject(dc_, GetStockObject(LTGRAY_BRUSH));
    PatBlt(dc_, bar.left, bar.top, Width(bar), Height(bar), PATINVERT);
}

void TypedText::Cover()
{
    // Glyphs may overhang their line.
    RECT area = Inflated(RectBetween(caret_, caret_), em_.cx, em_.cy);
    for (int run = 0; run < ge_->data.text.runCount; ++run)
        area = Union(area, Inflated(LineBox(run), em_.cx, em_.cy));
    const RECT pixels = PixelsUnder(DeviceMapping(dc_), Intersection(area, GetVisibleRect(dc_)));
    covered_.emplace(dc_, pixels, Offscreen::Start::AsDevice, "BuildTextGE");
    DrawLines();
    if (caretShown_)
        InvertCaret();
}

void TypedText::Uncover()
{
    covered_->Present();
    covered_.reset();
}
