// What Object Preferences edits, as a value, and how a change of it reaches an element or a scene's defaults.
#pragma once

#include "lvdesk/scene/element.h"

#include <optional>
#include <string>

// Owns no atom, texture or array, so it may be copied freely.
struct GEProps {
    GEType type{};       // of `data`; for a group, the type of the member that stands for it
    GEAttributes attr{}; // without atom and texture
    std::string picture{};
    GETypeData data{}; // its arrays are the element's: leave them alone

    // These three are the element's own, also a group's. Defaults have no use for them.
    std::string name{};
    int layer = 1;
    GEPlacement placement{};
};

// An arc, a line, or a bezier or polygon that is not closed: it is all outline.
bool IsOpenShape(const GE* ge);

// A group shows the style of one member, by preference one that has a fill.
GEProps PropsOf(const GE* ge);

GEProps DefaultPropsOf(HDC dc, GEType type);
// Also marks the scene modified.
void SetDefaultProps(HDC dc, const GEProps& props);

// Writes what differs between `before` and `after`, so that the members of a group keep all that the user
// did not touch. It records and updates nothing. False when a text cannot be laid out in its new font, which
// the caller tells the user of (MSG_BAD_FONT).
bool MergeGEProps(HDC dc, const GEProps& before, const GEProps& after, GE* ge);

enum class PropsFailure : uint8_t { None, NoMemory, UnmeasurableText };

// The same for an element of the scene, as one undo step; it is updated but not repainted. A failure leaves
// the scene as it was; for lack of memory for its history, see TakeUndoShortage.
PropsFailure ApplyGEProps(HDC dc, const GEProps& before, const GEProps& after, GE* ge);

struct PropsTrial {
    std::optional<RECT> bounds; // nothing when the change would fail
    PropsFailure failure;
};

// The `fullBounds` that the element would have after the change.
PropsTrial BoundsWithProps(HDC dc, const GEProps& before, const GEProps& after, const GE* ge);
