/*
 * Records one element's other state around an operation and swaps it with the element when the
 * step is undone or redone. The table of operations says which aspects count, and AllocUndoInstr
 * and Replay both consult it, so that what is saved and what is exchanged agree. ApplyUndoList
 * feeds a list through one Replay, which alters the elements in turn and leaves group chains,
 * rectangles and selection to Finish. Instructions count their references in the elements, and a
 * deleted element is destroyed when the last reference goes.
 */
#include "lvdesk/scene/undo_instruction.h"

#include "gdx32/gdx32.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/update.h"
#include "lvdesk/scene/view.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace {

// What an operation may change about an element.
using Aspects = unsigned;
constexpr Aspects kPlacement = 0x1; // with the flips and the fill angle
constexpr Aspects kStyle = 0x2 | kPlacement;
constexpr Aspects kGeometry = 0x4 | kPlacement;
constexpr Aspects kLayer = 0x8 | kPlacement;
constexpr Aspects kName = 0x10 | kPlacement;
constexpr Aspects kParent = 0x20;
constexpr Aspects kExistence = 0x40 | kParent; // a deleted element has no parent
constexpr Aspects kOrder = 0x80;
constexpr Aspects kMembers = 0x100;

struct UndoOpRow {
    UndoOp op;
    const char* name;
    Aspects aspects;
};

constexpr UndoOpRow kUndoOps[] = {
    {UndoOp{}, "", 0},
    {UNDO_POLYGON_EDIT, "Polygon Edit", kGeometry},
    {UNDO_BEZIER_EDIT, "Bezier Edit", kGeometry},
    {UNDO_TEXT_EDIT, "Text Edit", kGeometry},
    {UNDO_CHANGE_PROPS, "Chg Props", kStyle | kGeometry},
    {UNDO_TRANSFORM_CENTER, "Transform Ctr", kPlacement},
    {UNDO_MOVE, "Move", kPlacement},
    {UNDO_STRETCH, "Stretch", kPlacement},
    {UNDO_SHEAR, "Shear", kPlacement},
    {UNDO_ROTATE, "Rotate", kPlacement | kMembers},
    {UNDO_COPY, "Copy", kExistence},
    {UNDO_FLIP, "Flip", kPlacement},
    {UNDO_GROUP, "Group", kExistence},
    {UNDO_UNGROUP, "Ungroup", kExistence},
    {UNDO_MEMBERSHIP, "Ungroup", kPlacement | kParent},
    {UNDO_CREATE, "Create", kExistence},
    {UNDO_DELETE, "Delete", kExistence},
    {UNDO_REORDER, "Reorder", kOrder},
    {UNDO_SPACE, "Space", kStyle | kMembers},
    {UNDO_MORPH, "Morph", 0},
    {UNDO_CONVERT, "Convert", 0},
    {UNDO_COMBINE, "Combine", 0},
    {UNDO_JUSTIFY, "Justify", kPlacement | kMembers},
    {UNDO_JOIN, "Join", 0},
    {UNDO_DUPLICATE, "Duplicate", 0},
    {UNDO_LAYER_CHANGE, "Layer Change", kLayer | kMembers},
    {UNDO_NAME_CHANGE, "Name Change", kName},
    {UNDO_SPLIT_TEXT, "Split Text", 0},
    {UNDO_PASTE_TEXT, "Paste Text", 0},
    {UNDO_CLEAR, "Clear", 0},
};
// RowOf indexes the table by the operation's value, so the rows must follow the enumeration
// without a gap.
static_assert(std::ranges::all_of(kUndoOps, [](const UndoOpRow& row) { return &row == &kUndoOps[row.op]; }));

const UndoOpRow& RowOf(UndoOp op)
{
    // A value past the table gets row 0, which has an empty name and changes nothing.
    return kUndoOps[op < std::size(kUndoOps) ? op : 0];
}

bool Changes(UndoOp op, Aspects aspects)
{
    // The asked bits must all be set, because aspects share bits: UNDO_MEMBERSHIP is 0x21, and
    // 0x21 & 0x60 leaves 0x20, so it changes the parent but not the existence.
    return (RowOf(op).aspects & aspects) == aspects;
}

// A group's data is its member chain, which follows from the members' parents.
bool SavesGeometry(UndoOp op, const GE* ge)
{
    return Changes(op, kGeometry) && ge->type != GE_GROUP;
}

// Null passes through, so a link to no parent or to no element below needs no special case.
GE* Retain(GE* ge)
{
    if (ge)
        ++ge->undoReferences;
    return ge;
}

// A live element survives its last reference, since the scene still uses it; only a deleted one is
// unlinked and destroyed.
void Release(HDC dc, GE* ge)
{
    if (ge && --ge->undoReferences == 0 && ge->Has(GEF_DELETED))
        UnlinkGE(dc, ge).reset();
}

// The list must not be empty. The popped instruction keeps its old `next`.
UndoInstr* PopFirst(UndoInstr*& list)
{
    UndoInstr* const first = list;
    list = first->next;
    return first;
}

// Type, layer and name are stored whatever the operation is; style and geometry only when it
// changes them. A failure answers null, and a half-filled record goes with its owner.
OwnedGE SaveValues(const GE* ge, UndoOp op)
{
    // Not by CreateGE, which would use up a serial number.
    void* const memory = ZelMemAlloc(sizeof(GE));
    if (!memory)
        return nullptr;
    OwnedGE saved{new (memory) GE{}};
    saved->type = ge->type;
    saved->layer = ge->layer;
    std::ranges::copy(ge->name, saved->name);
    if (Changes(op, kStyle))
        AssignAttributes(saved->attr, ge->attr);
    if (SavesGeometry(op, ge) && !CopyGETypeData(ge->type, saved->data, ge->data))
        return nullptr;
    return saved;
}

// Applies one list. Until Finish, member chains and rectangles are stale.
class Replay {
public:
    explicit Replay(HDC dc) : dc_{dc} {}

    // The parent goes before the existence, because MarkGEDeleted clears `parent`, which must by
    // then be kept in the instruction's link.
    void Apply(UndoInstr& instr)
    {
        Touch(instr.ge);
        if (Changes(instr.op, kPlacement))
            ExchangePlacement(instr);
        if (instr.saved)
            ExchangeValues(instr.op, instr.ge, instr.saved);
        if (Changes(instr.op, kParent))
            ExchangeParent(instr);
        if (Changes(instr.op, kExistence))
            ExchangeExistence(instr);
        if (Changes(instr.op, kOrder))
            ExchangePlace(instr);
    }

    void Finish()
    {
        // Updating a group walks its member chain, so the chains must be rebuilt before the first
        // Update.
        if (linksChanged_)
            RebuildGroupChains(dc_);
        std::unordered_set<GE*> updated;
        for (GE* ge : touched_) {
            GE* const top = TopGroupOf(ge);
            // Three touched members of one group lead to the same top group, which is updated
            // once.
            if (!top->Has(GEF_DELETED) && updated.insert(top).second)
                Update(top);
        }
        // An element queued here may have been deleted by a later instruction of the list. It then
        // only gets the flag, which makes ExchangeExistence select it when it comes back.
        for (GE* ge : toSelect_) {
            if (ge->Has(GEF_DELETED))
                ge->flags |= GEF_SELECTED;
            else if (kSelectableGE.TopLevel().Passes(ge))
                SelectGE(dc_, ge);
        }
        NoteAreaChange(dc_, dirty_);
    }

private:
    // Runs before the change, while `markRect` still tells where the element was drawn.
    void Touch(GE* ge)
    {
        touched_.push_back(ge);
        dirty_ = Union(dirty_, ge->markRect);
    }

    void Update(GE* ge)
    {
        // The top group may not have been touched itself, so its old rectangle is added here and
        // its new one after the update.
        dirty_ = Union(dirty_, ge->markRect);
        UpdateGE(dc_, ge);
        NoteMarkChange(dc_, ge);
        dirty_ = Union(dirty_, ge->markRect);
    }

    void FollowLayer(GE* ge)
    {
        // The layer's flags may have changed since the element last had them, so they are taken
        // afresh from the scene.
        ge->SetFlags(kLayerFlags, SceneOf(dc_).layers.FlagsOf(ge->layer));
        if (!kPickableGE.Passes(ge))
            DeselectGE(dc_, ge);
    }

    static void ExchangePlacement(UndoInstr& instr)
    {
        GE* const ge = instr.ge;
        std::swap(ge->Placement(), instr.placement);
        // The instruction keeps the whole flag word; the mask lets only the flips through.
        ge->SetFlags(kFlipFlags, std::exchange(instr.flips, ge->flags));
        // With kStyle the saved attributes carry the angle too. Swapping it twice would lose a
        // value: with 30 in the element and 10 saved, undo would give 10, but redo would give 10
        // again.
        if (!Changes(instr.op, kStyle))
            std::swap(ge->attr.fillAngle, instr.fillAngle);
    }

    void ExchangeValues(UndoOp op, GE* ge, GE* saved)
    {
        if (Changes(op, kStyle)) {
            std::swap(ge->attr, saved->attr);
            // The texture stays with the element, whose update keeps it if it still fits.
            std::swap(ge->attr.textureCache, saved->attr.textureCache);
        }
        if (SavesGeometry(op, ge))
            std::swap(ge->data, saved->data);
        if (Changes(op, kName))
            std::swap(ge->name, saved->name);
        if (Changes(op, kLayer)) {
            std::swap(ge->layer, saved->layer);
            FollowLayer(ge);
        }
    }

    void ExchangeLink(UndoInstr& instr, GE* link)
    {
        // The new link is retained before the old one is released, so an element that is both
        // cannot be destroyed in between.
        Release(dc_, std::exchange(instr.link, Retain(link)));
        linksChanged_ = true;
    }

    void ExchangeParent(UndoInstr& instr)
    {
        GE* const ge = instr.ge;
        GE* const left = ge->parent;
        // The link must be read before ExchangeLink overwrites it with the group being left.
        ge->parent = instr.link;
        ExchangeLink(instr, left);
        // Finish reaches the new group through the element, but the one it left can no longer be
        // found that way.
        if (left)
            Touch(left);
        // A group is selected in place of its members, and they in place of it.
        if (ge->parent)
            DeselectGE(dc_, ge);
        else if (left && left->Has(GEF_SELECTED) && instr.op == UNDO_MEMBERSHIP)
            toSelect_.push_back(ge);
    }

    void ExchangeExistence(UndoInstr& instr)
    {
        GE* const ge = instr.ge;
        // `deleted` is the state to bring about, and the instruction keeps the present one for the
        // way back.
        const bool deleted = std::exchange(instr.deleted, ge->Has(GEF_DELETED));
        if (deleted == instr.deleted)
            return;
        if (deleted)
            return MarkGEDeleted(dc_, ge);
        // On a deleted element this flag means that it was selected when it was deleted; it must
        // be read before the next step clears it.
        if (ge->Has(GEF_SELECTED))
            toSelect_.push_back(ge);
        ge->SetFlags(GEF_LIVE | GEF_DELETED | GEF_SELECTED, GEF_LIVE);
        FollowLayer(ge);
    }

    void ExchangePlace(UndoInstr& instr)
    {
        // Read before relinking changes it. If C was moved from above B to the bottom, the link
        // holds B; undo puts C above B again and keeps null for redo.
        GE* const below = instr.ge->prev;
        RelinkGE(dc_, instr.ge, instr.link);
        ExchangeLink(instr, below);
    }

    HDC dc_;
    // Lives as long as the replay, so that selection changes made by Apply and by Finish fall into
    // one batch.
    SelectionBatch batch_;
    RECT dirty_{};
    bool linksChanged_ = false;
    std::vector<GE*> touched_;
    // Waits for Finish, when chains and rectangles are current again.
    std::vector<GE*> toSelect_;
};

} // namespace

const char* GetUndoOpName(UndoOp op)
{
    return RowOf(op).name;
}

bool UndoOpReachesMembers(UndoOp op)
{
    return Changes(op, kMembers);
}

// The element stays allocated, so that undo can revive it. The texture is given up here, and a
// later update takes it again.
void MarkGEDeleted(HDC dc, GE* ge)
{
    // Deselecting comes first, as its answer is what the flag of the deleted element remembers.
    const bool wasSelected = DeselectGE(dc, ge);
    ge->SetFlags(GEF_LIVE | GEF_DELETED | GEF_SELECTED, GEF_DELETED | (wasSelected ? GEF_SELECTED : 0));
    ReleaseTexture(ge->attr);
    ge->parent = ge->nextSibling = nullptr;
    if (ge->type == GE_GROUP)
        ge->data.group = {nullptr, 0, ge->data.group.groupBounds};
}

UndoInstr* AllocUndoInstr(GE* ge, UndoOp op)
{
    ZelPtr<UndoInstr> instr = ZelAlloc<UndoInstr>();
    if (!instr)
        return nullptr;
    // Four separate tests, because a combined mask would ask for all these aspects at once.
    if (Changes(op, kStyle) || Changes(op, kGeometry) || Changes(op, kLayer) || Changes(op, kName)) {
        instr->saved = SaveValues(ge, op).release();
        if (!instr->saved)
            return nullptr;
    }
    // Counted only after the last step that can fail, so an early return leaves no reference
    // behind.
    instr->ge = Retain(ge);
    instr->op = op;
    instr->placement = ge->Placement();
    instr->flips = ge->flags;
    instr->fillAngle = ge->attr.fillAngle;
    // For these operations the element already exists when it is recorded, so its other state is
    // the deleted one, without a parent. Other operations must be recorded before they change the
    // element.
    instr->deleted = op == UNDO_CREATE || op == UNDO_COPY || op == UNDO_GROUP;
    if (Changes(op, kOrder))
        instr->link = Retain(ge->prev);
    else if (Changes(op, kParent) && !instr->deleted)
        instr->link = Retain(ge->parent);
    return instr.release();
}

void FreeUndoList(HDC dc, UndoInstr* list)
{
    while (list) {
        // The next instruction is read before this one is freed at the end of the pass.
        const ZelPtr<UndoInstr> instr{PopFirst(list)};
        const OwnedGE saved{instr->saved};
        Release(dc, instr->ge);
        Release(dc, instr->link);
    }
}

UndoInstr* ApplyUndoList(HDC dc, UndoInstr* list)
{
    Replay replay{dc};
    UndoInstr* reversed = nullptr;
    while (list) {
        UndoInstr* const instr = PopFirst(list);
        replay.Apply(*instr);
        // A list 1, 2, 3 comes back as 3, 2, 1, so the last change made is the first taken back.
        instr->next = std::exchange(reversed, instr);
    }
    replay.Finish();
    return reversed;
}
