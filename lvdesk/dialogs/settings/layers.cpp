/*
 * Runs the Layer Manager and the dialogs that move, delete or select objects by layer, and applies
 * what was confirmed to the scene. The manager edits a copy of the scene's settings and writes it
 * back only on OK and only if it differs. The other three share Ask, which keeps the last
 * confirmed choice for each dialog. Layers count from 1, but the name and statistics arrays and
 * the list indexes from 0, hence the - 1 and + 1 throughout.
 */
#include "lvdesk/dialogs/settings/layers.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/kit/undo_question.h"
#include "lvdesk/dialogs/settings/layers_ids.h"
#include "lvdesk/scene/layers.h"
#include "lvdesk/scene/registry.h"

namespace {

// ---- The Layer Manager

// While it is open, a hidden layer keeps its edit bit for when it is shown again.
struct LayerTable {
    LayerSettings layers;
    GEStatistics statistics;
};

// Run on opening and whenever another layer becomes active. Together with the refusal in
// SwitchUnlessActive it keeps the active layer both shown and editable while the dialog is open.
void OpenActiveLayer(LayerSettings& layers)
{
    layers.showMask |= LayerBit(layers.activeLayer);
    layers.editMask |= LayerBit(layers.activeLayer);
}

// The mask is either the show or the edit mask of the same settings; the bit is flipped in place.
void SwitchUnlessActive(HWND dialog, const LayerSettings& layers, int layer, uint32_t& mask)
{
    if (layer == layers.activeLayer)
        ShowMessageBox(dialog, MSG_ACTIVE_LAYER_ALWAYS_ON);
    else
        mask ^= LayerBit(layer);
}

void EditBoxRow(Form& form, LayerSettings& layers, int layer)
{
    const int id = IDC_LAYER_EDIT(layer);
    const bool shown = layers.showMask & LayerBit(layer);
    if (form.Button(id)) {
        if (shown)
            SwitchUnlessActive(form.Window(), layers, layer, layers.editMask);
        else
            ShowMessageBox(form.Window(), MSG_HIDDEN_LAYER_NOT_EDITABLE);
    }
    // The box has three states, grey standing for a hidden layer whatever its edit bit. It is set
    // from the masks after the click was handled, so a refused click falls back to the old state.
    const UINT editable = layers.editMask & LayerBit(layer) ? BST_CHECKED : BST_UNCHECKED;
    if (const UINT state = shown ? editable : BST_INDETERMINATE;
        IsDlgButtonChecked(form.Window(), id) != state)
        CheckDlgButton(form.Window(), id, state);
}

void LayerRow(Form& form, LayerSettings& layers, int layer)
{
    if (form.Radio(IDC_LAYER_ACTIVE(layer), layers.activeLayer, layer))
        OpenActiveLayer(layers);

    // Edited as a copy, with a limit that leaves room in the fixed array for the terminating null.
    std::string name{TextOf(layers.layerNames[layer - 1])};
    if (form.Text(IDC_LAYER_NAME(layer), name, kLayerNameSize - 1))
        CopyText(layers.layerNames[layer - 1], name);

    // Only a copy of the bit: the mask itself changes through SwitchUnlessActive alone, so a
    // refused click has no effect on the settings.
    bool shown = layers.showMask & LayerBit(layer);
    if (form.Check(IDC_LAYER_SHOW(layer), shown))
        SwitchUnlessActive(form.Window(), layers, layer, layers.showMask);
    EditBoxRow(form, layers, layer);
}

void LayerManagerForm(Form& form, LayerTable& table)
{
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        LayerRow(form, table.layers, layer);
        form.Label(IDC_LAYER_COUNT(layer), FormatThousands(table.statistics.perLayer[layer - 1]));
    }
}

std::vector<std::string> LayerNames(const LayerSettings& layers)
{
    std::vector<std::string> names;
    for (const auto& name : layers.layerNames)
        names.emplace_back(TextOf(name));
    return names;
}

bool AreAlike(const LayerSettings& a, const LayerSettings& b)
{
    // Names are compared as text, not as raw arrays, so that only what the user can see counts as
    // a change.
    return a.showMask == b.showMask && a.editMask == b.editMask && a.activeLayer == b.activeLayer &&
           LayerNames(a) == LayerNames(b);
}

// ---- Move, Delete and Select

struct LayerChoice {
    int index = 0;
    LayerScope scope = LayerScope::All;
};

struct ChoiceDialog {
    const char* name;
    int list;
    int firstWord, lastWord; // the grey words around the list
    // Empty where the dialog offers no choice of scope, as in gSelect; the scope then stays at
    // All.
    std::optional<int> scopeButtons{};
    LayerChoice confirmed{};
};

ChoiceDialog gMove{"MOVELAYER", IDC_MOVE_LAYER_LIST, IDC_MOVE_LAYER_TO, IDC_MOVE_LAYER_TO,
                   IDC_MOVE_LAYER_ALL};
ChoiceDialog gDelete{"DELETELAYER", IDC_DELETE_LAYER_LIST, IDC_DELETE_LAYER_FROM, IDC_DELETE_LAYER_FROM,
                     IDC_DELETE_LAYER_ALL};
ChoiceDialog gSelect{"SELECTLAYER", IDC_SELECT_LAYER_LIST, IDC_SELECT_LAYER_ALL, IDC_SELECT_LAYER_OBJECTS};

bool Ask(HDC dc, ChoiceDialog& dialog)
{
    // A working copy, so that cancelling leaves the last confirmed choice as it was.
    LayerChoice choice = dialog.confirmed;
    const auto describe = [&](Form& form) {
        if (dialog.scopeButtons)
            form.Radios(*dialog.scopeButtons, choice.scope, {LayerScope::All, LayerScope::Selected});
        form.List(dialog.list, choice.index, LayerNames(SceneOf(dc).layers));
        form.Note(dialog.firstWord, dialog.lastWord);
    };
    if (RunDialog(dialog.name, gApp.frame, describe) != IDOK)
        return false;
    dialog.confirmed = choice;
    return true;
}

} // namespace

bool ShowLayerManager(HDC dc)
{
    LayerTable table{SceneOf(dc).layers, GetGEStatistics(dc)};
    // Applied to the copy before the user sees it. If the scene had its active layer hidden or
    // locked, OK alone therefore counts as a change.
    OpenActiveLayer(table.layers);
    if (RunDialog("LAYERUSAGE", gApp.frame, LayerManagerForm, table) != IDOK)
        return false;
    // The edit bits that hidden layers kept while the dialog was open are dropped here: an edit
    // mask of binary 0111 with a show mask of 0011 becomes 0011. This must come before the
    // comparison, which would otherwise see a difference that is not stored.
    table.layers.editMask &= table.layers.showMask;
    if (AreAlike(table.layers, SceneOf(dc).layers))
        return false;
    SetLayerSettings(dc, table.layers);
    return true;
}

bool ShowMoveLayerDialog(HDC dc)
{
    if (!Ask(dc, gMove))
        return false;
    // List index 0 is layer 1. The result is true once the dialog was confirmed, whatever comes of
    // the undo question, so the caller repaints in either case.
    RunWithUndoQuestion(dc,
                        [&] { return MoveToLayer(dc, gMove.confirmed.scope, gMove.confirmed.index + 1); });
    return true;
}

bool ShowDeleteLayerDialog(HDC dc)
{
    if (!Ask(dc, gDelete))
        return false;
    RunWithUndoQuestion(
        dc, [&] { return DeleteFromLayer(dc, gDelete.confirmed.scope, gDelete.confirmed.index + 1); });
    return true;
}

void ShowSelectLayerDialog(HDC dc)
{
    if (Ask(dc, gSelect))
        SelectLayer(dc, gSelect.confirmed.index + 1);
}
