/*
 * Finds which editing action a point in the mark rectangle stands for, and gives that action its
 * cursor and name. The rectangle is cut into a grid whose cells index one constant table by row
 * and column; the action found there indexes a second table of looks. Nothing is stored between
 * calls.
 */
#include "lvdesk/modeler/edit/edit_zones.h"

#include "common/rect.h"
#include "lvdesk/base/app.h"
#include "lvdesk/modeler/edit/edit_strings.h"
#include "lvdesk/screen/tool_cursor.h"

namespace {

constexpr int kZonesPerSide = 5;

// clang-format off
constexpr EditAction kEditZoneTable[kZonesPerSide][kZonesPerSide] = {
    {EDIT_SHEAR,           EDIT_MOVE,     EDIT_DELETE,   EDIT_MOVE,     EDIT_ROTATE},
    {EDIT_MOVE,            EDIT_DESELECT, EDIT_DESELECT, EDIT_DESELECT, EDIT_TRANSFORM_CENTER},
    {EDIT_FLIP_HORIZONTAL, EDIT_DESELECT, EDIT_DESELECT, EDIT_DESELECT, EDIT_FLIP_VERTICAL},
    {EDIT_MOVE,            EDIT_DESELECT, EDIT_DESELECT, EDIT_DESELECT, EDIT_TRANSFORM_CENTER},
    {EDIT_COPY,            EDIT_MOVE,     EDIT_CONTENT,  EDIT_MOVE,     EDIT_STRETCH},
};
// clang-format on

struct ActionLook {
    const char* cursor; // null for the system's four arrows
    UINT name;
};

// In the order of EditAction.
constexpr ActionLook kLooks[] = {
    {nullptr, IDS_ACTION_MOVE},
    {"CopyCursor", IDS_ACTION_COPY},
    {"ShearCursor", IDS_ACTION_SHEAR},
    {"DeleteCursor", IDS_ACTION_DELETE},
    {"RotateCursor", IDS_ACTION_ROTATE},
    {"HorzFlipCursor", IDS_ACTION_FLIP_HORIZONTAL},
    {"VertFlipCursor", IDS_ACTION_FLIP_VERTICAL},
    {"StretchCursor", IDS_ACTION_STRETCH},
    {"EditCursor", IDS_ACTION_EDIT},
    {"CenterCursor", IDS_ACTION_CENTER},
    {"DeselectCursor", IDS_ACTION_DESELECT},
};

} // namespace

std::optional<EditAction> GetEditZoneAction(POINT point, const RECT& markRect, bool editable)
{
    // Whole-number division: sides of 52 units give zones of 10, and a point at (43, 12) falls in
    // row 1, column 4, the transform centre. The last 2 units belong to no zone.
    const LONG width = InclusiveWidth(markRect) / kZonesPerSide;
    const LONG height = InclusiveHeight(markRect) / kZonesPerSide;
    const POINT inside = point - TopLeft(markRect);
    // The divisions below rely on this test, because a side under five units gives a zone size of
    // zero.
    if (!Contains({0, 0, width * kZonesPerSide, height * kZonesPerSide}, inside))
        return std::nullopt;
    const EditAction action = kEditZoneTable[inside.y / height][inside.x / width];
    // Without editable content the bottom middle zone moves the element, like the zones on both
    // sides of it.
    return action == EDIT_CONTENT && !editable ? EDIT_MOVE : action;
}

void SetEditActionCursor(HDC dc, EditAction action)
{
    if (const char* const cursor = kLooks[action].cursor)
        SetToolCursor(dc, cursor);
    else
        SetSystemToolCursor(dc, IDC_SIZEALL); // Windows no longer has IDC_SIZE, which looked the same.
}

std::string GetEditActionName(EditAction action)
{
    return LoadText(kLooks[action].name);
}
