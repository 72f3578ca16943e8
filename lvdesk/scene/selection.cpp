#include "lvdesk/scene/selection.h"

#include "common/owner.h"
#include "lvdesk/base/app.h"
#include "lvdesk/scene/view.h"

namespace {

// In pixels.
constexpr int kMarkMargin = 5;
constexpr int kLeastMarkSide = 50;
constexpr int kViewInset = 2;

// The one style of GEF_HIGHLIGHTDRAWN in use.
constexpr GEFlags kSolidHighlightDrawn = 0x20;

struct {
    int depth = 0;
    bool changed = false;
} gBatch;

void NoteSelectionChange()
{
    if (gBatch.depth == 0)
        return RefreshMenus();
    // Talking to the window system is slow, so a batch that changes nothing leaves the cursor alone.
    if (!std::exchange(gBatch.changed, true))
        ShowCursor(FALSE);
}

void GrowToAtLeast(LONG& low, LONG& high, LONG least)
{
    const LONG missing = least - (high - low);
    if (missing > 0) {
        low -= (missing + 1) / 2;
        high += (missing + 1) / 2;
    }
}

void ShowFrames(HDC dc, GE* ge, bool highlight, bool selection)
{
    if (highlight != ge->Has(GEF_HIGHLIGHTDRAWN)) {
        DrawXorFrame(dc, ge->markRect, PS_SOLID, FrameColor::Highlight);
        ge->SetFlags(GEF_HIGHLIGHTDRAWN, highlight ? kSolidHighlightDrawn : 0);
    }
    if (selection != ge->Has(GEF_MARKDRAWN)) {
        DrawXorFrame(dc, ge->markRect, PS_DOT, FrameColor::Selection);
        ge->flags ^= GEF_MARKDRAWN;
    }
}

constexpr TypeChoice kAllTypes = [] {
    TypeChoice all{};
    all.fill(true);
    return all;
}();

} // namespace

SelectionBatch::SelectionBatch()
{
    ++gBatch.depth;
}

SelectionBatch::~SelectionBatch()
{
    if (--gBatch.depth == 0 && std::exchange(gBatch.changed, false)) {
        ShowCursor(TRUE);
        RefreshMenus();
    }
}

bool SelectGE(HDC dc, GE* ge)
{
    if (ge->Has(GEF_SELECTED | GEF_DELETED))
        return false;
    GEList& list = GetGEList(dc);
    ge->flags |= GEF_SELECTED;
    ge->prevSelected = std::exchange(list.selectedTail, ge);
    (ge->prevSelected ? ge->prevSelected->nextSelected : list.selectedHead) = ge;
    ++list.selectedCount;
    ++list.selectedPerType[ge->type];
    NoteSelectionChange();
    UpdateSelectionMarks(dc, ge);
    return true;
}

bool DeselectGE(HDC dc, GE* ge)
{
    if (!kSelectedGE.Passes(ge))
        return false;
    GEList& list = GetGEList(dc);
    ge->flags &= ~(GEF_SELECTED | GEF_HIGHLIGHT);
    (ge->prevSelected ? ge->prevSelected->nextSelected : list.selectedHead) = ge->nextSelected;
    (ge->nextSelected ? ge->nextSelected->prevSelected : list.selectedTail) = ge->prevSelected;
    ge->nextSelected = ge->prevSelected = nullptr;
    --list.selectedCount;
    --list.selectedPerType[ge->type];
    NoteSelectionChange();
    EraseSelectionMarks(dc, ge);
    return true;
}

int SelectAllGE(HDC dc)
{
    return SelectGEByType(dc, kAllTypes);
}

int SelectGEByType(HDC dc, const TypeChoice& types)
{
    const SelectionBatch batch;
    for (GE* ge : TopDown(dc, kSelectableGE.TopLevel())) {
        if (types[ge->type])
            SelectGE(dc, ge);
    }
    return GetGEList(dc).selectedCount;
}

void DeselectAllGE(HDC dc)
{
    DeselectGEByType(dc, kAllTypes);
}

void DeselectGEByType(HDC dc, const TypeChoice& types)
{
    const SelectionBatch batch;
    for (GE* ge : Selection(dc).ToVector()) {
        if (types[ge->type])
            DeselectGE(dc, ge);
    }
}

GE* FindSelectedGEAt(HDC dc, POINT point)
{
    for (GE* ge : Selection(dc)) {
        if (Contains(ge->markRect, point))
            return ge;
    }
    return nullptr;
}

void SetGEMarkRect(HDC dc, GE* ge)
{
    POINT probes[] = {{0, 0}, {kMarkMargin, 0}, {kLeastMarkSide, 0}};
    DPtoLP(dc, probes, std::size(probes));
    const LONG margin = probes[1].x - probes[0].x;
    const LONG leastSide = probes[2].x - probes[0].x;
    const SIZE inset = LengthsDPtoLP(dc, {kViewInset, kViewInset});

    RECT mark = Inflated(ge->fullBounds, margin, margin);
    GrowToAtLeast(mark.left, mark.right, leastSide);
    GrowToAtLeast(mark.top, mark.bottom, leastSide);
    ge->markRect = Intersection(mark, Inflated(GetVisibleRect(dc), -inset.cx, -inset.cy));
}

void UpdateAllMarkRects(HDC dc)
{
    for (GE* ge : TopDown(dc, kDrawnGE))
        SetGEMarkRect(dc, ge);
}

void HighlightGE(HDC dc, GE* ge)
{
    ge->flags |= GEF_HIGHLIGHT;
    UpdateSelectionMarks(dc, ge);
}

void UnhighlightGE(HDC dc, GE* ge)
{
    ge->flags &= ~GEF_HIGHLIGHT;
    UpdateSelectionMarks(dc, ge);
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
    ge->flags &= ~(GEF_MARKDRAWN | GEF_HIGHLIGHTDRAWN);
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
