// The units of a scene, and how its page decides them. Arithmetic only.
//
// File units are physical: 10160 to the inch, which is 400 to the millimetre and 128 to the "pixel". The size
// of the page is kept in them, so that it is exactly what the user chose. Logical units, in which elements
// are held, are as fine as 16-bit drawing allows: the page is made as large as it can be within 16000 of them
// along its longer side and 11118 along its shorter one.
#pragma once

#include "lvdesk/scene/settings.h"

constexpr int kFileUnitsPerInch = 10160;
constexpr int kFileUnitsPerMillimetre = 400;
constexpr int kFileUnitsPerPixel = 128;
constexpr int kPointsPerInch = 72;

constexpr int kLongSideUnits = 16000;
constexpr int kShortSideUnits = 11118;
// Below this a point would be less than two units.
constexpr int kLeastUnitsPerInch = 144;

// 11 by 8.5 inches, with 1308 logical units to the inch.
constexpr SIZE kDefaultPageFileSize{11 * kFileUnitsPerInch, 17 * kFileUnitsPerInch / 2};

constexpr int FileUnitsPer(PageUnit unit)
{
    if (unit == UNIT_INCHES)
        return kFileUnitsPerInch;
    return unit == UNIT_MILLIMETRES ? kFileUnitsPerMillimetre : kFileUnitsPerPixel;
}

struct SceneUnits {
    double filePerLogical; // the file factor, whatever unit the page is measured in
    SIZE page;             // in logical units

    // Rounded: for pen widths, font sizes and blur. Lengths that the user reads or types go through Per.
    int unitsPerPixel;
    int unitsPerPoint;
    int unitsPerMillimetre;
    int unitsPerInch;

    // Logical units per unit, exactly.
    double Per(PageUnit unit) const { return FileUnitsPer(unit) / filePerLogical; }
};

// False for a page that has no area or is too large.
bool IsPageMappable(SIZE pageFileSize);

// The page must be mappable.
SceneUnits UnitsOfPage(SIZE pageFileSize);
