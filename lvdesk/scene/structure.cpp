/*
 * Changes the scene's list and the links between groups and members. Edits are recorded with
 * RecordUndo before they are made, except in SetGroupLayer, where the caller records; a failure is
 * passed straight up. Additions go through AdoptGE, deletions through RemoveFromScene and changes
 * of order through Reorder. A group's member chain runs from the top-most member down and must
 * match the drawing order, so code that may disturb that order calls RebuildGroupChains
 * afterwards.
 */
#include "lvdesk/scene/structure.h"

#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/screen_listener.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/update.h"

#include <algorithm>

namespace {

std::vector<GE*> MembersBottomUp(const GE* group)
{
    // The vector also lets callers relink or replace members while they loop.
    std::vector<GE*> members = Members(group).ToVector();
    std::ranges::reverse(members);
    return members;
}

// Members join from the bottom up.
void JoinGroup(GE* group, GE* member)
{
    // The member goes in at the head of the chain, so joining C, B and A in turn gives A, B, C
    // with A top-most. Any other order of calls would leave the chain at odds with the drawing
    // order.
    member->parent = group;
    member->nextSibling = std::exchange(group->data.group.firstMember, member);
    ++group->data.group.memberCount;
}

// How many groups lie inside one another from this element down; 0 for any other type.
int NestingDepth(const GE* ge)
{
    // Starting at -1 gives 0 for an element without members and 1 for a group of plain elements.
    int deepest = -1;
    for (const GE* member : Members(ge))
        deepest = std::max(deepest, NestingDepth(member));
    return deepest + 1;
}

// ---- Adding ----

// CommitGE without the update.
GE* AdoptGE(HDC dc, OwnedGE&& ge, GE* below, UndoOp op)
{
    if (!ge) {
        // A failing RecordUndo rolls the step back itself. Here nothing was recorded, so it has to
        // be done by hand.
        RollBackUndoStep(dc);
        return nullptr;
    }
    if (!RecordUndo(dc, ge.get(), op))
        return nullptr;
    ge->SetFlags(GEF_LIVE | kLayerFlags, GEF_LIVE | SceneOf(dc).layers.FlagsOf(ge->layer));
    SetSceneModified(dc);
    return InsertGE(dc, std::move(ge), below);
}

GE* CloneTree(HDC dc, const GE* source)
{
    std::vector<GE*> members = MembersBottomUp(source);
    // Replaces each pointer by its clone. Every clone is put at the top of the list, so going from
    // the bottom up keeps the order, and the group, committed last, lands above its members.
    for (GE*& member : members) {
        member = CloneTree(dc, member);
        if (!member)
            return nullptr;
    }
    GE* const copy = AdoptGE(dc, CopyGE(source), GetGEList(dc).top, UNDO_COPY);
    if (!copy)
        return nullptr;
    for (GE* member : members)
        JoinGroup(copy, member);
    return copy;
}

// ---- Deleting ----

// Takes the element and its members out of the scene with `remove`, members first.
template <class Remove>
bool RemoveTree(GE* ge, const Remove& remove)
{
    // Stops at the first failure, and then the group itself is not removed.
    const std::vector<GE*> members = Members(ge).ToVector();
    return std::ranges::all_of(members, [&](GE* member) { return RemoveTree(member, remove); }) && remove(ge);
}

// The same, and mends the groups around it.
template <class Remove>
bool RemoveFromScene(HDC dc, GE* ge, const Remove& remove)
{
    // A group must not be left empty, so it goes in place of its last member. This climbs: if the
    // group is in turn the only member of another, that one goes as a whole.
    while (ge->parent && ge->parent->data.group.memberCount == 1)
        ge = ge->parent;
    // Null when a whole top-level element goes, since no group is then left to mend.
    GE* const outermost = ge->parent ? TopGroupOf(ge) : nullptr;
    if (!RemoveTree(ge, remove))
        return false;
    if (outermost) {
        RebuildGroupChains(dc);
        UpdateGE(dc, outermost);
        NoteMarkChange(dc, outermost);
    }
    SetSceneModified(dc);
    return true;
}

// ---- Ungrouping ----

bool DissolveGroup(HDC dc, GE* group)
{
    const SelectionBatch batch;
    if (!RecordUndo(dc, group, UNDO_UNGROUP))
        return false;
    // All records are made before the first member is touched. The loop that changes them cannot
    // fail, so no group stays half dissolved.
    const std::vector<GE*> members = Members(group).ToVector();
    for (GE* member : members) {
        if (!RecordUndo(dc, member, UNDO_MEMBERSHIP))
            return false;
    }

    for (GE* member : members) {
        // Has to come before `parent` is cleared, because the member loses its way to the group's
        // transform there.
        BakeGETransform(member);
        member->parent = member->nextSibling = nullptr;
        UpdateGE(dc, member);
        if (group->Has(GEF_SELECTED))
            SelectGE(dc, member);
    }
    MarkGEDeleted(dc, group);
    group->flags |= GEF_SELECTED; // Undo shows the user what it has brought back
    SetSceneModified(dc);
    return true;
}

// ---- Drawing order ----

bool Reorder(HDC dc, GE* ge, GE* below)
{
    if (!RecordUndo(dc, ge, UNDO_REORDER))
        return false;
    RelinkGE(dc, ge, below);
    SetSceneModified(dc);
    return true;
}

// The element along the walk that `ge` changes places with; null when it stays.
GE* FindElementToPass(GE* ge, GEWalk walk)
{
    for (GE* other : walk) {
        // The first overlapping element decides: if it is selected or in the same group, the
        // search ends and nothing farther away is tried. Groups are skipped because their members
        // turn up on the walk themselves.
        if (other->type != GE_GROUP && Overlaps(other->fullBounds, ge->fullBounds))
            return other->Has(GEF_SELECTED) || IsSameTopGroup(ge, other) ? nullptr : other;
    }
    return nullptr;
}

bool PullTree(HDC dc, GE* ge)
{
    if (ge->type != GE_GROUP) {
        GE* const passed = FindElementToPass(ge, Above(ge, kDrawnGE));
        // Reorder puts `ge` directly above the element given. `ge->prev` is the one already below
        // it, so with nothing to pass the place stays the same, though the step still gets a
        // record.
        return Reorder(dc, ge, passed ? passed : ge->prev);
    }
    for (GE* member : Members(ge)) {
        if (!PullTree(dc, member))
            return false;
    }
    GE* highestMember = nullptr;
    // Members may have climbed above their group. The walk goes upwards and remembers the last
    // direct member it meets, and the group is put right above that one. If it meets none, the
    // group is still on top of them and stays.
    for (GE* other : Above(ge)) {
        if (other->parent == ge)
            highestMember = other;
    }
    return !highestMember || Reorder(dc, ge, highestMember);
}

bool PushTree(HDC dc, GE* ge)
{
    // The group itself need not move: its members only go down or stay, so it remains above them.
    if (ge->type == GE_GROUP)
        return std::ranges::all_of(MembersBottomUp(ge), [dc](GE* member) { return PushTree(dc, member); });
    GE* const passed = FindElementToPass(ge, Below(ge, kDrawnGE));
    // To get below `passed`, `ge` goes directly above the element under it. With A, B, ge from the
    // bottom up and B passed, the result is A, ge, B. A null `prev` means the bottom of the list.
    return Reorder(dc, ge, (passed ? passed : ge)->prev);
}

// A member that passes a stranger may pass members that it does not overlap on the way.
bool StepInOrder(HDC dc, GE* ge, bool (*step)(HDC, GE*))
{
    if (!step(dc, ge))
        return false;
    if (ge->type == GE_GROUP)
        RebuildGroupChains(dc);
    return true;
}

} // namespace

GE* CommitGE(HDC dc, OwnedGE&& ge, GE* below, UndoOp op)
{
    GE* const committed = AdoptGE(dc, std::move(ge), below, op);
    if (committed)
        UpdateGE(dc, committed);
    return committed;
}

OwnedGE CopyGE(const GE* source)
{
    OwnedGE copy = CreateGE(source->type);
    if (!copy || !CopyGETypeData(source->type, copy->data, source->data))
        return nullptr;
    CopyGEPlacement(copy.get(), source);
    AssignAttributes(copy->attr, source->attr);
    return copy;
}

GE* CloneGE(HDC dc, GE* source)
{
    GE* const copy = CloneTree(dc, source);
    if (!copy)
        return nullptr;
    UpdateGE(dc, copy);
    // Has to follow UpdateGE, which brings the `bounds` of the copies up to date.
    ForEachInTree(copy, [](GE* ge) {
        if (ge->type == GE_GROUP)
            ge->data.group.groupBounds = ge->bounds;
    });
    return copy;
}

bool DeleteGE(HDC dc, GE* ge)
{
    // An element that is already deleted counts as a success and gets no second record.
    return ge->Has(GEF_DELETED) || RemoveFromScene(dc, ge, [dc](GE* part) {
               if (!RecordUndo(dc, part, UNDO_DELETE))
                   return false;
               MarkGEDeleted(dc, part);
               return true;
           });
}

GE* GroupGE(HDC dc, std::span<GE* const> members)
{
    const SelectionBatch batch;
    // `members` must not be empty, as its first element is read here.
    GE* const group = AdoptGE(dc, CreateDefaultGE(dc, GE_GROUP), members.front(), UNDO_GROUP);
    if (!group)
        return nullptr;
    // The members come top-most first, and JoinGroup needs them from the bottom up.
    for (auto at = members.rbegin(); at != members.rend(); ++at) {
        GE* const member = *at;
        const bool changesLayer = member->layer != group->layer;
        // Both records are made while the member still has its old parent and layer.
        if (!RecordUndo(dc, member, UNDO_MEMBERSHIP) ||
            (changesLayer && !RecordUndo(dc, member, UNDO_LAYER_CHANGE)))
            return nullptr;
        DeselectGE(dc, member);
        JoinGroup(group, member);
        if (changesLayer)
            SetGroupLayer(dc, member, group->layer);
    }

    // The neutral placement leaves the members where they are, whatever the position is.
    const RECT all = *GetGEBounds(dc, group);
    // The middle, with half units dropped: 10 to 31 gives 10 + 21 / 2 = 20.
    group->SetPosition({all.left + Width(all) / 2, all.top + Height(all) / 2});
    UpdateGE(dc, group);
    group->data.group.groupBounds = group->bounds;
    return group;
}

GE* GroupSelectedGE(HDC dc)
{
    // Taken from the drawing order, because the selection's own chain is in the order of picking
    // and GroupGE needs the top-most first.
    const std::vector<GE*> members = TopDown(dc, kSelectedGE.TopLevel()).ToVector();
    // The scene's file would not open again with groups nested any deeper.
    const auto full = [](const GE* member) { return NestingDepth(member) >= kMaxGroupDepth; };
    if (members.size() < 2 || std::ranges::any_of(members, full))
        return nullptr;
    // Begun only after the checks, so that a refusal leaves no empty step behind.
    BeginUndoStep(dc);
    NoteBusy("Grouping Selected Objects");
    GE* const group = GroupGE(dc, members);
    NoteBusy({});
    return group;
}

bool UngroupGE(HDC dc, GE* group)
{
    if (group->type != GE_GROUP || !kLiveGE.TopLevel().Passes(group))
        return false;
    BeginUndoStep(dc);
    return DissolveGroup(dc, group);
}

bool UngroupSelectedGE(HDC dc)
{
    // Collected before anything is dissolved. Members inherit the selection, and a nested group
    // that becomes selected in this way must not be dissolved in the same call.
    std::vector<GE*> groups = TopDown(dc, kSelectedGE.TopLevel()).ToVector();
    std::erase_if(groups, [](const GE* ge) { return ge->type != GE_GROUP; });
    return std::ranges::all_of(groups, [dc](GE* group) { return UngroupGE(dc, group); });
}

void SetGroupLayer(HDC dc, GE* ge, int layer)
{
    const GEFlags layerFlags = SceneOf(dc).layers.FlagsOf(layer);
    ForEachInTree(ge, [=](GE* part) {
        part->layer = layer;
        part->SetFlags(kLayerFlags, layerFlags);
    });
    // Tested after the new flags are set, since they decide whether the element can still be
    // picked.
    if (!kPickableGE.Passes(ge))
        DeselectGE(dc, ge);
    SetSceneModified(dc);
}

bool PullToFrontGE(HDC dc, GE* ge)
{
    // Each part goes to the very top in turn, members from the bottom up and the group last, so A,
    // B, group keeps that order.
    return std::ranges::all_of(MembersBottomUp(ge), [dc](GE* member) { return PullToFrontGE(dc, member); }) &&
           Reorder(dc, ge, GetGEList(dc).top);
}

bool PushToBackGE(HDC dc, GE* ge)
{
    // The mirror image: the group goes to the bottom first, then each member from the top down
    // goes beneath it, which again gives A, B, group.
    return Reorder(dc, ge, nullptr) &&
           std::ranges::all_of(Members(ge).ToVector(), [dc](GE* member) { return PushToBackGE(dc, member); });
}

bool PullGE(HDC dc, GE* ge)
{
    return StepInOrder(dc, ge, PullTree);
}

bool PushGE(HDC dc, GE* ge)
{
    return StepInOrder(dc, ge, PushTree);
}
