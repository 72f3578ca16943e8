/*
 * Two switches pair each element type with the place where its setting is stored, and the public
 * getters and setters reach the values only through them. Setters check the raw number before the
 * cast and hand back the value that they replace.
 */
#include "lvdesk/scene/type_modes.h"

#include <utility>

namespace {

// The two modes that the user defaults do not keep.
BuildDrawMode gArcMode = BUILD_CENTER;
BuildDrawMode gBezierMode = BUILD_CURVE;

// Null marks a type without a draw mode, so callers test the pointer before using it.
BuildDrawMode* DrawModeOf(GEType type)
{
    switch (type) {
    case GE_ARC: return &gArcMode;
    case GE_BEZIER: return &gBezierMode;
    case GE_CIRCLE: return &gUserDefaults.circleMode;
    case GE_ELLIPSE: return &gUserDefaults.ellipseMode;
    case GE_RECT: return &gUserDefaults.rectMode;
    case GE_REGPOLY: return &gUserDefaults.regPolyMode;
    case GE_SQUARE: return &gUserDefaults.squareMode;
    default: return nullptr;
    }
}

// Types under `default` share one variable: a change made for GE_RECT also shows for GE_CIRCLE.
AntiAliasMode& AntiAliasModeOf(GEType type)
{
    switch (type) {
    case GE_BEZIER: return gUserDefaults.antiAliasCurves;
    case GE_IMAGE: return gUserDefaults.antiAliasImages;
    case GE_TEXT: return gUserDefaults.antiAliasText;
    default: return gUserDefaults.antiAliasGeometrics;
    }
}

} // namespace

BuildDrawMode GetDrawMode(GEType type)
{
    const BuildDrawMode* mode = DrawModeOf(type);
    return mode ? *mode : BUILD_NO_MODE;
}

BuildDrawMode SetDrawMode(GEType type, int32_t mode)
{
    BuildDrawMode* const stored = DrawModeOf(type);
    if (!stored || !IsDrawModeValue(mode))
        return BUILD_NO_MODE;
    return std::exchange(*stored, static_cast<BuildDrawMode>(mode));
}

AntiAliasMode GetAntiAliasMode(GEType type)
{
    return AntiAliasModeOf(type);
}

AntiAliasMode SetAntiAliasMode(GEType type, int32_t mode)
{
    // AA_OFF may also be the earlier setting, so this answer alone does not tell a refusal.
    if (!IsAntiAliasValue(mode))
        return AA_OFF;
    return std::exchange(AntiAliasModeOf(type), static_cast<AntiAliasMode>(mode));
}
