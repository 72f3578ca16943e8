/*
 * Turns a page's physical size into the logical units that elements are held in, and tells which
 * pages allow that.
 */
#include "lvdesk/scene/units.h"

#include "common/numeric.h"

#include <algorithm>

bool IsPageMappable(SIZE pageFileSize)
{
    // A page of 0 by 0 would make `filePerLogical` zero, by which UnitsOfPage divides.
    if (pageFileSize.cx <= 0 || pageFileSize.cy <= 0)
        return false;
    const SceneUnits units = UnitsOfPage(pageFileSize);
    // A long thin page can pass the first test and still round to nothing: 30 file units at a
    // factor of 70 give 0.
    return units.Per(UNIT_INCHES) >= kLeastUnitsPerInch && units.page.cx > 0 && units.page.cy > 0;
}

SceneUnits UnitsOfPage(SIZE pageFileSize)
{
    const double longSide = std::max(pageFileSize.cx, pageFileSize.cy);
    const double shortSide = std::min(pageFileSize.cx, pageFileSize.cy);

    SceneUnits units{};
    // The larger factor keeps both sides within their limits. For 11 by 8.5 inches they are 6.985
    // and 7.768, so the page becomes 14388 by 11118.
    units.filePerLogical = std::max(longSide / kLongSideUnits, shortSide / kShortSideUnits);
    units.page = {RoundToNearest(pageFileSize.cx / units.filePerLogical),
                  RoundToNearest(pageFileSize.cy / units.filePerLogical)};
    units.unitsPerPixel = RoundToNearest(units.Per(UNIT_PIXELS));
    units.unitsPerPoint = RoundToNearest(units.Per(UNIT_INCHES) / kPointsPerInch);
    units.unitsPerMillimetre = RoundToNearest(units.Per(UNIT_MILLIMETRES));
    units.unitsPerInch = RoundToNearest(units.Per(UNIT_INCHES));
    return units;
}
