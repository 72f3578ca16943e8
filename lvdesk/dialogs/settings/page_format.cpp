#include "lvdesk/dialogs/settings/page_format.h"

#include "common/numeric.h"
#include "common/owner.h"
#include "lvdesk/base/app.h"
#include "lvdesk/dialogs/file/file_dialogs.h"
#include "lvdesk/dialogs/kit/drawing.h"
#include "lvdesk/dialogs/kit/form.h"
#include "lvdesk/dialogs/settings/page_format_ids.h"
#include "lvdesk/pictures/picture_reader.h"
#include "lvdesk/scene/view.h"

namespace {

struct PageFormatEntry {
    UINT name;
    PageUnit units = UNIT_PIXELS;
    double width = 0, height = 0;
};

constexpr PageFormatEntry kFormats[] = {
    {IDS_PAGE_CUSTOM},
    {IDS_PAGE_35MM, UNIT_PIXELS, 4096, 2736},
    {IDS_PAGE_70MM, UNIT_PIXELS, 2048, 1368},
    {IDS_PAGE_4X5, UNIT_PIXELS, 4096, 3072},
    {IDS_PAGE_7X9, UNIT_PIXELS, 1792, 1384},
    {IDS_PAGE_8X10, UNIT_PIXELS, 4096, 3072},
    {IDS_PAGE_LETTER, UNIT_INCHES, 8.5, 11},
    {IDS_PAGE_LEGAL, UNIT_INCHES, 8.5, 14},
    {IDS_PAGE_TABLOID, UNIT_INCHES, 11, 17},
    {IDS_PAGE_A, UNIT_INCHES, 8.5, 11},
    {IDS_PAGE_B, UNIT_INCHES, 11, 17},
    {IDS_PAGE_C, UNIT_INCHES, 17, 22},
    {IDS_PAGE_D, UNIT_INCHES, 22, 34},
    {IDS_PAGE_A4, UNIT_MILLIMETRES, 210, 297},
    {IDS_PAGE_A3, UNIT_MILLIMETRES, 297, 420},
    {IDS_PAGE_A2, UNIT_MILLIMETRES, 420, 594},
    {IDS_PAGE_A1, UNIT_MILLIMETRES, 594, 841},
    {IDS_PAGE_640X480, UNIT_PIXELS, 640, 480},
    {IDS_PAGE_800X600, UNIT_PIXELS, 800, 600},
    {IDS_PAGE_1024X768, UNIT_PIXELS, 1024, 768},
    {IDS_PAGE_IMAGE},
    {IDS_PAGE_FULL_SCREEN},
};

constexpr size_t kCustomFormat = 0;
constexpr int kRefusalBeeps = 10;
constexpr COLORREF kSampleColor = RGB(100, 100, 100);

// Only remembered: the elements are fitted into the new page either way.
bool gResizeObjects = false;

struct PageDraft {
    HDC dc;
    ScenePage page;
    std::vector<std::string> formatNames{};
    size_t format = kCustomFormat;
};

struct SideLimits {
    double typedLeast, storedLeast, most; // in the unit
};

SideLimits LimitsOf(PageUnit unit)
{
    switch (unit) {
    case UNIT_PIXELS: return {40, 40, 4096};
    // Any inches may be typed; the page itself keeps to the least that can be mapped.
    case UNIT_INCHES: return {0, 0.48828125, 50};
    default: return {0, 0, 1270};
    }
}

int FileUnits(double units, PageUnit unit)
{
    return RoundToNearest(units * FileUnitsPer(unit));
}

// The sides are edited in file units, which hold every size that can be typed without rounding it to the
// logical units of some other page. The spins keep to what the page may hold.
NumberFormat SideFormat(PageUnit unit)
{
    SceneUnits fileUnits{};
    fileUnits.filePerLogical = 1;
    const SideLimits limits = LimitsOf(unit);
    NumberFormat format =
        Length(fileUnits, unit, FileUnits(limits.typedLeast, unit), FileUnits(limits.most, unit));
    format.spinRange = {{FileUnits(limits.storedLeast, unit), FileUnits(limits.most, unit)}};
    return format;
}

// True when a side was outside the range of the page's unit.
bool ClampSides(ScenePage& page)
{
    const auto [least, most] = *SideFormat(page.units).spinRange;
    const SIZE given = page.fileSize;
    page.fileSize = {std::clamp<LONG>(given.cx, least, most), std::clamp<LONG>(given.cy, least, most)};
    return page.fileSize.cx != given.cx || page.fileSize.cy != given.cy;
}

PageOrientation OrientationOf(SIZE size)
{
    return size.cy < size.cx ? PAGE_LANDSCAPE : PAGE_PORTRAIT;
}

void SwapSides(ScenePage& page)
{
    std::swap(page.fileSize.cx, page.fileSize.cy);
}

void SetSides(ScenePage& page, PageUnit units, double width, double height)
{
    page.units = units;
    page.fileSize = {FileUnits(width, units), FileUnits(height, units)};
}

// False when the user cancels or the picture cannot be read.
bool TakePictureSize(HWND dialog, ScenePage& page)
{
    const std::optional<std::string> path = OpenImageFileDialog(dialog, "Select Image File");
    const std::optional<SIZE> size = path ? GetImageSize(path->c_str()) : std::nullopt;
    if (!size)
        return false;
    SetSides(page, UNIT_PIXELS, size->cx, size->cy);
    page.orientation = OrientationOf(*size);
    return true;
}

// The page keeps the orientation that the user has chosen.
void TakeFormatSize(ScenePage& page, const PageFormatEntry& entry)
{
    if (entry.name == IDS_PAGE_FULL_SCREEN)
        SetSides(page, UNIT_PIXELS, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    else
        SetSides(page, entry.units, entry.width, entry.height);
    if (OrientationOf(page.fileSize) != page.orientation)
        SwapSides(page);
}

void ChooseFormat(HWND dialog, PageDraft& draft, size_t format)
{
    if (kFormats[format].name == IDS_PAGE_IMAGE) {
        if (!TakePictureSize(dialog, draft.page))
            return;
    } else if (format != kCustomFormat && format != draft.format) {
        TakeFormatSize(draft.page, kFormats[format]);
    }
    ClampSides(draft.page);
    draft.format = format;
}

void DrawSample(HDC dc, const RECT& box, SIZE page)
{
    if (page.cx == 0 || page.cy == 0)
        return;
    const RECT fitted = FitPageToRect({0, 0, box.right - 1, box.bottom - 1}, page);
    const RECT sheet{fitted.left, fitted.top, fitted.right + 1, fitted.bottom + 1};
    FillHatched(dc, sheet, kSampleColor);
    FrameRect(dc, &sheet, OwnedBrush{CreateSolidBrush(kSampleColor)}.Get());
}

// True when the user has changed one of the rows.
bool PageRows(Form& form, PageDraft& draft)
{
    ScenePage& page = draft.page;
    size_t format = draft.format;
    const bool picked = form.List(IDC_PAGE_FORMAT, format, draft.formatNames);
    if (picked)
        ChooseFormat(form.Window(), draft, format);

    const bool turned = form.Radios(IDC_PAGE_PORTRAIT, page.orientation, {PAGE_PORTRAIT, PAGE_LANDSCAPE});
    if (turned)
        SwapSides(page);

    // Other units show the same page, under its name, even where they hold less of it.
    const bool converted =
        form.Radios(IDC_PAGE_PIXELS, page.units, {UNIT_PIXELS, UNIT_INCHES, UNIT_MILLIMETRES});
    bool resized = form.Number(IDC_PAGE_WIDTH, page.fileSize.cx, SideFormat(page.units));
    resized |= form.Number(IDC_PAGE_HEIGHT, page.fileSize.cy, SideFormat(page.units));
    if (resized)
        draft.format = kCustomFormat;
    ClampSides(page);
    form.UnitLabel(IDC_PAGE_UNIT, page.units);
    return picked || turned || converted || resized;
}

void PageForm(Form& form, PageDraft& draft)
{
    // A spin that is held down would make the sample flicker.
    if (PageRows(form, draft) && !form.Message(SPIN_CHANGED))
        form.RedrawPreviewNow();
    form.Check(IDC_PAGE_RESIZE, gResizeObjects);
    form.Preview(IDC_PAGE_SAMPLE, [&](HDC dc, const RECT& box) { DrawSample(dc, box, draft.page.fileSize); });

    if (!form.Button(IDOK))
        return;
    if (ComputeViewportRectFor(draft.dc, draft.page.fileSize))
        form.End(IDOK);
    else
        BeepTimes(kRefusalBeeps);
}

} // namespace

bool EditPageFormat(HDC dc)
{
    PageDraft draft{dc, GetPageFormat(dc)};
    const bool named = !ClampSides(draft.page);
    for (const PageFormatEntry& entry : kFormats) {
        const std::string name = LoadText(entry.name);
        if (named && name == draft.page.name)
            draft.format = draft.formatNames.size();
        draft.formatNames.push_back(name);
    }
    if (RunDialog("PAGEFORMAT", gApp.frame, PageForm, draft) != IDOK)
        return false;
    draft.page.name = draft.formatNames[draft.format];
    return ChangePageFormat(dc, draft.page);
}
