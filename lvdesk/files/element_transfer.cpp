#include "lvdesk/files/element_transfer.h"

#include "lvdesk/scene/atoms.h"
#include "lvdesk/scene/list.h"
#include "lvdesk/scene/registry.h"

namespace {

bool IsBlank(const GE& ge)
{
    switch (ge.type) {
    case GE_BEZIER: return ge.data.bezier.path.count == 0;
    case GE_POLY: return ge.data.poly.count == 0;
    case GE_GROUP: return ge.data.group.memberCount == 0;
    default: return false;
    }
}

} // namespace

std::vector<OutgoingElement> GatherElements(HDC dc, ElementChoice choice, NameList& names)
{
    std::vector<OutgoingElement> gathered;
    // A group lies above its members, so it has its number, or 0, before they ask for it.
    for (GE* ge : TopDown(dc)) {
        const int32_t parent = ge->parent ? ge->parent->sequence : 0;
        ge->sequence = 0;
        if (choice == ElementChoice::Selected && !ge->Has(GEF_SELECTED) && parent == 0)
            continue;
        gathered.push_back({ge, {names.Add(AtomName(ge->attr.imageAtom)), parent}});
        ge->sequence = static_cast<int32_t>(gathered.size());
    }
    return gathered;
}

std::vector<GE*> InsertElements(HDC dc, StoredElements stored)
{
    for (auto& [ge, links] : stored.elements) {
        if (ge && ge->type == GE_GROUP)
            ge->data.group.memberCount = 0;
    }

    // From the bottom up, so that a group comes after its members and knows by then whether it has any.
    std::vector<GE*> topLevel;
    GE* below = GetLastGE(dc);
    const LayerSettings& layers = SceneOf(dc).layers;
    for (auto it = stored.elements.rbegin(); it != stored.elements.rend(); ++it) {
        auto& [ge, links] = *it;
        if (!ge || IsBlank(*ge))
            continue;
        // Whether its layer is shown and editable is for the scene that it joins to say.
        ge->SetFlags(kLayerFlags, layers.FlagsOf(ge->layer));
        SetAtomName(ge->attr.imageAtom, stored.names.Get(links.picture));
        ge->parent = links.parent ? stored.elements[links.parent - 1].ge.get() : nullptr;
        if (ge->parent)
            ++ge->parent->data.group.memberCount;
        else
            topLevel.push_back(ge.get());
        below = InsertGE(dc, std::move(ge), below);
    }
    RebuildGroupChains(dc);
    return topLevel;
}
