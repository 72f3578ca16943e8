/*
 * Selects or deselects the elements of the types that the user checks. ShowSelectTypeDialog counts
 * the elements once, SelectTypeForm uses the counts to enable the boxes that would have an effect,
 * and ApplySelectByType carries out the request on OK. The request lives in gRequest, so the next
 * opening starts from it.
 */
#include "lvdesk/dialogs/settings/select_type.h"

#include "common/text.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/select_type_ids.h"
#include "lvdesk/scene/selection.h"

namespace {

// Kept from one opening to the next, also by Cancel.
struct {
    bool select = true;
    bool deselectAllFirst = false;
    bool selectAllFirst = false;
    TypeChoice types{};
} gRequest;

// Whether checking the type could make a difference.
bool Matters(int type, const GEStatistics& statistics)
{
    // With 5 shown and 5 selected, selecting changes nothing, as 5 > 5 is false, unless all are
    // deselected first, when 5 > 0 holds.
    const int shown = statistics.visiblePerType[type];
    const int selected = statistics.visibleSelectedPerType[type];
    if (gRequest.select)
        return shown > (gRequest.deselectAllFirst ? 0 : selected);
    return (gRequest.selectAllFirst ? shown : selected) > 0;
}

void SelectTypeForm(Form& form, GEStatistics& statistics)
{
    form.Radios(IDC_TYPES_SELECT, gRequest.select, {true, false});
    form.Check(IDC_TYPES_DESELECT_FIRST, gRequest.deselectAllFirst);
    form.Check(IDC_TYPES_SELECT_FIRST, gRequest.selectAllFirst);
    form.Enable({IDC_TYPES_DESELECT_FIRST}, gRequest.select);
    form.Enable({IDC_TYPES_SELECT_FIRST}, !gRequest.select);
    form.Label(IDC_TYPES_TOTAL, FormatThousands(statistics.liveCount));
    form.Label(IDC_TYPES_SELECTED, FormatThousands(statistics.selectedCount));

    bool ready = false;
    for (int type = 0; type < kGETypeCount; ++type) {
        const bool matters = Matters(type, statistics);
        form.Check(IDC_TYPES_BOXES + type, gRequest.types[type]);
        form.Enable({IDC_TYPES_BOXES + type}, matters);
        // A checked type that would change nothing stays checked behind its disabled box, but does
        // not count toward enabling OK.
        ready |= matters && gRequest.types[type];
    }
    form.Enable({IDOK}, ready);
}

void ApplySelectByType(HDC dc)
{
    // Lives until the function returns, so it spans both the preliminary step and the choice by
    // type.
    const SelectionBatch batch;
    if (gRequest.select) {
        if (gRequest.deselectAllFirst)
            DeselectAllGE(dc);
        SelectGEByType(dc, gRequest.types);
    } else {
        if (gRequest.selectAllFirst)
            SelectAllGE(dc);
        DeselectGEByType(dc, gRequest.types);
    }
}

} // namespace

void ShowSelectTypeDialog(HDC dc)
{
    GEStatistics statistics = GetGEStatistics(dc);
    if (RunDialog("SELECTTYPE", gApp.frame, SelectTypeForm, statistics) == IDOK)
        ApplySelectByType(dc);
}
