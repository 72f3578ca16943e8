#include "lvdesk/screen/selection_marks.h"

#include "common/guards.h"
#include "common/owner.h"
#include "common/rect.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/base/status.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/screen/scene_view.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

enum Frame { kHighlightFrame, kSelectionFrame, kFrameCount };

struct FrameStyle {
    int penStyle;
    FrameColor color;
};

constexpr FrameStyle kFrameStyles[kFrameCount] = {
    {PS_SOLID, FrameColor::Highlight},
    {PS_DOT, FrameColor::Selection},
};

// The frames of one element on one window, each where it was drawn.
struct ShownMarks {
    std::optional<RECT> frames[kFrameCount];

    bool Empty() const
    {
        return std::ranges::none_of(frames,
                                    [](const std::optional<RECT>& frame) { return frame.has_value(); });
    }
};

using MarksKey = std::pair<HDC, const GE*>;

struct HashMarksKey {
    size_t operator()(const MarksKey& key) const
    {
        return std::hash<const void*>{}(key.first) ^ (std::hash<const void*>{}(key.second) << 1);
    }
};

// A selection may hold every element of a large scene, so the frames are found by hashing.
struct {
    std::unordered_map<MarksKey, ShownMarks, HashMarksKey> shown;
    bool cursorHidden = false;
} gMarks;

ShownMarks* Find(HDC dc, const GE* ge)
{
    const auto found = gMarks.shown.find({dc, ge});
    return found == gMarks.shown.end() ? nullptr : &found->second;
}

void Forget(HDC dc, const GE* ge)
{
    gMarks.shown.erase({dc, ge});
}

// Each frame is taken off where it was drawn, and drawn where the element's rectangle is now.
void ShowFrames(HDC dc, GE* ge, bool highlight, bool selection)
{
    const bool wanted[kFrameCount] = {highlight, selection};
    ShownMarks* marks = Find(dc, ge);
    if (!marks && !highlight && !selection)
        return;
    if (!marks)
        marks = &gMarks.shown[{dc, ge}];
    for (int frame = 0; frame < kFrameCount; ++frame) {
        std::optional<RECT>& shown = marks->frames[frame];
        if (shown && (!wanted[frame] || *shown != ge->markRect)) {
            DrawXorFrame(dc, *shown, kFrameStyles[frame].penStyle, kFrameStyles[frame].color);
            shown.reset();
        }
        if (wanted[frame] && !shown) {
            DrawXorFrame(dc, ge->markRect, kFrameStyles[frame].penStyle, kFrameStyles[frame].color);
            shown = ge->markRect;
        }
    }
    if (marks->Empty())
        Forget(dc, ge);
}

// Talking to the window system is slow, so a batch that changes nothing leaves the cursor alone.
void OnSelectionChange(HDC dc, GE* ge)
{
    if (IsSelectionBatchOpen() && !std::exchange(gMarks.cursorHidden, true))
        ShowCursor(FALSE);
    UpdateSelectionMarks(dc, ge);
}

void OnBatchEnd()
{
    if (std::exchange(gMarks.cursorHidden, false))
        ShowCursor(TRUE);
}

void ShowBusy(std::string_view what)
{
    if (what.empty())
        ClearStatusText(PANE_MESSAGE);
    else
        SetStatusText(PANE_MESSAGE, what);
}

} // namespace

void ShowSelectionOnScreen()
{
    SetScreenListener({OnSelectionChange, OnBatchEnd,
                       [](HDC dc, const RECT& area) { InvalidateSceneRect(dc, area); }, ForgetSelectionMarks,
                       [](const std::string& what) { ShowDebugMessage("%s", what.c_str()); }, ShowBusy});
}

void UpdateSelectionMarks(HDC dc, GE* ge)
{
    ShowFrames(dc, ge, ge->Has(GEF_HIGHLIGHT), kSelectedGE.Passes(ge));
}

void EraseSelectionMarks(HDC dc, GE* ge)
{
    ShowFrames(dc, ge, false, false);
}

void ResetSelectionMarks(HDC dc, GE* ge)
{
    if (dc != GetActiveDocDC())
        return;
    Forget(dc, ge);
    UpdateSelectionMarks(dc, ge);
}

void DrawAllSelectionMarks(HDC dc)
{
    const HiddenCursor hidden;
    for (GE* ge : Selection(dc))
        UpdateSelectionMarks(dc, ge);
}

void EraseAllSelectionMarks(HDC dc)
{
    const HiddenCursor hidden;
    for (GE* ge : Selection(dc))
        EraseSelectionMarks(dc, ge);
}

bool IsHighlightShown(HDC dc, const GE* ge)
{
    const ShownMarks* const marks = Find(dc, ge);
    return marks && marks->frames[kHighlightFrame];
}

void ForgetSelectionMarks(HDC dc)
{
    std::erase_if(gMarks.shown, [=](const auto& entry) { return entry.first.first == dc; });
}

void DrawXorFrame(HDC dc, const RECT& frame, int penStyle, FrameColor color)
{
    if (IsEmpty(frame))
        return;
    // Nothing of the context's state may matter, or drawing the frame again would not erase it. A pen without
    // width is one pixel wide, and plain GDI does not see the world transform.
    const OwnedPen pen{CreatePen(penStyle, 0, static_cast<COLORREF>(color))};
    const Selected selectedPen{dc, pen.Get()};
    const Selected selectedBrush{dc, GetStockObject(NULL_BRUSH)};
    const int mix = SetROP2(dc, R2_XORPEN);
    const int background = SetBkMode(dc, TRANSPARENT);
    const POINT corners[] = {
        TopLeft(frame), {frame.right, frame.top}, BottomRight(frame), {frame.left, frame.bottom}};
    Polygon(dc, corners, std::size(corners));
    SetBkMode(dc, background);
    SetROP2(dc, mix);
}
