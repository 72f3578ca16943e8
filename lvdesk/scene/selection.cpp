/*
 * Keeps the selection as a doubly linked list threaded through the elements themselves, with its
 * ends, a total and a count per type in the scene's GEList. SelectGE and DeselectGE do the linking
 * and report each change; the bulk functions call them inside a SelectionBatch. Mark rectangles
 * are a separate step: FindSelectedGEAt tests whatever SetGEMarkRect stored last, so that one has
 * to run again when `fullBounds` or the view changes.
 */
#include "lvdesk/scene/selection.h"

#include "lvdesk/base/app.h"
#include "lvdesk/scene/view.h"

namespace {

// In pixels.
constexpr int kMarkMargin = 5;
constexpr int kLeastMarkSide = 50;
constexpr int kViewInset = 2;

// Shared by all scenes. Batches may nest, and NoteBatchEnd is called when the outermost one
// closes.
int gBatchDepth = 0;

void NoteSelectionChange(HDC dc, GE* ge)
{
    NoteCommandsChanged();
    NoteMarkChange(dc, ge);
}

void GrowToAtLeast(LONG& low, LONG& high, LONG least)
{
    // An odd shortfall is rounded up on both sides: 0..7 with a least length of 50 lacks 43 and
    // becomes -22..29, which is 51 long.
    const LONG missing = least - (high - low);
    if (missing > 0) {
        low -= (missing + 1) / 2;
        high += (missing + 1) / 2;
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
    ++gBatchDepth;
}

SelectionBatch::~SelectionBatch()
{
    if (--gBatchDepth == 0)
        NoteBatchEnd();
}

bool IsSelectionBatchOpen()
{
    return gBatchDepth > 0;
}

bool SelectGE(HDC dc, GE* ge)
{
    if (ge->Has(GEF_SELECTED | GEF_DELETED))
        return false;
    GEList& list = GetGEList(dc);
    ge->flags |= GEF_SELECTED;
    // New elements join at the tail, so the chain keeps the order of selection, not the drawing
    // order.
    ge->prevSelected = std::exchange(list.selectedTail, ge);
    (ge->prevSelected ? ge->prevSelected->nextSelected : list.selectedHead) = ge;
    ++list.selectedCount;
    ++list.selectedPerType[ge->type];
    NoteSelectionChange(dc, ge);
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
    NoteSelectionChange(dc, ge);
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
    // DeselectGE clears the element's links, so the loop runs over a copy of the selection.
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
    // Subtracting the converted zero point removes the origin of the mapping and leaves a plain
    // length.
    const LONG margin = probes[1].x - probes[0].x;
    const LONG leastSide = probes[2].x - probes[0].x;
    const SIZE inset = LengthsDPtoLP(dc, {kViewInset, kViewInset});

    RECT mark = Inflated(ge->fullBounds, margin, margin);
    GrowToAtLeast(mark.left, mark.right, leastSide);
    GrowToAtLeast(mark.top, mark.bottom, leastSide);
    // The cut comes last, so a mark at the edge of the view can end up smaller than the least
    // side.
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
    NoteMarkChange(dc, ge);
}

void UnhighlightGE(HDC dc, GE* ge)
{
    ge->flags &= ~GEF_HIGHLIGHT;
    NoteMarkChange(dc, ge);
}
