// The page of a scene and its mapping into a window or a bitmap.
//
// A scene's logical units follow from its page alone (units.h), never from the window. Resizing a window
// changes the viewport and nothing else, so no coordinate is rounded again and again while a border is
// dragged, the undo history stays valid, and a file opens to the same numbers in any window. Only
// ChangePageFormat rescales, and it takes the undo history along. Each scene has its own factors; none are
// program-wide.
#pragma once

#include "lvdesk/scene/registry.h"
#include "lvdesk/scene/units.h"

#include <optional>
#include <string>

// The depth of a ruler in pixels.
constexpr int kRulerBand = 20;

// ---- Units ----
// A context without a scene, or null, has the units of the default page.

SceneUnits GetSceneUnits(HDC dc);
// Logical units per unit, exactly.
double GetUnitScale(HDC dc, PageUnit unit);
PageUnit GetPageUnits(HDC dc);

// A logical size or position in the page's unit: "1.00, 2.50 Inches".
std::string FormatSizeText(HDC dc, int width, int height);

// ---- The page ----

struct ScenePage {
    std::string name;
    PageOrientation orientation;
    PageUnit units;
    SIZE fileSize; // divide by FileUnitsPer(units) for the size that the user chose
};

ScenePage GetPageFormat(HDC dc);

// Stores the page and shows all of it; elements are not touched. For readers, before they add any. False,
// with nothing changed, for a page that is not mappable.
bool SetPageFormat(HDC dc, const ScenePage& page);

// The user's change of page: SetPageFormat, SetViewMapping and ResizeSceneToPage. The caller repaints.
bool ChangePageFormat(HDC dc, const ScenePage& page);

// Scales the elements and their undo history by the largest ratio that keeps a page of the logical size
// `from` inside one of the size `to`, and updates them.
void ResizeSceneToPage(HDC dc, SIZE from, SIZE to);

// Multiplies every length of the element (not of its members) by numerator / denominator.
void ScaleGE(GE* ge, int numerator, int denominator);
void ScalePlacement(GEPlacement& placement, int numerator, int denominator);

// Right and bottom are inside these and all other rectangles of this file.
RECT GetPageRect(HDC dc);
RECT GetVisibleRect(HDC dc);
int GetViewAspect(HDC dc);

// ---- Mapping ----

// The largest rectangle of that aspect, centred in the area.
RECT FitPageToRect(const RECT& area, SIZE aspect);

// Where the page lies in the client area of the scene's window, beside the rulers. Nothing when the area is
// empty, or so narrow that a page this large would be a sliver in it.
std::optional<RECT> ComputeViewportRect(HDC dc);
// The same for a page that the scene does not have yet.
std::optional<RECT> ComputeViewportRectFor(HDC dc, SIZE pageFileSize);

// Maps the visible rectangle (the page at zoom 1) onto the viewport, with the identity as world transform.
// False, with nothing changed, when there is no viewport.
bool SetViewMapping(HDC dc);

// Maps a logical rectangle onto a rectangle of pixels likewise. Any registered context will do.
void MapRectToPixels(HDC dc, const RECT& logical, const RECT& pixels);

// For a scene without a window: the whole page becomes visible and covers that many pixels.
void MapPageToPixels(HDC dc, SIZE pixels);

// ---- Between logical units and pixels, on any context ----

// Lengths: scaled by the extents, to the nearest, without the origins.
SIZE LengthsLPtoDP(HDC dc, SIZE lengths);
SIZE LengthsDPtoLP(HDC dc, SIZE lengths);

POINT ToDevice(HDC dc, POINT logical);
RECT ToDevice(HDC dc, const RECT& logical);
POINT ToLogical(HDC dc, POINT device);
RECT ToLogical(HDC dc, const RECT& device);
