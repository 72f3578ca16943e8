#include "lvdesk/modeler/build/typed_text.h"

#include "common/numeric.h"
#include "lvdesk/render/offscreen.h"
#include "lvdesk/scene/text_layout.h"
#include "lvdesk/scene/view.h"
#include "lvdesk/screen/tool_cursor.h"

#include <cstdlib>

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
// From this size on, characters overhang further to the left and get a wider margin there.
constexpr int kLargePoints = 15;

SIZE operator+(SIZE a, SIZE b)
{
    return {a.cx + b.cx, a.cy + b.cy};
}

} // namespace

// The typing font, spacing and colours, selected only while typed text is measured or drawn, so that the
// repaint between two keys finds the context as it always does.
class TypedText::Pen : Pinned {
public:
    Pen(HDC dc, HFONT font, int characterExtra) : dc_{dc}, saved_{dc}
    {
        SelectObject(dc, font);
        SetTextAlign(dc, TA_BASELINE | TA_LEFT);
        if (characterExtra != 0)
            SetTextCharacterExtra(dc, characterExtra);
        SetTextColor(dc, kInk);
        SetBkColor(dc, kPaper);
        SetBkMode(dc, OPAQUE);
    }

    SIZE Extent(std::string_view text) const
    {
        SIZE extent{};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &extent);
        return extent;
    }

private:
    HDC dc_;
    SavedDC saved_;
};

TypedText::TypedText(HDC dc, GE* ge, POINT origin) : dc_{dc}, ge_{ge}, origin_{origin}
{
    font_ = CreateTextFont(dc, ge->data.text);
    const Pen pen{dc, font_.Get(), 0};
    GetTextMetricsA(dc, &metrics_);
    StartBlinkTimer(dc_, GetCaretBlinkTime());
    lift_.Show(dc_, [this](HDC) { onScreen_ ? PutBackAll() : DrawAll(); });
}

TypedText::~TypedText()
{
    lift_.Hide();
    StopBlinkTimer(dc_);
}

POINT TypedText::Caret() const
{
    if (lines_.empty())
        return origin_;
    const Pen pen{dc_, font_.Get(), ge_->data.text.charSpacing};
    return lineOrigins_.back() + POINT{pen.Extent(lines_.back()).cx, 0};
}

// The system's caret is no use here: Wine does not show it in a window whose own context is mapped. This
// one is a grey bar along the baseline, as wide as an average character and one pixel high.
void TypedText::InvertCaret() const
{
    const Affine toDevice = DeviceMapping(dc_);
    const Vec start = toDevice(ToVec(Caret()));
    const int width = std::max(RoundHalfUp(metrics_.tmAveCharWidth * toDevice.Scale().x), 2);
    const InPixels inPixels{dc_};
    SelectObject(dc_, GetStockObject(LTGRAY_BRUSH));
    PatBlt(dc_, RoundHalfUp(start.x), RoundHalfUp(start.y), width, 1, PATINVERT);
}

// Keeps the cell under the character, then draws it. The cell reaches up by the line spacing above the
// character and the font's external leading, and a margin of half the point size in pixels right and down
// covers glyphs that overhang their advance.
void TypedText::DrawAt(const Pen& pen, POINT at, char c)
{
    const TextData& text = ge_->data.text;
    const SceneUnits units = GetSceneUnits(dc_);
    const int points = text.fontHeight / std::max(units.unitsPerPoint, 1);
    const int margin = points / 2 == 0 ? 2 : points / 2;
    const SIZE pixels = LengthsLPtoDP(dc_, pen.Extent({&c, 1})) + SIZE{margin, margin};

    const int left = at.x - (points > kLargePoints ? 3 : 2) * units.unitsPerPixel;
    const int top = at.y - (metrics_.tmAscent + metrics_.tmExternalLeading);
    // A cell moved up by the whole line spacing would leave the foot of the character unkept, so it reaches
    // over both places.
    const int spacedTop = top - text.lineSpacing;
    const int spacing = LengthsLPtoDP(dc_, {0, std::abs(text.lineSpacing)}).cy;
    Cell cell{{}, ToDevice(dc_, POINT{left, std::min(top, spacedTop)}), pixels + SIZE{0, spacing}};

    {
        const InPixels inPixels{dc_};
        const OwnedDC memory{CreateCompatibleDC(dc_)};
        cell.pixels = OwnedBitmap{CreateCompatibleBitmap(dc_, cell.size.cx, cell.size.cy)};
        if (memory && cell.pixels) {
            const Selected selected{memory.Get(), cell.pixels.Get()};
            BitBlt(memory.Get(), 0, 0, cell.size.cx, cell.size.cy, dc_, cell.at.x, cell.at.y, SRCCOPY);
        }
    }
    cells_.push_back(std::move(cell));
    TextOutA(dc_, at.x, at.y, &c, 1);
}

void TypedText::PutBackCell()
{
    const Cell cell = std::move(cells_.back());
    cells_.pop_back();
    const InPixels inPixels{dc_};
    const OwnedDC memory{CreateCompatibleDC(dc_)};
    if (!memory || !cell.pixels)
        return;
    const Selected selected{memory.Get(), cell.pixels.Get()};
    BitBlt(dc_, cell.at.x, cell.at.y, cell.size.cx, cell.size.cy, memory.Get(), 0, 0, SRCCOPY);
}

// The caret goes first: the cells were kept without it.
void TypedText::PutBackAll()
{
    if (caretShown_)
        InvertCaret();
    while (!cells_.empty())
        PutBackCell();
    onScreen_ = false;
}

void TypedText::DrawAll()
{
    const Pen pen{dc_, font_.Get(), ge_->data.text.charSpacing};
    for (size_t line = 0; line < lines_.size(); ++line) {
        const std::string& typed = lines_[line];
        for (size_t i = 0; i < typed.size(); ++i)
            DrawAt(pen, lineOrigins_[line] + POINT{pen.Extent({typed.data(), i}).cx, 0}, typed[i]);
    }
    onScreen_ = true;
    if (caretShown_)
        InvertCaret();
}

void TypedText::Type(char c, int count)
{
    if (lines_.empty())
        BreakLine(1);
    if (onScreen_ && caretShown_)
        InvertCaret();
    std::string& typed = lines_.back();
    {
        const Pen pen{dc_, font_.Get(), ge_->data.text.charSpacing};
        for (int i = 0; i < count; ++i) {
            if (onScreen_)
                DrawAt(pen, lineOrigins_.back() + POINT{pen.Extent(typed).cx, 0}, c);
            typed += c;
        }
    }
    if (onScreen_ && caretShown_)
        InvertCaret();
}

void TypedText::BreakLine(int count)
{
    const bool caret = onScreen_ && caretShown_;
    if (caret)
        InvertCaret();
    const int pitch = ge_->data.text.lineSpacing + metrics_.tmExternalLeading + metrics_.tmHeight;
    for (int i = 0; i < count; ++i) {
        lineOrigins_.push_back(lineOrigins_.empty() ? origin_ : lineOrigins_.back() + POINT{0, pitch});
        lines_.emplace_back();
    }
    if (caret)
        InvertCaret();
}

bool TypedText::Erase(int count)
{
    if (lines_.empty())
        return false;
    const bool caret = onScreen_ && caretShown_;
    if (caret)
        InvertCaret();
    for (int i = 0; i < count && !lines_.empty(); ++i) {
        if (lines_.back().empty()) {
            lines_.pop_back();
            lineOrigins_.pop_back();
            continue;
        }
        lines_.back().pop_back();
        if (onScreen_ && !cells_.empty())
            PutBackCell();
    }
    if (caret)
        InvertCaret();
    return true;
}

void TypedText::Blink()
{
    if (!onScreen_)
        return;
    caretShown_ = !caretShown_;
    InvertCaret();
}
