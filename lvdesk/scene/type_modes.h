// The user's build draw mode and anti-aliasing setting for each type of element.
#pragma once

#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/element.h"

// BUILD_NO_MODE for a type that is built in one way only.
BuildDrawMode GetDrawMode(GEType type);

// Beziers, images and text have a setting each; all other types share one.
AntiAliasMode GetAntiAliasMode(GEType type);
void SetAntiAliasMode(GEType type, AntiAliasMode mode);
