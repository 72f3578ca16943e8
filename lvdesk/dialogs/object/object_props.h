// The Object Preferences dialog.
#pragma once

#include "lvdesk/scene/props.h"

// Lets the user edit the properties of an element, which need not be in the scene's list yet, or, without
// one, the defaults of a type. The element is only looked at. Nothing when cancelled, and also when the
// values would take the element beyond the coordinate range: then the library's overflow flag is set.
std::optional<GEProps> ShowPropsDialog(HDC dc, const GEProps& props, const GE* element);

// The Object Defaults commands.
void EditDefaultProps(HDC dc, GEType type);
