// What Object Preferences holds while it is open. For the dialog's own files only.
#pragma once

#include "lvdesk/dialogs/object/fill_choice.h"
#include "lvdesk/scene/props.h"

enum class PropsPage { Style, Outline, Shadow, Position, Font, Blend };

// Rows edit `edited` in place, so that what the user leaves alone stays exactly as it was. Only the fill and
// the outline's switch are held apart, since several fields follow from each.
struct PropsDraft {
    PropsDraft(HDC scene, const GEProps& props, const GE* subject);

    HDC dc;
    const GE* element; // null for a type's defaults
    GEType type;       // unlike that of the properties, it may be GE_GROUP
    GEProps original;
    GEProps edited;
    FillChoice fill;
    FillStyles offeredFills;
    bool outlineVisible;

    // Without its outline there would be nothing to see.
    bool NeedsOutline() const;
    // An Image element must have one; the defaults of its type need not.
    bool LacksPicture() const;
    // In logical units.
    int LargestOutline() const;
    int LargestDrop() const;
    // A text's character spacing and leading, in the pixels of the scene's window.
    SIZE SpacingInPixels() const;

    // The properties as OK would leave them.
    GEProps Result() const;
};

// The rows of all six pages; only those of `page` are shown.
void PageRows(Form& form, PropsDraft& draft, PropsPage page);

// `sample` keeps the element that was drawn, and with it its texture, for the next call.
void DrawPropsSample(HDC dc, const RECT& box, const PropsDraft& draft, OwnedGE& sample);
