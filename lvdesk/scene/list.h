// A scene's elements in drawing order, and the ways to walk them:
//
//     for (GE* ge : BottomUp(dc, kDrawnGE)) ...
//     for (GE* member : Members(group)) ...
//     for (GE* ge : Selection(dc).ToVector()) DeleteGE(dc, ge);
//
// A walk follows the links of the element that it is at. A loop that moves, unlinks or (in a walk of the
// selection) deselects that element walks a ToVector() copy.
#pragma once

#include "lvdesk/scene/element.h"

#include <array>
#include <iterator>
#include <vector>

using CountPerType = std::array<int, kGETypeCount>;

// Owns the elements that are linked into it.
struct GEList {
    GE* top;    // drawn last
    GE* bottom; // drawn first
    int count;  // with the deleted elements
    GE* selectedHead;
    GE* selectedTail;
    int selectedCount;
    CountPerType selectedPerType;
};

// `dc` must be the key of a scene, here and wherever a function of this folder says nothing else.
GEList& GetGEList(HDC dc);

// Links the element directly above `below`, or at the bottom for null, and answers it. Nothing else happens;
// CommitGE (structure.h) is how operations add an element.
GE* InsertGE(HDC dc, OwnedGE ge, GE* below);
OwnedGE UnlinkGE(HDC dc, GE* ge);
// Moves an element of the list to directly above another one, or to the bottom for null.
void RelinkGE(HDC dc, GE* ge, GE* below);

struct GEFilter {
    GEFlags mustHave = 0;
    GEFlags mustNot = 0;
    bool topLevelOnly = false;

    bool Passes(const GE* ge) const
    {
        return (ge->flags & mustHave) == mustHave && !ge->Has(mustNot) && !(topLevelOnly && ge->parent);
    }
    // The same filter without the members of groups.
    constexpr GEFilter TopLevel() const { return {mustHave, mustNot, true}; }
};

constexpr GEFilter kAnyGE{};
constexpr GEFilter kLiveGE{0, GEF_DELETED};
constexpr GEFilter kDrawnGE{GEF_LAYERVISIBLE, GEF_DELETED};
constexpr GEFilter kSelectedGE{GEF_SELECTED, GEF_DELETED};
constexpr GEFilter kPickableGE{GEF_LAYERVISIBLE, GEF_LAYERLOCKED | GEF_DELETED};
constexpr GEFilter kSelectableGE{GEF_LAYERVISIBLE, GEF_LAYERLOCKED | GEF_SELECTED | GEF_DELETED};

// The elements along one kind of link that pass a filter.
class GEWalk {
public:
    using Link = GE* GE::*;

    GEWalk(GE* start, Link link, GEFilter filter = kAnyGE) : link_{link}, filter_{filter} { Seek(start); }

    // Null when the walk is empty.
    GE* First() const { return at_; }

    std::vector<GE*> ToVector() const
    {
        std::vector<GE*> elements;
        for (GE* ge : *this)
            elements.push_back(ge);
        return elements;
    }

    // A walk is its own iterator.
    GEWalk begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return !at_; }
    GE* operator*() const { return at_; }
    void operator++() { Seek(at_->*link_); }

private:
    void Seek(GE* from)
    {
        for (at_ = from; at_ && !filter_.Passes(at_);)
            at_ = at_->*link_;
    }

    GE* at_;
    Link link_;
    GEFilter filter_;
};

inline GEWalk BottomUp(HDC dc, GEFilter filter = kLiveGE)
{
    return {GetGEList(dc).bottom, &GE::next, filter};
}

inline GEWalk TopDown(HDC dc, GEFilter filter = kLiveGE)
{
    return {GetGEList(dc).top, &GE::prev, filter};
}

// Nearest first.
inline GEWalk Above(const GE* ge, GEFilter filter = kLiveGE)
{
    return {ge->next, &GE::next, filter};
}

inline GEWalk Below(const GE* ge, GEFilter filter = kLiveGE)
{
    return {ge->prev, &GE::prev, filter};
}

// In the order in which they were selected.
inline GEWalk Selection(HDC dc)
{
    return {GetGEList(dc).selectedHead, &GE::nextSelected};
}

// The direct members, top-most first; none for an element that is no group.
inline GEWalk Members(const GE* ge)
{
    return {ge->type == GE_GROUP ? ge->data.group.firstMember : nullptr, &GE::nextSibling};
}

// The bottom-most, top-most, next higher and next lower element that passes; null when there is none.
inline GE* GetFirstGE(HDC dc, GEFilter filter = kLiveGE)
{
    return BottomUp(dc, filter).First();
}

inline GE* GetLastGE(HDC dc, GEFilter filter = kLiveGE)
{
    return TopDown(dc, filter).First();
}

// Visits the element and then its members at every depth.
template <class Visit>
void ForEachInTree(GE* ge, Visit&& visit)
{
    visit(ge);
    for (GE* member : Members(ge))
        ForEachInTree(member, visit);
}

// The outermost group that contains the element, or the element itself.
inline GE* TopGroupOf(GE* ge)
{
    while (ge->parent)
        ge = ge->parent;
    return ge;
}

inline bool IsSameTopGroup(GE* a, GE* b)
{
    return TopGroupOf(a) == TopGroupOf(b);
}

// Derives every group's member chain and count from the `parent` of the live elements, in one pass. Readers
// set the parents and call this.
void RebuildGroupChains(HDC dc);

// All but `total`, `deletedCount` and `deletedPerType` count live elements.
struct GEStatistics {
    int total;
    int liveCount;
    int groupCount;
    int selectedCount;
    int deletedCount;
    int visibleCount;
    int visibleGroupedCount; // members of a group
    int visibleSelectedCount;
    CountPerType perType;
    CountPerType selectedPerType;
    CountPerType deletedPerType;
    CountPerType visiblePerType;
    CountPerType visibleSelectedPerType;
    CountPerType visibleGroupedPerType;
    std::array<int, kLayerCount> perLayer; // index 0 is layer 1
};

GEStatistics GetGEStatistics(HDC dc);
