/*
 * Paints with GDI the pieces that dialogs have in common: hatched grounds, polygons, labels and
 * picture buttons. Each function draws straight into the device context it is given. Brushes, pens
 * and changed settings are held by guards for the length of a call, so the caller's context comes
 * back as it was.
 */
#include "lvdesk/dialogs/kit/drawing.h"

#include "common/guards.h"
#include "common/numeric.h"
#include "common/owner.h"
#include "common/window.h"
#include "ctlkit32/ctlkit32.h"
#include "lvdesk/base/app.h"

#include <climits>
#include <string>
#include <vector>

void FillHatched(HDC dc, const RECT& box, COLORREF hatch)
{
    const OwnedBrush brush{CreateHatchBrush(HS_DIAGCROSS, hatch)};
    const SavedDC saved{dc};
    SetBkColor(dc, RGB(255, 255, 255));
    // The gaps between the lines of a hatch brush take the background colour in opaque mode alone;
    // otherwise the old picture would show through them.
    SetBkMode(dc, OPAQUE);
    FillRect(dc, &box, brush.Get());
}

void FillPolygon(HDC dc, std::span<const POINT> corners, COLORREF fill, COLORREF outline)
{
    const OwnedBrush brush{CreateSolidBrush(fill)};
    const OwnedPen pen{CreatePen(PS_SOLID, 1, outline)};
    const Selected selectedBrush{dc, brush.Get()};
    const Selected selectedPen{dc, pen.Get()};
    Polygon(dc, corners.data(), static_cast<int>(corners.size()));
}

std::array<POINT, 10> StarCorners(POINT center, const StarRadii& radii, int degrees)
{
    std::array<POINT, 10> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The corners lie 36 degrees apart, and the quarter turn taken off puts corner 0 at the
        // top, since y grows downwards. With `degrees` at 0, corner 0 is at -90 degrees, straight
        // above the centre, and corner 5 at 90, straight below.
        const double angle = degrees * kPi / 180 + i * 2 * kPi / corners.size() - kPi / 2;
        corners[i] = {center.x + Truncate(std::cos(angle) * radii[i]),
                      center.y + Truncate(std::sin(angle) * radii[i])};
    }
    return corners;
}

void DrawRightAlignedLabel(const DRAWITEMSTRUCT& item)
{
    const std::string text = WindowText(item.hwndItem);
    const int length = static_cast<int>(text.size());
    const SavedDC saved{item.hDC};
    SelectObject(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    std::vector<int> advances(text.size());
    SIZE size{};
    int fitting = 0;
    // INT_MAX as the width lets the whole text be measured. Ends at 5, 9 and 12 become advances of
    // 5, 4 and 3; the loop runs backwards because each step needs the end before it unchanged.
    GetTextExtentExPointA(item.hDC, text.c_str(), length, INT_MAX, &fitting, advances.data(), &size);
    // The measure gives where each character ends; ExtTextOut takes how far each one moves on.
    for (int i = length - 1; i > 0; --i)
        advances[i] -= advances[i - 1];
    SetTextColor(item.hDC, GetSysColor(IsWindowEnabled(item.hwndItem) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(item.hDC, GetSysColor(COLOR_BTNFACE));
    // A text wider than the box starts to the left of it, and the clipping then cuts its
    // beginning, not its end.
    ExtTextOutA(item.hDC, item.rcItem.right - size.cx, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED,
                &item.rcItem, text.c_str(), length, advances.data());
}

bool DrawBitmapButton(const DRAWITEMSTRUCT& item, bool current, const char* bitmap, int depth)
{
    const bool becomesCurrent = !current && (item.itemState & ODS_SELECTED);
    const bool focus = item.itemState & ODS_FOCUS;
    const bool enabled = !(item.itemState & ODS_DISABLED);
    // The button is drawn pressed in this same paint, as the caller learns of the change
    // afterwards.
    QzDrawBitmap(gApp.instance, &item, bitmap, current || becomesCurrent, focus, TRUE, enabled, FALSE, depth);
    return becomesCurrent;
}
