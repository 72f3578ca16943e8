/*
 * Turns a reference into a point of a box, combines two points by it, and supplies the dialog rows
 * that the operations share.
 */
#include "lvdesk/dialogs/modify/reference.h"

#include "common/rect.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/modify/reference_ids.h"

POINT GetBoxRefPoint(const RECT& box, Reference reference)
{
    // The centre already serves the centred and the kept directions, so only the edges need a
    // case. A plain box has no text, so origin means left and baseline bottom.
    POINT point = Center(box);
    if (reference.horizontal == REF_LEFT || reference.horizontal == REF_ORIGIN)
        point.x = box.left;
    else if (reference.horizontal == REF_RIGHT)
        point.x = box.right;
    if (reference.vertical == REF_TOP)
        point.y = box.top;
    else if (reference.vertical == REF_BOTTOM || reference.vertical == REF_BASELINE)
        point.y = box.bottom;
    return point;
}

POINT AlignedPoint(POINT from, POINT to, Reference reference)
{
    return {reference.horizontal == REF_KEEP_X ? from.x : to.x,
            reference.vertical == REF_KEEP_Y ? from.y : to.y};
}

void ReferenceLists(Form& form, int horizontalId, Reference& reference)
{
    form.List(horizontalId, reference.horizontal, LoadTexts(IDS_HORIZONTAL_NONE, IDS_HORIZONTAL_ORIGIN));
    form.List(horizontalId + 1, reference.vertical, LoadTexts(IDS_VERTICAL_NONE, IDS_VERTICAL_BASELINE));
}

void PathButton(Form& form, int id, PathDialogResult result)
{
    // The callers cast the dialog's result back to PathDialogResult.
    if (form.Button(id))
        form.End(static_cast<int>(result));
}
