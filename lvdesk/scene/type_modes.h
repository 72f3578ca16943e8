// The user's build draw mode and anti-aliasing setting for each type of element.
#pragma once

#include "lvdesk/base/preferences.h"
#include "lvdesk/scene/element.h"

// Arcs, beziers, circles, ellipses, rectangles, regular polygons and squares have a draw mode each, and
// BUILD_NO_MODE stands for every other type.
BuildDrawMode GetDrawMode(GEType type);
// Answers the mode that the type had, or BUILD_NO_MODE, storing nothing, for a type without a mode or a mode
// outside BUILD_CORNERS to BUILD_CURVE.
BuildDrawMode SetDrawMode(GEType type, int32_t mode);

// Beziers, images and text have a setting each; all other types share one.
AntiAliasMode GetAntiAliasMode(GEType type);
// Answers the setting that the type's category had, or AA_OFF, storing nothing, for a mode outside AA_OFF to
// AA_BELOW_2K.
AntiAliasMode SetAntiAliasMode(GEType type, int32_t mode);
