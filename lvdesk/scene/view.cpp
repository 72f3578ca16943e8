/*
 * Ties the scene's page to device pixels and keeps the elements in step when the page changes. The
 * page size in file units, held in the scene header, is the source from which the logical page,
 * the viewport and the unit scales are derived. SetPageFormat stores it, SetViewMapping fits the
 * visible part into the window, and ResizeSceneToPage scales the elements and the undo history.
 * The conversions between logical and device coordinates rely on the mapping last set in the
 * device context.
 */
#include "lvdesk/scene/view.h"

#include "common/numeric.h"
#include "common/text.h"
#include "gdx32/gdx32.h"
#include "lvdesk/scene/transform.h"
#include "lvdesk/scene/undo.h"
#include "lvdesk/scene/update.h"

namespace {

struct RealSize {
    double width, height;
};

RealSize SizeOf(const RECT& area)
{
    // Rectangles here include their last unit, so 0 to 99 counts as 100.
    return {static_cast<double>(InclusiveWidth(area)), static_cast<double>(InclusiveHeight(area))};
}

// One side of the result is exactly that of `room`.
RealSize LargestInside(RealSize room, SIZE aspect)
{
    // The full width is tried first. In a room of 800 by 600, a page of 11 by 8.5 would be 618
    // high, so the height decides and the width becomes 776.5. The aspect must not be zero.
    const double height = room.width * aspect.cy / aspect.cx;
    if (height <= room.height)
        return {room.width, height};
    return {room.height * aspect.cx / aspect.cy, room.height};
}

// Extents of 1 remain if a query fails, so Rescaled does not divide by zero.
struct Extents {
    SIZE window{1, 1};
    SIZE viewport{1, 1};
};

Extents ExtentsOf(HDC dc)
{
    Extents extents;
    GetWindowExtEx(dc, &extents.window);
    GetViewportExtEx(dc, &extents.viewport);
    return extents;
}

SIZE Rescaled(SIZE lengths, SIZE numerator, SIZE denominator)
{
    // MulDiv forms the product in 64 bits and rounds to the nearest.
    return {MulDiv(lengths.cx, numerator.cx, denominator.cx),
            MulDiv(lengths.cy, numerator.cy, denominator.cy)};
}

// A function that scales any number of lengths in place.
auto Scaler(int numerator, int denominator)
{
    // Computed as a double, so that the product cannot overflow an int; 1000 scaled by 3 to 4
    // gives 750.
    return [=](auto&... lengths) {
        ((lengths = RoundToNearest(static_cast<double>(lengths) * numerator / denominator)), ...);
    };
}

} // namespace

SceneUnits GetSceneUnits(HDC dc)
{
    // Without a device context or a scene, the units are those of the default page.
    const SceneHeader* const header = dc ? GetSceneHeader(dc) : nullptr;
    return UnitsOfPage(header ? header->pageFileSize : kDefaultPageFileSize);
}

double GetUnitScale(HDC dc, PageUnit unit)
{
    return GetSceneUnits(dc).Per(unit);
}

PageUnit GetPageUnits(HDC dc)
{
    const SceneHeader* const header = GetSceneHeader(dc);
    return header ? header->units : UNIT_INCHES;
}

std::string FormatSizeText(HDC dc, int width, int height)
{
    const PageUnit unit = GetPageUnits(dc);
    const double scale = GetUnitScale(dc, unit);
    if (unit == UNIT_INCHES)
        return Format("%.2f, %.2f Inches", width / scale, height / scale);
    if (unit == UNIT_MILLIMETRES)
        return Format("%.1f, %.1f mm's", width / scale, height / scale);
    // Pixels are counted with both ends. On the default page one is about 16.48 units, so a length
    // of 1000 gives 60 whole pixels and shows as 61, and a length of 0 shows as 1.
    const auto pixels = [scale](int length) {
        return FormatThousands(int64_t{Truncate(length / scale)} + 1);
    };
    return Format("%s, %s Pixels", pixels(width).c_str(), pixels(height).c_str());
}

ScenePage GetPageFormat(HDC dc)
{
    const SceneHeader& header = SceneOf(dc);
    return {std::string{TextOf(header.pageName)}, header.orientation, header.units, header.pageFileSize};
}

bool SetPageFormat(HDC dc, const ScenePage& page)
{
    // Tested before anything is written, so a refused page leaves the scene as it was.
    if (!IsPageMappable(page.fileSize))
        return false;
    const SIZE size = UnitsOfPage(page.fileSize).page;
    SceneHeader& header = SceneOf(dc);
    CopyText(header.pageName, page.name);
    header.orientation = page.orientation;
    header.units = page.units;
    header.pageFileSize = page.fileSize;
    header.pageWidth = size.cx;
    header.pageHeight = size.cy;

    if (ViewRecord* const view = header.view) {
        // The last unit is included: a page 14388 wide runs from 0 to 14387.
        view->pageRect = view->visibleRect = view->prevVisibleRect = {0, 0, size.cx - 1, size.cy - 1};
        view->zoomEnabled = true;
        view->zoom = view->prevZoom = 1;
    }
    return true;
}

bool ChangePageFormat(HDC dc, const ScenePage& page)
{
    // Must be read before SetPageFormat replaces the page size it is derived from.
    const SIZE before = GetSceneUnits(dc).page;
    if (!SetPageFormat(dc, page))
        return false;
    // The mapping comes before the resize, which ends by measuring elements through this device
    // context.
    SetViewMapping(dc);
    ResizeSceneToPage(dc, before, GetSceneUnits(dc).page);
    SetSceneModified(dc);
    return true;
}

void ResizeSceneToPage(HDC dc, SIZE from, SIZE to)
{
    // The side that grows least, or shrinks most, decides, so the old page still fits and keeps
    // its proportions. From 14388 by 11118 to 11118 by 14388 the width decides, and lengths scale
    // by 11118 to 14388.
    const bool heightDecides = int64_t{from.cy} * to.cx > int64_t{to.cy} * from.cx;
    const int numerator = heightDecides ? to.cy : to.cx;
    const int denominator = heightDecides ? from.cy : from.cx;
    for (GE* ge : BottomUp(dc, kAnyGE))
        ScaleGE(ge, numerator, denominator);
    // Undo instructions hold placements in logical units too; unscaled, they would bring back
    // positions of the old page.
    ScaleUndoHistory(dc, numerator, denominator);
    UpdateAllGE(dc);
}

void ScaleGE(GE* ge, int numerator, int denominator)
{
    ScalePlacement(*ge, numerator, denominator);
    const auto scale = Scaler(numerator, denominator);
    // The shadow's blur is left out because it is held in pixels, which WithShadows converts with
    // the current units.
    scale(ge->attr.pen.lopnWidth.x, ge->attr.pen.lopnWidth.y, ge->attr.shadowDrop);
    ForEachShapeLength(ge->type, ge->data, scale);
    if (ge->type == GE_TEXT)
        scale(ge->data.text.charSpacing, ge->data.text.lineSpacing);
}

void ScalePlacement(GEPlacement& placement, int numerator, int denominator)
{
    const auto scale = Scaler(numerator, denominator);
    scale(placement.posX, placement.posY, placement.pivotX, placement.pivotY);
    scale(placement.groupMoveX, placement.groupMoveY);
}

RECT GetPageRect(HDC dc)
{
    return ViewOf(dc).pageRect;
}

RECT GetVisibleRect(HDC dc)
{
    return ViewOf(dc).visibleRect;
}

int GetViewAspect(HDC dc)
{
    return SceneOf(dc).pageAspect;
}

RECT FitPageToRect(const RECT& area, SIZE aspect)
{
    const RealSize room = SizeOf(area);
    const RealSize page = LargestInside(room, aspect);
    // In an area of 0, 0 to 799, 599, a page of 11 by 8.5 is 776.5 wide and leaves 11.8 on each
    // side, so it runs from 11 to 786.
    const LONG left = area.left + Truncate((room.width - page.width) / 2);
    const LONG top = area.top + Truncate((room.height - page.height) / 2);
    return {left, top, left + Truncate(page.width) - 1, top + Truncate(page.height) - 1};
}

std::optional<RECT> ComputeViewportRect(HDC dc)
{
    return ComputeViewportRectFor(dc, SceneOf(dc).pageFileSize);
}

std::optional<RECT> ComputeViewportRectFor(HDC dc, SIZE pageFileSize)
{
    RECT area{};
    if (!IsPageMappable(pageFileSize) || !ZelGetClientRect(ZelWindowFromDC(dc), &area))
        return {};
    if (SceneOf(dc).viewFlags & VIEW_RULERS) {
        area.left += kRulerBand;
        area.top += kRulerBand;
    }
    const RealSize room = SizeOf(area);
    const RealSize page = LargestInside(room, pageFileSize);
    // This also catches a window smaller than the ruler band, where the room comes out at zero or
    // less.
    if (page.width < 1 || page.height < 1)
        return {};

    // The area's longer side must not stand for more inches than the longest page has.
    const double pixelsPerInch = page.width * kFileUnitsPerInch / pageFileSize.cx;
    // The limit is 16000 / 144, about 111 inches. A window 800 pixels long at 70.6 pixels to the
    // inch stands for 11.3 and passes.
    if (pixelsPerInch * kLongSideUnits < kLeastUnitsPerInch * std::max(room.width, room.height))
        return {};
    return FitPageToRect(area, pageFileSize);
}

bool SetViewMapping(HDC dc)
{
    const std::optional<RECT> viewport = ComputeViewportRect(dc);
    if (!viewport)
        return false;
    ViewRecord& view = ViewOf(dc);
    // At a zoom of 1 the whole page is shown, whatever was visible before.
    if (view.zoom == 1)
        view.visibleRect = view.pageRect;
    MapRectToPixels(dc, view.visibleRect, *viewport);
    return true;
}

void MapRectToPixels(HDC dc, const RECT& logical, const RECT& pixels)
{
    // Must come first: in the fixed mapping modes Windows ignores the calls that set extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, logical.left, logical.top, nullptr);
    SetWindowExtEx(dc, InclusiveWidth(logical), InclusiveHeight(logical), nullptr);
    SetViewportOrgEx(dc, pixels.left, pixels.top, nullptr);
    SetViewportExtEx(dc, InclusiveWidth(pixels), InclusiveHeight(pixels), nullptr);
    ResetWorldTransform(dc);
}

void MapPageToPixels(HDC dc, SIZE pixels)
{
    ViewRecord& view = ViewOf(dc);
    // The view is changed along with the mapping, so that UpdateAllGE judges visibility by the
    // whole page.
    view.visibleRect = view.pageRect;
    MapRectToPixels(dc, view.pageRect, {0, 0, pixels.cx - 1, pixels.cy - 1});
}

SIZE LengthsLPtoDP(HDC dc, SIZE lengths)
{
    // Only the extents are used, without origins, so this suits lengths and not positions. With a
    // window of 16000 and a viewport of 800, a length of 100 becomes 5.
    const auto [window, viewport] = ExtentsOf(dc);
    return Rescaled(lengths, viewport, window);
}

SIZE LengthsDPtoLP(HDC dc, SIZE lengths)
{
    const auto [window, viewport] = ExtentsOf(dc);
    return Rescaled(lengths, window, viewport);
}

POINT ToDevice(HDC dc, POINT logical)
{
    // Unlike the lengths above, a point is also subject to the origins and the world transform.
    LPtoDP(dc, &logical, 1);
    return logical;
}

RECT ToDevice(HDC dc, const RECT& logical)
{
    // The corners are converted one by one, and RectBetween makes a rectangle of them again.
    return RectBetween(ToDevice(dc, TopLeft(logical)), ToDevice(dc, BottomRight(logical)));
}

POINT ToLogical(HDC dc, POINT device)
{
    DPtoLP(dc, &device, 1);
    return device;
}

RECT ToLogical(HDC dc, const RECT& device)
{
    return RectBetween(ToLogical(dc, TopLeft(device)), ToLogical(dc, BottomRight(device)));
}
