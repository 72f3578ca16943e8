/*
 * Paints the status bar and answers requests for its text. Pane texts are fetched from
 * GetStatusText at each use, so no copy here can go stale, but a change shows only after a
 * repaint. The bar's height is worked out from the font it draws with.
 */
#include "lvdesk/shell/bars/status_bar.h"

#include "common/rect.h"
#include "common/text.h"
#include "lvdesk/base/preferences.h"
#include "lvdesk/base/status.h"
#include "lvdesk/shell/bars/buffered_paint.h"
#include "lvdesk/shell/window_classes.h"

namespace {

constexpr int kMargin = 2;
constexpr int kBordersInHeight = 7;
constexpr COLORREF kPaneShadow = 0x282828;

constexpr struct {
    StatusPane pane;
    int leftPercent, rightPercent;
} kPanes[] = {{PANE_POSITION, 5, 25}, {PANE_MESSAGE, 27, 73}, {PANE_ZOOM, 75, 95}};

void DrawPane(HDC dc, const RECT& pane, const std::string& text)
{
    RECT face = Inflated(pane, -1, -1);
    SetDCBrushColor(dc, kPaneShadow);
    FillWithStock(dc, pane, WHITE_BRUSH);
    // Stops one pixel short at the right and bottom, where the white stays visible; the face then
    // covers all but a dark edge at the top and left, so the pane looks sunken.
    FillWithStock(dc, {pane.left, pane.top, face.right, face.bottom}, DC_BRUSH);
    FillWithStock(dc, face, LTGRAY_BRUSH);
    DrawTextA(dc, text.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawBar(HDC dc, const RECT& client)
{
    FillWithStock(dc, client, GRAY_BRUSH);
    FillWithStock(dc, {0, 0, client.right, 1}, BLACK_BRUSH);
    const Selected font{dc, GetStockObject(ANSI_VAR_FONT)};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    for (const auto& [pane, left, right] : kPanes) {
        DrawPane(dc,
                 {client.right * left / 100, kMargin, client.right * right / 100, client.bottom - kMargin},
                 GetStatusText(pane));
    }
}

// The window's text is the panes' with tabs between them, for screen readers and other programs.
LRESULT CopyPaneTexts(std::span<char> buffer)
{
    CopyText(buffer, GetStatusText(PANE_POSITION) + '\t' + GetStatusText(PANE_MESSAGE) + '\t' +
                         GetStatusText(PANE_ZOOM));
    // Counted in the buffer after copying, so the answer is what was really stored.
    return std::ssize(TextOf(buffer));
}

} // namespace

int GetStatusBarHeight()
{
    if (!gUserDefaults.statusBarShown)
        return 0;
    const WindowDC screen = BorrowDC(nullptr);
    // Must be the font that DrawBar selects, or the height would not suit the text.
    const Selected font{screen.Get(), GetStockObject(ANSI_VAR_FONT)};
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.Get(), &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading + kBordersInHeight * GetSystemMetrics(SM_CYBORDER);
}

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: PaintBuffered(window, DrawBar); return 0;
    case WM_GETTEXT: return CopyPaneTexts({reinterpret_cast<char*>(lParam), wParam});
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
