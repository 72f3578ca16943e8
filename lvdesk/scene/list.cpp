/*
 * Keeps a scene's elements in a doubly linked list, where inserting and unlinking also maintain
 * both ends and the count. Group chains and statistics are derived by walking the whole list.
 */
#include "lvdesk/scene/list.h"

#include "lvdesk/scene/registry.h"

namespace {

void CountLive(GEStatistics& counts, const GE* ge)
{
    const auto count = [ge](int& total, CountPerType& perType) {
        ++total;
        ++perType[ge->type];
    };
    count(counts.liveCount, counts.perType);
    // Requires a layer from 1 to kLayerCount; layer 1 lands at index 0.
    ++counts.perLayer[ge->layer - 1];
    if (!ge->Has(GEF_LAYERVISIBLE))
        return;
    count(counts.visibleCount, counts.visiblePerType);
    if (ge->parent)
        count(counts.visibleGroupedCount, counts.visibleGroupedPerType);
    if (ge->Has(GEF_SELECTED))
        count(counts.visibleSelectedCount, counts.visibleSelectedPerType);
}

} // namespace

GEList& GetGEList(HDC dc)
{
    return *ViewOf(dc).geList;
}

GE* InsertGE(HDC dc, OwnedGE owned, GE* below)
{
    GEList& list = GetGEList(dc);
    GE* const ge = owned.release();
    ge->prev = below;
    // The element takes over the old upper neighbour while the link from below turns to it:
    // inserting X above A in A, B gives A, X, B.
    ge->next = std::exchange(below ? below->next : list.bottom, ge);
    (ge->next ? ge->next->prev : list.top) = ge;
    ++list.count;
    return ge;
}

OwnedGE UnlinkGE(HDC dc, GE* ge)
{
    GEList& list = GetGEList(dc);
    (ge->prev ? ge->prev->next : list.bottom) = ge->next;
    (ge->next ? ge->next->prev : list.top) = ge->prev;
    ge->next = ge->prev = nullptr;
    --list.count;
    return OwnedGE{ge};
}

void RelinkGE(HDC dc, GE* ge, GE* below)
{
    // Unlinking clears the element's own links, so it cannot then serve as its own lower
    // neighbour.
    if (ge != below)
        InsertGE(dc, UnlinkGE(dc, ge), below);
}

void RebuildGroupChains(HDC dc)
{
    // Deleted elements are reset too, so that no stale sibling or member link survives in them.
    for (GE* ge : BottomUp(dc, kAnyGE)) {
        ge->nextSibling = nullptr;
        if (ge->type == GE_GROUP)
            ge->data.group = {nullptr, 0, ge->data.group.groupBounds};
    }
    for (GE* ge : BottomUp(dc)) {
        if (!ge->parent)
            continue;
        GroupData& group = ge->parent->data.group;
        // Each member goes to the head of the chain, so walking A and then B from the bottom
        // yields B, A: top-most first.
        ge->nextSibling = std::exchange(group.firstMember, ge);
        ++group.memberCount;
    }
}

GEStatistics GetGEStatistics(HDC dc)
{
    const GEList& list = GetGEList(dc);
    GEStatistics counts{};
    counts.total = list.count;
    // The list keeps its selection counts up to date itself, so these are copied and the walk
    // counts only the rest.
    counts.selectedCount = list.selectedCount;
    counts.selectedPerType = list.selectedPerType;
    for (const GE* ge : TopDown(dc, kAnyGE)) {
        if (ge->Has(GEF_DELETED)) {
            ++counts.deletedCount;
            ++counts.deletedPerType[ge->type];
        } else {
            CountLive(counts, ge);
        }
    }
    counts.groupCount = counts.perType[GE_GROUP];
    return counts;
}
