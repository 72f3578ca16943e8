/*
 * Applies layer settings and layer-wide edits by walking the scene's elements, with a
 * SelectionBatch open around each operation. The two undoable edits collect their elements first,
 * then change them one by one and stop at the first failure.
 */
#include "lvdesk/scene/layers.h"

#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/selection.h"
#include "lvdesk/scene/structure.h"

namespace {

std::vector<GE*> ElementsIn(HDC dc, LayerScope scope)
{
    GEFilter filter = kPickableGE.TopLevel();
    if (scope == LayerScope::Selected)
        filter.mustHave |= GEF_SELECTED;
    // A copy, because deleting an element breaks the links that a running walk follows.
    return TopDown(dc, filter).ToVector();
}

} // namespace

void SetLayerSettings(HDC dc, const LayerSettings& layers)
{
    const SelectionBatch batch;
    SceneOf(dc).layers = layers;
    // Deleted elements are included, so that their layer flags do not go stale while undo holds
    // them.
    for (GE* ge : TopDown(dc, kAnyGE)) {
        ge->SetFlags(kLayerFlags, layers.FlagsOf(ge->layer));
        if (!kPickableGE.Passes(ge))
            DeselectGE(dc, ge);
    }
    SetSceneModified(dc);
}

bool MoveToLayer(HDC dc, LayerScope scope, int layer)
{
    const SelectionBatch batch;
    BeginUndoStep(dc);
    for (GE* ge : ElementsIn(dc, scope)) {
        if (!RecordUndo(dc, ge, UNDO_LAYER_CHANGE))
            return false;
        SetGroupLayer(dc, ge, layer);
    }
    return true;
}

bool DeleteFromLayer(HDC dc, LayerScope scope, int layer)
{
    const SelectionBatch batch;
    BeginUndoStep(dc);
    for (GE* ge : ElementsIn(dc, scope)) {
        if (ge->layer == layer && !DeleteGE(dc, ge))
            return false;
    }
    return true;
}

void SelectLayer(HDC dc, int layer)
{
    const SelectionBatch batch;
    // The filter passes over selected elements, so none is selected twice.
    for (GE* ge : TopDown(dc, kSelectableGE.TopLevel())) {
        if (ge->layer == layer)
            SelectGE(dc, ge);
    }
}
