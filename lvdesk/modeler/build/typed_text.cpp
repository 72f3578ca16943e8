#include "lvdesk/modeler/build/typed_text.h"

#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/view.h"

#include <vector>

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// What CreateCaret takes in place of a bitmap for a grey caret.
const auto kGreyCaret = reinterpret_cast<HBITMAP>(1);

} // namespace

// The caret is drawn through the window's own context, so its size and place are logical units.
TypedText::TypedText(HDC dc, GE* ge, POINT origin)
    : dc_{dc}, ge_{ge}, origin_{origin}, font_{CreateTextFont(dc, ge->data.text)}, em_{EmSize(dc,
                                                                                              ge->data.text)}
{
    {
        const Selected selected{dc, font_};
        GetTextMetricsA(dc, &metrics_);
    }
    const HWND window = ZelWindowFromDC(dc);
    CreateCaret(window, kGreyCaret, metrics_.tmAveCharWidth, LengthsDPtoLP(dc, {1, 1}).cy);
    SetCaretPos(origin.x, origin.y);
    ShowCaret(window);
}

TypedText::~TypedText()
{
    Hide();
    DestroyCaret();
}

void TypedText::Show()
{
    const TextData& text = ge_->data.text;
    if (text.runCount == 0) {
        SetCaretPos(origin_.x, origin_.y);
        return;
    }
    SetCaretPos(LineBox(text.runCount - 1).right, text.Runs().back().y);
    // Like XOR feedback, this is undone by a second call, so that a repaint lifts it off and puts it back.
    drawing_.Show(dc_, [this](HDC) {
        HideCaret(nullptr);
        covered_ ? Uncover() : Cover();
        ShowCaret(nullptr);
    });
}

RECT TypedText::LineBox(int run) const
{
    const TextData& text = ge_->data.text;
    const int width = GetTextRunWidth(ge_, run, em_.cx);
    const int before = text.align == TEXT_ALIGN_CENTER  ? width / 2
                       : text.align == TEXT_ALIGN_RIGHT ? width
                                                        : 0;
    const int left = text.runs[run].x - before;
    return {left, text.runs[run].y - metrics_.tmAscent, left + width, text.runs[run].y + metrics_.tmDescent};
}

void TypedText::DrawLines() const
{
    const TextData& text = ge_->data.text;
    SelectObject(dc_, font_);
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
    SetTextColor(dc_, kInk);
    SetBkColor(dc_, kPaper);
    SetBkMode(dc_, TRANSPARENT);
    for (int i = 0; i < text.runCount; ++i) {
        const TextRun& run = text.runs[i];
        std::vector<INT> steps;
        for (const int32_t advance : run.Advances())
            steps.push_back(MulDiv(advance, em_.cx, text.emSquare));
        const RECT box = LineBox(i);
        if (!steps.empty())
            ExtTextOutA(dc_, box.left, run.y, ETO_OPAQUE, &box, run.text, run.length, steps.data());
    }
}

void TypedText::Cover()
{
    RECT area{};
    for (int run = 0; run < ge_->data.text.runCount; ++run)
        area = Union(area, Inflated(LineBox(run), em_.cx, em_.cy)); // glyphs may overhang
    area = Intersection(area, GetVisibleRect(dc_));

    covered_.emplace(dc_, PixelsUnder(DeviceMapping(dc_), area), Offscreen::Start::AsDevice, "BuildTextGE");
    if (!*covered_)
        return;
    const SavedDC saved{dc_};
    const RECT& kept = covered_->GetSurface().area;
    ExtSelectClipRgn(dc_, OwnedRegion{CreateRectRgnIndirect(&kept)}, RGN_AND);
    DrawLines();
}

void TypedText::Uncover()
{
    covered_->Present();
    covered_.reset();
}
