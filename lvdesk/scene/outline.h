// The outline of an element as a bezier path.
#pragma once

#include "lvdesk/scene/element.h"

#include <functional>
#include <optional>

struct Outline {
    OwnedPath path; // empty for a text of blanks
    bool closed = true;
};

enum class OutlineSpace {
    Local, // about the element's position, before its transform
    Scene, // through its world transform
};

// Asked now and then while a long outline is built, by the clock; false gives up the outline.
using OutlinePoll = std::function<bool()>;

// Nothing for an image or a group, when memory runs out, for a font without outlines, and when `goOn`
// answers false. Segments of no length are left out. `dc` may be any context; its state is left as it was.
std::optional<Outline> GetGEPath(HDC dc, GE* ge, OutlineSpace space = OutlineSpace::Local,
                                 const OutlinePoll& goOn = {});

// Drops every segment that ends where it starts.
void RemoveNullSegments(PolyDrawPath& path);
