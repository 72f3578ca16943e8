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

    // Where each character of the line starts, from the line's origin: the extent of the text before it,
    // measured for the whole line at once, since measuring every beginning apart takes time in the square of
    // the line's length.
    std::vector<int> Starts(std::string_view text) const
    {
        std::vector<int> starts(text.size() + 1);
        SIZE extent{};
        if (!text.empty())
            GetTextExtentExPointA(dc_, text.data(), static_cast<int>(text.size()), 0, nullptr, &starts[1],
                                  &extent);
        starts.pop_back();
        return starts;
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
    const POINT corner = ToDevice(dc_, POINT{left, std::min(top, spacedTop)});
    const SIZE size = pixels + SIZE{0, spacing};

    {
        const InPixels inPixels{dc_};
        // What cannot be drawn on need not be kept: a long line runs far out of the window.
        RECT visible{};
        GetClipBox(dc_, &visible);
        Cell cell{Intersection({corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}, visible),
                  kept_.size()};
        if (IsEmpty(cell.area) || !HoldCellOf({Width(cell.area), Height(cell.area)}))
            cell.area = {};
        if (!IsEmpty(cell.area)) {
            BitBlt(carrierDC_.Get(), 0, 0, Width(cell.area), Height(cell.area), dc_, cell.area.left,
                   cell.area.top, SRCCOPY);
            GdiFlush();
            for (int y = 0; y < Height(cell.area); ++y)
                kept_.insert(kept_.end(), carrier_.Row(y), carrier_.Row(y) + Width(cell.area));
        }
        cells_.push_back(cell);
    }
    TextOutA(dc_, at.x, at.y, &c, 1);
}

// Grows the carrier when a cell is larger than any before. False when there is no memory for it.
bool TypedText::HoldCellOf(SIZE size)
{
    if (size.cx <= carrier_.Width() && size.cy <= carrier_.Height())
        return true;
    if (!carrierDC_)
        carrierDC_ = OpenMemoryDC(dc_);
    DibSection larger{std::max<int>(size.cx, carrier_.Width()), std::max<int>(size.cy, carrier_.Height())};
    if (!carrierDC_ || !larger || !SelectObject(carrierDC_.Get(), larger))
        return false;
    carrier_ = std::move(larger);
    return true;
}

void TypedText::PutBackCell()
{
    const Cell cell = cells_.back();
    cells_.pop_back();
    if (IsEmpty(cell.area))
        return;
    const int width = Width(cell.area);
    for (int y = 0; y < Height(cell.area); ++y)
        std::copy_n(kept_.begin() + static_cast<std::ptrdiff_t>(cell.start) + std::ptrdiff_t{y} * width,
                    width, carrier_.Row(y));
    kept_.resize(cell.start);
    const InPixels inPixels{dc_};
    BitBlt(dc_, cell.area.left, cell.area.top, width, Height(cell.area), carrierDC_.Get(), 0, 0, SRCCOPY);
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

// Draws the characters of a line from the given one on.
void TypedText::DrawLine(const Pen& pen, size_t line, size_t from)
{
    const std::string& typed = lines_[line];
    const std::vector<int> starts = pen.Starts(typed);
    for (size_t i = from; i < typed.size(); ++i)
        DrawAt(pen, lineOrigins_[line] + POINT{starts[i], 0}, typed[i]);
}

void TypedText::DrawAll()
{
    const Pen pen{dc_, font_.Get(), ge_->data.text.charSpacing};
    for (size_t line = 0; line < lines_.size(); ++line)
        DrawLine(pen, line, 0);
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
    const size_t first = typed.size();
    typed.append(static_cast<size_t>(count), c);
    if (onScreen_)
        DrawLine(Pen{dc_, font_.Get(), ge_->data.text.charSpacing}, lines_.size() - 1, first);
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
