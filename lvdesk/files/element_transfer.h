// Between the elements of a scene and those of a file or a clipboard block.
#pragma once

#include "lvdesk/files/stored/stored_element.h"

enum class ElementChoice { All, Selected };

struct OutgoingElement {
    const GE* ge;
    ElementLinks links;
};

// The chosen elements from the top down, a selected group with all its members. Gives each its
// `sequence` and adds its picture to the names.
std::vector<OutgoingElement> GatherElements(HDC dc, ElementChoice choice, NameList& names);

// Puts decoded elements on top of the scene in their order, with their pictures' names, in their groups and
// with the layer flags that the scene gives their layers, and answers the top-level ones. They are not
// updated yet. An element that the caller has reset stays out, and so does what has nothing to show: a group
// without members, a path without points.
std::vector<GE*> InsertElements(HDC dc, StoredElements stored);
